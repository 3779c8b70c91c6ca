#pragma once
// The three competition modes, as the window's three buttons run them.
enum class TMode { PrikazOr, PrikazKop, Konk };

// OnlyOrig and AllApps as the mode sets them.
void SetModeFlags(TMode mode);

// Sets OnlyOrig and AllApps for the mode, then runs it on MA/MB/MC with the fast engine:
// reset, fill (placement or listing), sort.
void RunMode(TMode mode);
