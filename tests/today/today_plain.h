/*
 * Recomputes the whole enrolment from the data alone, sharing only the data types with the engine.
 * Enrol marks who takes part and runs Placement again and again, moving unused places between
 * groups until a pass moves none. Placement takes each applicant's choices from Lists and the
 * order within a group from Above. It starts from empty groups on every call, so the plans are all
 * that one pass hands to the next.
 */
#pragma once
// The enrolment written plainly from its definition, to check the engine against: the ranking
// compared field by field, deferred acceptance in rounds (every free applicant proposes to his
// next choice, every group keeps its best), the transfers between placements.
#include <algorithm>
#include <vector>

#include "today/enrol.h"

namespace plain {

using namespace today;

// Both applications must be to the same group, since the exams are taken from x's. Equal in every
// field gives false both ways, as std::sort requires.
inline bool Above(const TData& d, int32_t a, int32_t b) {
    const TApplication& x = d.Applications[size_t(a)];
    const TApplication& y = d.Applications[size_t(b)];
    if (x.Bvi != y.Bvi)
        return x.Bvi;
    if (x.Total != y.Total)
        return x.Total > y.Total;
    for (size_t e = 0; e < d.Groups[size_t(x.Group)].Exams.size(); ++e) {
        // A missing score counts as 0, so {50} loses to {50, 1} when the group has two exams.
        const int sx = e < x.ScoreCount ? x.Scores[e] : 0;
        const int sy = e < y.ScoreCount ? y.Scores[e] : 0;
        if (sx != sy)
            return sx > sy;
    }
    const TApplicant& ax = d.Applicants[size_t(x.Applicant)];
    const TApplicant& ay = d.Applicants[size_t(y.Applicant)];
    if (ax.Pp != ay.Pp)
        return ax.Pp;
    return ax.Code < ay.Code;
}

struct TResult {
    std::vector<uint64_t> Plan;    // per group, final
    std::vector<int32_t> Enrolled; // per applicant: application or -1
    // Calls of Placement, the last one that moved nothing included, so at least 1.
    uint32_t Rounds = 0;
};

// Applicant a's applications in priority order.
inline std::vector<std::vector<int32_t>> Lists(const TData& d) {
    std::vector<std::vector<int32_t>> lists(d.Applicants.size());
    for (size_t i = 0; i < d.Applications.size(); ++i)
        lists[size_t(d.Applications[i].Applicant)].push_back(int32_t(i));
    // The order of two equal priorities of one applicant is not defined here, as std::sort is not
    // stable.
    for (auto& l : lists)
        std::sort(l.begin(), l.end(), [&](int32_t x, int32_t y) {
            return d.Applications[size_t(x)].Priority < d.Applications[size_t(y)].Priority;
        });
    return lists;
}

inline std::vector<int32_t> Placement(const TData& d, const std::vector<bool>& part,
                                      const std::vector<uint64_t>& plan) {
    const auto lists = Lists(d);
    std::vector<size_t> next(d.Applicants.size(), 0);
    std::vector<std::vector<int32_t>> held(d.Groups.size());
    std::vector<int32_t> free;
    for (size_t a = 0; a < d.Applicants.size(); ++a)
        if (part[a])
            free.push_back(int32_t(a));
    // Ends because next only grows: an application is proposed once at most, and an applicant
    // whose list is used up is not put back in free.
    while (!free.empty()) {
        std::vector<bool> touched(d.Groups.size(), false);
        for (int32_t a : free)
            if (next[size_t(a)] < lists[size_t(a)].size()) {
                const int32_t app = lists[size_t(a)][next[size_t(a)]++];
                const int32_t g = d.Applications[size_t(app)].Group;
                held[size_t(g)].push_back(app);
                touched[size_t(g)] = true;
            }
        free.clear();
        for (size_t g = 0; g < d.Groups.size(); ++g) {
            if (!touched[g])
                continue;
            auto& h = held[g];
            std::sort(h.begin(), h.end(), [&](int32_t x, int32_t y) { return Above(d, x, y); });
            // With plan 1, a held 280 and a new 300, the 280 is dropped and its applicant is free
            // again. Plan 0 turns everyone away.
            while (h.size() > plan[g]) {
                free.push_back(d.Applications[size_t(h.back())].Applicant);
                h.pop_back();
            }
        }
    }
    std::vector<int32_t> enrolled(d.Applicants.size(), -1);
    for (const auto& h : held)
        for (int32_t app : h)
            enrolled[size_t(d.Applications[size_t(app)].Applicant)] = app;
    return enrolled;
}

inline TResult Enrol(const TData& d, const TRunOptions& options) {
    TResult r;
    std::vector<bool> part(d.Applicants.size());
    for (size_t a = 0; a < d.Applicants.size(); ++a)
        part[a] = options.View == TView::All || d.Applicants[a].Consent ||
                  int32_t(a) == options.AsConsent;
    for (const TGroup& g : d.Groups)
        r.Plan.push_back(g.Plan);
    // The chains of VacanciesTo have to end somewhere, or unused places could go round for ever.
    for (;;) {
        r.Enrolled = Placement(d, part, r.Plan);
        ++r.Rounds;
        std::vector<uint64_t> count(d.Groups.size(), 0);
        for (int32_t app : r.Enrolled)
            if (app >= 0)
                ++count[size_t(d.Applications[size_t(app)].Group)];
        bool moved = false;
        for (size_t g = 0; g < d.Groups.size(); ++g) {
            const int32_t to = d.Groups[g].VacanciesTo;
            if (to >= 0 && count[g] < r.Plan[g]) {
                // With plan 4, one enrolled and 37 places in the receiver, the plans become 1 and
                // 40.
                r.Plan[size_t(to)] += r.Plan[g] - count[g];
                r.Plan[g] = count[g];
                moved = true;
            }
        }
        if (!moved)
            return r;
    }
}

} // namespace plain
