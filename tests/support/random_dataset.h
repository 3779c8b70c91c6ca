#pragma once
// The one family of random datasets, for comparing two implementations of a step on many
// shapes: the runs' datasets (tiny plans, crowded values, odd priorities), the duel that makes
// the literal placement slow, and table-shaped fixtures with the texts a file must keep.
// Plain C++ (the benchmarks use it too).
#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <utility>

#include "support/builders.h"

namespace fx {

struct RandomShape {
    bool BadSpecs = false; // some Spec values outside MC
    bool Benefits = false; // half the applicants with a benefit: lists full of them
    int Applicants = 0;    // this many applicants; 0: up to 20, now and then up to 60
};

inline void RandomDataset(uint32_t seed, RandomShape shape = {}) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };

    const int lists = uni(1, 7);
    const int maxPlan = chance(0.7) ? 2 : 5;
    std::vector<int> plans;
    for (int k = 0; k < lists; ++k)
        plans.push_back(uni(1, maxPlan));
    Lists(plans);

    const bool crowded = chance(0.6);   // few distinct values: ties everywhere
    const bool gaps = chance(0.3);      // priorities like 1, 3, 4
    const bool repeats = chance(0.4);   // one priority named twice, or out of order
    const bool oddPriors = chance(0.2); // priorities 0, 6, 7 among them
    const bool twice = chance(0.3);     // the same specialty named twice
    const double origShare = chance(0.5) ? 0.4 : 0.8;
    const int drawn = uni(1, chance(0.2) ? 60 : 20);
    const int applicants = shape.Applicants > 0 ? shape.Applicants : drawn;
    for (int n = 0; n < applicants; ++n) {
        const int lgota = chance(shape.Benefits ? 0.5 : 0.8) ? 0 : uni(1, 3);
        const int att = crowded ? 300 + uni(0, 1) : uni(300, 500);
        const int32_t a = Abit(chance(origShare) ? 1 : 0, att, lgota);
        const int m = uni(0, 6);
        std::vector<int> specs(lists);
        for (int k = 0; k < lists; ++k)
            specs[k] = k;
        std::shuffle(specs.begin(), specs.end(), rng);
        int prior = 0;
        for (int j = 0; j < m; ++j) {
            prior += gaps && chance(0.4) ? 2 : 1;
            int p = prior;
            if (repeats && chance(0.3))
                p = uni(1, 5);
            if (oddPriors && chance(0.2))
                p = std::vector<int>{0, 6, 7}[uni(0, 2)];
            int spec = twice && chance(0.3) ? uni(0, lists - 1) : specs[j % lists];
            if (shape.BadSpecs && chance(0.1))
                spec = chance(0.5) ? -1 : lists + uni(0, 2);
            const int sum = crowded ? 100 + uni(0, 2) * 10 : uni(90, 290);
            const int prof = crowded ? 40 + uni(0, 1) : uni(30, 100);
            App(a, p, spec, sum, prof);
        }
    }
    // Now and then break the grouping by applicant: the runs must not depend on it.
    if (chance(0.1)) {
        std::shuffle(MB.begin(), MB.end(), rng);
    }
}

// The duel: Plan - 1 applicants hold places of list 0 for good; two more applicants each hand
// in k priority-1 applications to it, scores interleaved, so that they push each other out of
// the last place once per pass. Variants, by seed: the last place also contested by equal keys
// (a tie never displaces), lower priorities to a second list for the loser, copies under
// OnlyOrig, a third duelist, and the duelists' applications interleaved in MB.
struct DuelShape {
    int Plan = 4;     // places of list 0, Plan - 1 held for good
    int Second = 1;   // places of list 1, for the losers' lower priorities
    int Duelists = 2; // 2 or 3
    std::array<bool, 3> Orig{true, true, true}; // the duelists' originals
    bool Ties = false;                          // now and then equal keys
    bool Lower = false;                         // now and then a lower priority to list 1
    bool Mixed = false;                         // the duelists' applications interleaved in MB
};

