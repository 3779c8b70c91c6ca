#include "konk/mode.h"

#include "data/model.h"
#include "konk/konk.h"

void SetModeFlags(TMode mode) {
    OnlyOrig = mode == TMode::PrikazOr;
    AllApps = mode == TMode::Konk;
}

void RunMode(TMode mode) {
    SetModeFlags(mode);
    if (mode == TMode::Konk)
        RunListing(true);
    else
        RunPlacement(true);
}
