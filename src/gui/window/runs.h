#pragma once
// How the window's competition runs place and sort. Both ways give the same lists, places and
// order; the plain scans are the defining ones, the fast routines scale to large datasets.
void UseFastRuns(bool fast);
bool FastRuns();
