#pragma once
// The last entry within the plan of a list: the score a newcomer had to beat. One definition
// for the explanations, the charts and the passing table.
#include <cstdint>
#include <vector>

struct TMC;

// The last position within the plan that a list fills, counted from 1: min(entries in use,
// Plan); 0 when it fills none.
uint32_t LastWithinPlan(const TMC& list);

struct TPlanEdge {
    int32_t App = -1;  // index into MB; -1 when there is none
    bool Full = false; // the list fills its plan
};
// The entry at position LastWithinPlan of a list sorted best first, when it indexes an
// application whose Abit indexes an applicant. The explanations and the charts count it only
// when the list is full: a list that keeps places vacant takes any newcomer.
TPlanEdge PlanEdge(const TMC& list);

// For every list of MC, in order, what PlanEdge(list).App is once the list is sorted, found
// without sorting: the application (index into MB) at position LastWithinPlan, counted from 1,
// of the list sorted best first, or one of equal
// key (the scores shown are parts of the key, so whichever of equal entries the sort would put
// there shows the same); -1 when the list holds fewer valid entries, or none within the plan.
// Entries that index no application, or one whose Abit indexes no applicant, do not count.
// The lists are left as they are.
std::vector<int32_t> PassingEdges();
