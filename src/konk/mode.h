#pragma once
// The three competition modes, as the window's three buttons and abitron-cli run them.

enum class TMode { PrikazOr, PrikazKop, Konk };

// What a mode means for a run: the run flags and whether applicants are placed by priorities
// (else every application is listed under its specialty).
struct TModeFlags {
    bool OnlyOrig = false;
    bool AllApps = false;
    bool Placement = false;
};

// The one table of the modes.
TModeFlags ModeFlags(TMode mode);

// A whole run of the mode without the views: sets OnlyOrig and AllApps, empties every list
// and unplaces every applicant, places or lists, sorts every list best first. The fast and the
// plain engines give the same lists, places and order.
void ApplyMode(TMode mode, bool fast = true);

// ApplyMode without the sort, with the fast engine: the same places, counts and list members,
// in fill order. For tables that never read the order.
void FillMode(TMode mode);
