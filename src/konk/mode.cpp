#include "konk/mode.h"

#include "data/model.h"
#include "konk/konk.h"

TModeFlags ModeFlags(TMode mode) {
    switch (mode) {
    case TMode::PrikazOr:
        return {.OnlyOrig = true, .AllApps = false, .Placement = true};
    case TMode::PrikazKop:
        return {.OnlyOrig = false, .AllApps = false, .Placement = true};
    case TMode::Konk:
        return {.OnlyOrig = false, .AllApps = true, .Placement = false};
    }
    return {};
}

void ApplyMode(TMode mode, bool fast) {
    const TModeFlags flags = ModeFlags(mode);
    OnlyOrig = flags.OnlyOrig;
    AllApps = flags.AllApps;
    if (flags.Placement)
        RunPlacement(fast);
    else
        RunListing(fast);
}
