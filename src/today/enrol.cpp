/*
 * Runs the placement and translates its result into the per-group and per-application answers of
 * TEnrolment. Enrol starts from the published plans, lets PlaceRounds fill the heaps, then reads
 * them back. The statuses are derived from Enrolled and the ties from Edge, so both must be filled
 * first.
 */
#include "today/enrol.h"
#include "today/place.h"

#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <limits>

namespace today {

using namespace detail;

// The default AsConsent of -1 matches no applicant.
bool TakesPart(const TData& data, const TRunOptions& options, int32_t applicant) {
    return options.View == TView::All || data.Applicants[size_t(applicant)].Consent ||
           applicant == options.AsConsent;
}

TEnrolment Enrol(const TData& data, const TRanking& ranking, const TRunOptions& options) {
    const size_t groups = data.Groups.size();
    TPlacement p;
    p.Plan.resize(groups);
    for (size_t g = 0; g < groups; ++g)
        p.Plan[g] = data.Groups[g].Plan;
    TEnrolment e;
    {
        // The inner block frees the choices before the result arrays are allocated.
        const TChoices c = BuildChoices(data, ranking, options);
        e.Rounds = PlaceRounds(c, p, [](const TPlacement&) {});
    }

    e.FinalPlan.resize(groups);
    // The plan is read back from p after the rounds and capped at the largest 32-bit value.
    for (size_t g = 0; g < groups; ++g)
        e.FinalPlan[g] =
            uint32_t(std::min<uint64_t>(p.Plan[g], std::numeric_limits<uint32_t>::max()));
    e.Count = p.Count;
    e.Edge.assign(groups, -1);
    e.Enrolled.assign(data.Applicants.size(), -1);
    for (size_t g = 0; g < groups; ++g) {
        for (uint32_t i = p.Off[g]; i < p.Off[g] + p.Count[g]; ++i) {
            const int32_t app = ApplicationOf(ranking, uint32_t(g), p.Heap[i]);
            e.Enrolled[size_t(data.Applications[size_t(app)].Applicant)] = app;
        }
        // Only a full group has an edge; one with a plan of zero has none. The front of the heap
        // is its lowest entry.
        if (p.Count[g] > 0 && p.Count[g] == p.Plan[g])
            e.Edge[g] = ApplicationOf(ranking, uint32_t(g), p.Heap[p.Off[g]]);
    }

    e.Status.assign(data.Applications.size(), TStatus::Out);
    const size_t applicants = data.Applicants.size();
    const unsigned threads = par::ThreadsFor(applicants, size_t{1} << 16);
    par::ParallelFor(threads, threads, [&](size_t t) {
        // Threads take adjoining ranges of applicants: 10 over 3 threads gives 0-2, 3-5 and 6-9.
        // Each application belongs to one applicant, so no two threads write the same status.
        for (size_t a = applicants * t / threads, end = applicants * (t + 1) / threads; a < end;
             ++a) {
            const bool part = TakesPart(data, options, int32_t(a));
            const int32_t in = e.Enrolled[a];
            const int inPriority = in >= 0 ? data.Applications[size_t(in)].Priority : 0;
            for (uint32_t i = ranking.ApplicantStart[a]; i < ranking.ApplicantStart[a + 1]; ++i) {
                const int32_t app = ranking.ByApplicant[i];
                TStatus& s = e.Status[size_t(app)];
                // An applicant placed at priority 2 has Higher at priority 3 but Out at priority
                // 1.
                if (!part)
                    s = TStatus::NoConsent;
                else if (app == in)
                    s = TStatus::In;
                else if (in >= 0 && inPriority < data.Applications[size_t(app)].Priority)
                    s = TStatus::Higher;
                else
                    s = TStatus::Out;
            }
        }
    });

    // Everyone sharing the edge's key, above or below it, whatever his status.
    e.Tie.assign(data.Applications.size(), 0);
    for (size_t g = 0; g < groups; ++g) {
        const int32_t edge = e.Edge[g];
        if (edge < 0)
            continue;
        const uint32_t from = ranking.Start[g], to = ranking.Start[g + 1];
        const uint32_t at = from + ranking.Position[size_t(edge)] - 1;
        // Equal keys stand side by side in the ranking, so widening [lo, hi) from the edge finds
        // them all.
        uint32_t lo = at, hi = at + 1;
        while (lo > from && SameKey(data, ranking.Order[lo - 1], edge))
            --lo;
        while (hi < to && SameKey(data, ranking.Order[hi], edge))
            ++hi;
        // An edge that shares its key with nobody is not a tie.
        if (hi - lo >= 2)
            for (uint32_t i = lo; i < hi; ++i)
                e.Tie[size_t(ranking.Order[i])] = 1;
    }
    return e;
}

} // namespace today
