/*
 * Rebuilds the lists from empty by placement or listing, then sorts them.
 */
#include "konk/konk.h"

void RunPlacement(bool fast) {
    ResetLists();
    if (fast) {
        PlaceAllFast();
        SortAllFast();
    } else {
        PlaceAll();
        SortAll();
    }
}

void RunListing(bool fast) {
    // ListAll appends, so entries left in would be listed twice.
    ResetLists();
    ListAll();
    if (fast)
        SortAllFast();
    else
        SortAll();
}
