/*
 * Builds TData values in memory by appending groups, applicants and applications, which refer to
 * each other by position in the vectors of the same object. AddGroup and AddApplicant return the
 * position that Apply stores, so they come before the applications that use it. RandomToday draws
 * a whole dataset from one seeded generator: groups and their transfers first, then applicants
 * with their applications. Its draws share that generator, so adding or moving one changes what
 * the later draws give for the same seed.
 */
#pragma once
// Today's campaigns for tests: a few lines build a small folder by hand, and RandomToday builds
// random ones of varied shape (tiny plans, plan 0, crowded totals and scores, transfer chains
// with receivers before and after their givers, consent for some, БВИ, ПП, empty scores).
#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "today/model.h"

namespace tfx {

using today::TCategory;
using today::TData;

inline int32_t AddGroup(TData& d, const std::string& id, uint32_t plan,
                        TCategory category = TCategory::General,
                        std::vector<std::string> exams = {}, int32_t vacanciesTo = -1) {
    today::TGroup g;
    g.Id = id;
    // The programme is the part before the first colon: "G3:x" gives "G3". Without a colon find
    // returns npos and the whole id is taken.
    g.Program = id.substr(0, id.find(':'));
    g.Name = "Programme " + g.Program;
    g.Category = category;
    g.Plan = plan;
    g.Exams = std::move(exams);
    g.VacanciesTo = vacanciesTo;
    d.Groups.push_back(std::move(g));
    return int32_t(d.Groups.size() - 1);
}

inline int32_t AddApplicant(TData& d, const std::string& code, bool consent = true,
                            bool pp = false) {
    d.AddApplicant(code, "Name " + code, consent, pp);
    return int32_t(d.Applicants.size() - 1);
}

// The indexes are stored as given, and the numbers are narrowed: a priority of 256 would become 0.
// The caller must pass no more scores than Scores has room for.
inline int32_t Apply(TData& d, int32_t applicant, int32_t group, int priority, int total,
                     std::initializer_list<int> scores = {}, bool bvi = false) {
    today::TApplication a;
    a.Applicant = applicant;
    a.Group = group;
    a.Priority = uint8_t(priority);
    a.Bvi = bvi;
    a.Total = uint16_t(total);
    a.ScoreCount = uint8_t(scores.size());
    size_t i = 0;
    for (int s : scores)
        a.Scores[i++] = uint8_t(s);
    d.Applications.push_back(a);
    return int32_t(d.Applications.size() - 1);
}

// An applicant with his applications in priority order 1, 2, ... to groups, at one total.
inline int32_t Applicant(TData& d, const std::string& code, std::initializer_list<int32_t> groups,
                         int total, bool consent = true) {
    const int32_t a = AddApplicant(d, code, consent);
    int p = 1;
    // The position in the list decides the priority: groups {2, 0} give group 2 priority 1 and
    // group 0 priority 2.
    for (int32_t g : groups)
        Apply(d, a, g, p++, total);
    return a;
}

inline int32_t ApplicantIndex(const TData& d, const std::string& code) {
    for (size_t a = 0; a < d.Applicants.size(); ++a)
        if (d.Applicants[a].Code == code)
            return int32_t(a);
    return -1;
}

// Compares the full id, so "G0" does not find a group whose id is "G0:" and a category word. Gives
// -1 when there is none.
inline int32_t GroupIndex(const TData& d, const std::string& id) {
    for (size_t g = 0; g < d.Groups.size(); ++g)
        if (d.Groups[g].Id == id)
            return int32_t(g);
    return -1;
}

inline std::string Numbered(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

// Upper bounds of the draws. MaxGroups and MaxApplicants must be at least 1, since their draws
// start at 1; MaxExams may be 0.
struct RandomShape {
    int MaxGroups = 7;
    int MaxApplicants = 30;
    int MaxExams = 2;
};

inline TData RandomToday(uint32_t seed, RandomShape shape = {}) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    TData d;
    const int groups = uni(1, shape.MaxGroups);
    const int maxPlan = chance(0.6) ? 2 : 4;
    const int exams = uni(0, shape.MaxExams);
    // Transfers go from a group to one earlier in a random order: no cycle, receivers both
    // before and after their givers in the file.
    std::vector<int> order(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g)
        order[size_t(g)] = g;
    std::shuffle(order.begin(), order.end(), rng);
    // The inverse of order. With order {2, 0, 1}, group 2 has rank 0, group 0 rank 1 and group 1
    // rank 2, so group 1 may give to 2 or 0, group 0 only to 2, and group 2 to none.
    std::vector<int> rankOf(static_cast<size_t>(groups));
    for (int i = 0; i < groups; ++i)
        rankOf[size_t(order[size_t(i)])] = i;
    const double transfers = chance(0.7) ? 0.6 : 0.0;
    for (int g = 0; g < groups; ++g) {
        int32_t to = -1;
        // The rank is tested first: at rank 0 there is no earlier group, and the draw below would
        // get the invalid range 0 to -1.
        if (rankOf[size_t(g)] > 0 && chance(transfers))
            to = order[size_t(uni(0, rankOf[size_t(g)] - 1))];
        const TCategory cat = to >= 0 ? TCategory(uni(1, 3))
                                      : (chance(0.7) ? TCategory::General : TCategory(uni(1, 3)));
        std::vector<std::string> names;
        for (int e = 0; e < exams; ++e)
            names.push_back(Numbered("Exam", e));
        AddGroup(d, Numbered("G", g) + ":" + today::CategoryWord(cat),
                 uint32_t(chance(0.1) ? 0 : uni(1, maxPlan)), cat, names, to);
    }
    const bool crowded = chance(0.5);
    const bool high = chance(0.15); // totals near the format's bound
    const double consent = chance(0.5) ? 0.5 : 0.9;
    const int applicants = uni(1, shape.MaxApplicants);
    std::vector<int> codes(static_cast<size_t>(applicants));
    for (int a = 0; a < applicants; ++a)
        codes[size_t(a)] = a;
    std::shuffle(codes.begin(), codes.end(), rng); // code order unlike row order
    for (int n = 0; n < applicants; ++n) {
        // The codes are 100 plus a permutation, so no two applicants share one.
        const int32_t a =
            AddApplicant(d, Numbered("C", 100 + codes[size_t(n)]), chance(consent), chance(0.2));
        const int m = uni(0, std::min(groups, 4));
        std::vector<int> gs(static_cast<size_t>(groups));
        for (int g = 0; g < groups; ++g)
            gs[size_t(g)] = g;
        // Taking the first m of the shuffled groups gives m different ones, so nobody applies
        // twice to the same group. With m at 0 the applicant has no application at all.
        std::shuffle(gs.begin(), gs.end(), rng);
        int priority = 0;
        for (int j = 0; j < m; ++j) {
            // Leaves gaps at times: steps of 1, 2 and 1 give priorities 1, 3 and 4. They still
            // rise strictly within one applicant.
            priority += chance(0.3) ? 2 : 1;
            const int32_t g = gs[size_t(j)];
            today::TApplication x;
            x.Applicant = a;
            x.Group = g;
            x.Priority = uint8_t(priority);
            x.Bvi = d.Groups[size_t(g)].Category == TCategory::General && chance(0.05);
            // The high range wins over the crowded one. Crowded totals take just four values, 200,
            // 205, 210 and 215, so that ties are frequent.
            x.Total = uint16_t(high ? uni(990, 1000) : crowded ? 200 + uni(0, 3) * 5 : uni(0, 300));
            if (exams > 0 && chance(0.8)) {
                x.ScoreCount = uint8_t(exams);
                for (size_t e = 0; e < size_t(exams) && e < today::kMaxExams; ++e)
                    x.Scores[e] = uint8_t(crowded ? 50 + uni(0, 1) : uni(0, 100));
            }
            d.Applications.push_back(x);
        }
    }
    // Each application carries its own applicant and group index, so reordering breaks no link.
    if (chance(0.3)) // applications not grouped by applicant
        std::shuffle(d.Applications.begin(), d.Applications.end(), rng);
    return d;
}

} // namespace tfx
