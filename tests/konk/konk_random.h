#pragma once
// Random datasets of varied shape for comparing two implementations of the runs: tiny plans
// (frequent displacements and restarts), crowded values (many equal keys), priorities with
// gaps, repeats and values outside 1..5, one specialty named twice, copies and originals.
#include <algorithm>
#include <random>

#include "support/small_dataset.h"

namespace fx {

struct RandomShape {
    bool BadSpecs = false; // some Spec values outside MC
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
    const int applicants = uni(1, chance(0.2) ? 60 : 20);
    for (int n = 0; n < applicants; ++n) {
        const int lgota = chance(0.8) ? 0 : uni(1, 3);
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
inline void DuelDataset(uint32_t seed, int k) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    const int plan = uni(1, 4);
    Lists({plan, uni(1, 2)});
    for (int h = 0; h + 1 < plan; ++h)
        App(Abit(1, 400), 1, 0, 60000, 0);
    const int duelists = chance(0.3) ? 3 : 2;
    const bool ties = chance(0.3);
    const bool lower = chance(0.5);
    const bool mixed = chance(0.3);
    std::vector<int32_t> who;
    for (int d = 0; d < duelists; ++d)
        who.push_back(Abit(chance(0.8) ? 1 : 0, 400));
    auto score = [&](int j, int d) {
        const int s = ties && chance(0.2) ? j * duelists : j * duelists + d;
        return std::pair{s / 256, s % 256};
    };
    auto add = [&](int d, int j) {
        const auto [sum, prof] = score(j, d);
        App(who[d], 1, 0, sum, prof);
        if (lower && chance(0.2))
            App(who[d], uni(2, 3), 1, sum, prof);
    };
    if (mixed) {
        for (int j = 0; j < k; ++j)
            for (int d = 0; d < duelists; ++d)
                add(d, j);
    } else {
        for (int d = 0; d < duelists; ++d)
            for (int j = 0; j < k; ++j)
                add(d, j);
    }
}

} // namespace fx
