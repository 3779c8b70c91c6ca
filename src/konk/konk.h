#pragma once
// The competition engine over MA/MB/MC: ranking order, placement, listing, sorting.
#include <cstdint>

// True when application a (index into MB) ranks strictly below application b.
bool RanksBelow(int32_t a, int32_t b);

// The data half of a reset: every list empty with Plan slots of -1, every applicant unplaced.
void ResetLists();
void PlaceAll();
int PlacePass(int p);
uint32_t WorstInList(int k);
void ListAll();
void SortList(int k);
void SortAll();
