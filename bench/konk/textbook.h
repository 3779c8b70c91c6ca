#pragma once
// The textbook deferred acceptance as a yardstick for the placement: every applicant proposes
// to his applications in order of priority, each list keeps its best Plan proposals in a heap.
// It ignores the pass order and its tie rules, so its places may differ from PlaceAll's for a
// few applicants.
#include <cstdint>
#include <vector>

// The index into MC of the list each applicant ends in (-1: none), from MA, MB, MC and
// OnlyOrig as they stand; the arrays are left unchanged.
std::vector<int32_t> TextbookPlaces();