inline void Duel(std::mt19937& rng, int k, const DuelShape& shape) {
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    Lists({shape.Plan, shape.Second});
    for (int h = 0; h + 1 < shape.Plan; ++h)
        App(Abit(1, 400), 1, 0, 60000, 0);
    const int duelists = shape.Duelists;
    std::vector<int32_t> who;
    for (int d = 0; d < duelists; ++d)
        who.push_back(Abit(shape.Orig[d] ? 1 : 0, 400));
    auto score = [&](int j, int d) {
        const int s = shape.Ties && chance(0.2) ? j * duelists : j * duelists + d;
        return std::pair{s / 256, s % 256};
    };
    auto add = [&](int d, int j) {
        const auto [sum, prof] = score(j, d);
        App(who[d], 1, 0, sum, prof);
        if (shape.Lower && chance(0.2))
            App(who[d], uni(2, 3), 1, sum, prof);
    };
    if (shape.Mixed) {
        for (int j = 0; j < k; ++j)
            for (int d = 0; d < duelists; ++d)
                add(d, j);
    } else {
        for (int d = 0; d < duelists; ++d)
            for (int j = 0; j < k; ++j)
                add(d, j);
    }
}

// The duel in a variant the seed picks.
inline void DuelDataset(uint32_t seed, int k) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    DuelShape shape;
    shape.Plan = uni(1, 4);
    shape.Second = uni(1, 2);
    shape.Duelists = chance(0.3) ? 3 : 2;
    shape.Ties = chance(0.3);
    shape.Lower = chance(0.5);
    shape.Mixed = chance(0.3);
    for (int d = 0; d < shape.Duelists; ++d)
        shape.Orig[d] = chance(0.8);
    Duel(rng, k, shape);
}

struct FixtureShape {
    int MaxApplicants = 30;  // applicants: fewer than this
    bool AnyPlans = false;   // plans 0 to 4 (else 3 each)
    bool WildTotals = false; // now and then a total up to 65535
    // Names and codes that need care in a file (Cyrillic, commas, quotes, long names, a line
    // break), random averages and benefits.
    bool Texts = false;
};

// A table-shaped random fixture (SetFixture), grouped by applicant or (for an index's sake)
// not; some applicants placed.
inline void RandomFixture(std::mt19937& rng, bool grouped, const FixtureShape& shape = {}) {
    const int lists = 1 + static_cast<int>(rng() % 6);
    const int applicants = static_cast<int>(rng() % static_cast<unsigned>(shape.MaxApplicants));
    std::vector<uint16_t> plans(lists, 3);
    if (shape.AnyPlans)
        for (auto& p : plans)
            p = static_cast<uint16_t>(rng() % 5);
    std::vector<uint8_t> origs(applicants);
    for (auto& o : origs)
        o = rng() % 2;
    std::vector<TFixApp> apps;
    for (int a = 0; a < applicants; ++a) {
        const int n = static_cast<int>(rng() % 6);
        for (int p = 1; p <= n; ++p) {
            const uint16_t prior = static_cast<uint16_t>(rng() % 4 == 0 ? rng() % 8 : p);
            const int32_t spec = static_cast<int32_t>(rng() % (lists + 1)) - (rng() % 9 == 0);
            const uint16_t sum = static_cast<uint16_t>(
                shape.WildTotals && rng() % 5 == 0 ? rng() % 65536 : rng() % 300);
            apps.push_back({a, prior, spec, sum, static_cast<uint16_t>(rng() % 100)});
        }
    }
    if (!grouped)
        std::shuffle(apps.begin(), apps.end(), rng);
    SetFixture(plans, origs, apps);
    const char* const names[] = {"\xCA\xE0\xE7\xE0\xEA\xEE\xE2\xE0 \xC5.\xCA.", // Казакова Е.К.
                                 "\xC8\xE2\xE0\xED\xEE\xE2, \xC8.",             // Иванов, И.
                                 "\xC4\"\xC0\xF0\xF2\xE0\xED\xFC\xFF\xED", // Д"Артаньян
                                 "\xCA\xEE\xED\xF1\xF2\xE0\xED\xF2\xE8\xED\xEE\xE2\xF1\xEA\xE8"
                                 "\xE9-\xD9\xE5\xE4\xF0\xE8\xED \xC0.\xC0.",
                                 "",
                                 "a\nb"};
    for (TMA& a : MA) {
        if (shape.Texts) {
            a.FIO = names[rng() % std::size(names)];
            a.AttBal = static_cast<uint16_t>(rng() % 3 == 0 ? rng() % 65536 : 300 + rng() % 200);
            a.Lgota = static_cast<uint16_t>(rng() % 4);
        }
        a.Place = rng() % 3 == 0 ? 0 : -1;
    }
    if (shape.Texts) {
        const char* const codes[] = {"140101", "151001 \xD1\xEE\xEA\xF0.", "L,1", "L\"2"};
        for (TMC& l : MC)
            l.Code = codes[rng() % (rng() % 4 == 0 ? 4 : 2)];
    }
}

} // namespace fx
