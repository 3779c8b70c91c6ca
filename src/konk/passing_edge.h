#pragma once
// The last entry within the plan of every list, as the full sort best first would put it
// there, found without sorting: the score a newcomer had to beat.
#include <cstdint>
#include <vector>

// For every list of MC, in order: the application (index into MB) at position
// min(Count, Plan, Items.size()), counted from 1, of the list sorted best first, or one of equal
// key (the scores shown are parts of the key, so whichever of equal entries the sort would put
// there shows the same); -1 when the list holds fewer valid entries, or none within the plan.
// Entries that index no application, or one whose Abit indexes no applicant, do not count.
// The lists are left as they are.
std::vector<int32_t> PassingEdges();
