/*
 * Turns a mode into global flags, then places or lists; the flags go first, as the placement
 * engine reads OnlyOrig while being built.
 */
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
    // A value outside the enum gets all flags false, so it is listed.
    return {};
}

namespace {

void SetFlags(TMode mode) {
    const TModeFlags flags = ModeFlags(mode);
    OnlyOrig = flags.OnlyOrig;
    AllApps = flags.AllApps;
}

} // namespace

void ApplyMode(TMode mode, bool fast) {
    const TModeFlags flags = ModeFlags(mode);
    SetFlags(mode);
    if (flags.Placement)
        RunPlacement(fast);
    else
        RunListing(fast);
}

void FillMode(TMode mode) {
    SetFlags(mode);
    // Entries left standing would count as tried in the placement engine and take up places in the
    // plan.
    ResetLists();
    if (ModeFlags(mode).Placement)
        PlaceAllFast();
    else
        ListAll();
}
