/*
 * Two parallel passes over the same spans of rows: the first tests the order, and the second, run
 * when every span passed, notes where each applicant begins.
 */
#include "today/runs.h"

#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>

namespace today {

bool ApplicantRuns(const TData& data, bool risingPriority, std::vector<uint32_t>& start) {
    const std::vector<TApplication>& apps = data.Applications;
    const size_t n = data.Applicants.size(), m = apps.size();
    const unsigned spans = par::ThreadsFor(m, size_t{1} << 18);
    // Spans of rows, each looked at from the row before it.
    std::vector<uint8_t> ordered(spans, 1);
    par::ParallelFor(spans, spans, [&](size_t t) {
        // Row 0 has no row before it, so the first span starts at 1. Equal priorities of one
        // applicant also fail the rising test.
        for (size_t k = std::max<size_t>(m * t / spans, 1), end = m * (t + 1) / spans; k < end;
             ++k) {
            const TApplication &before = apps[k - 1], &a = apps[k];
            if (a.Applicant == before.Applicant ? risingPriority && a.Priority <= before.Priority
                                                : a.Applicant < before.Applicant) {
                ordered[t] = 0;
                return;
            }
        }
    });
    if (std::find(ordered.begin(), ordered.end(), 0) != ordered.end())
        return false;
    constexpr uint32_t kUnset = UINT32_MAX;
    start.assign(n + 1, kUnset);
    // The proven order gives an applicant a single first row, so no two threads write the same
    // element.
    par::ParallelFor(spans, spans, [&](size_t t) {
        for (size_t k = m * t / spans, end = m * (t + 1) / spans; k < end; ++k)
            if (k == 0 || apps[k - 1].Applicant != apps[k].Applicant)
                start[static_cast<size_t>(apps[k].Applicant)] = static_cast<uint32_t>(k);
    });
    start[n] = static_cast<uint32_t>(m);
    // From the back, so that a gap copies a settled value: rows of applicants 0, 0, 2 give 0,
    // unset, 2, 3, then 0, 2, 2, 3.
    for (size_t a = n; a-- > 0;)
        if (start[a] == kUnset)
            start[a] = start[a + 1];
    return true;
}

} // namespace today
