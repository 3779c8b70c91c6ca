/*
 * Fills the global tables MC, MA and MB with generated admission data. BasePlans settles the
 * unscaled plans first; Synthesize then scales them, turns them into demand weights and draws the
 * applicants with their applications. One generator runs through all of this, so adding or moving
 * a draw changes everything drawn after it. SynthesizeDuel leaves the filling to the tests'
 * fixture, with a fixed seed.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "data/model.h"
#include "support/random_dataset.h"

namespace {

constexpr int Lists = 46;
constexpr int Places = 702;
constexpr int Applicants = 1948;

// 46 plans from 4 to 45 that add up to 702.
std::vector<int> BasePlans(std::mt19937& rng) {
    std::uniform_int_distribution<int> plan(4, 45);
    std::vector<int> plans(Lists);
    for (int& p : plans)
        p = plan(rng);
    int sum = std::accumulate(plans.begin(), plans.end(), 0);
    std::uniform_int_distribution<int> pick(0, Lists - 1);
    // Moves one random plan by one per step; a plan already at its bound is passed over and
    // another is drawn. The loop can end because 702 lies between 46 * 4 = 184 and 46 * 45 =
    // 2,070, so some plan can still move while the sum is off.
    while (sum != Places) {
        int& p = plans[pick(rng)];
        if (sum > Places && p > 4) {
            --p;
            --sum;
        } else if (sum < Places && p < 45) {
            ++p;
            ++sum;
        }
    }
    return plans;
}

} // namespace

void Synthesize(int scale, uint32_t seed) {
    std::mt19937 rng(seed);
    const std::vector<int> plans = BasePlans(rng);
    MC.assign(Lists, {});
    for (int k = 0; k < Lists; ++k) {
        MC[k].Code = std::to_string(140101 + k);
        MC[k].Plan = uint16_t(plans[k] * scale);
        MC[k].Items.assign(MC[k].Plan, -1);
    }
    // Demand follows the plan, some specialties far more sought after than others.
    std::vector<double> weight(Lists);
    std::uniform_real_distribution<double> appeal(0.4, 3.0);
    for (int k = 0; k < Lists; ++k)
        weight[k] = plans[k] * appeal(rng);

    // 1 to 5 choices, 3.75 on average (7,285 / 1,948 in the real day).
    std::discrete_distribution<int> choices({0, 10, 10, 15, 25, 40});
    std::normal_distribution<double> ability(62, 14), noise(0, 8);
    std::uniform_real_distribution<double> u(0, 1);
    auto exam = [&](double a) { return std::clamp(int(std::lround(a + noise(rng))), 20, 100); };

    const size_t n = size_t(Applicants) * size_t(scale);
    MA.assign(n, {});
    MB.clear();
    MB.reserve(n * 4);
    for (size_t a = 0; a < n; ++a) {
        TMA& x = MA[a];
        x.RegNom = "0000";
        x.FIO = "A. B.";
        x.Orig = u(rng) < 0.4 ? 1 : 0;
        const double ab = std::clamp(ability(rng), 25.0, 100.0);
        x.AttBal = uint16_t(std::clamp(int(300 + ab * 2 + noise(rng) * 3), 300, 500));
        const double r = u(rng);
        // One draw against rising bounds: 0.3% get 3, the next 2.2% get 2, the next 3% get 1. For
        // example, r = 0.01 gives 2.
        x.Lgota = r < 0.003 ? 3 : r < 0.025 ? 2 : r < 0.055 ? 1 : 0;
        x.Place = -1;
        const int m = choices(rng);
        // A fresh copy for each applicant, since chosen entries are zeroed below. At most 5 of the
        // 46 go, so there is always weight left to draw from.
        std::vector<double> w = weight;
        for (int p = 1; p <= m; ++p) {
            std::discrete_distribution<int> spec(w.begin(), w.end());
            const int k = spec(rng);
            w[k] = 0; // each specialty once
            const int prof = exam(ab);
            TMB b;
            b.Abit = int32_t(a);
            b.Prior = uint16_t(p);
            b.Spec = k;
            b.ProfBal = uint16_t(prof);
            b.SumBal = uint16_t(prof + exam(ab) + exam(ab));
            MB.push_back(b);
        }
    }
}

void SynthesizeDuel(int k) {
    // The tests' duel in its plainest variant: no ties, no lower priorities, all originals.
    std::mt19937 rng(0);
    fx::Duel(rng, k, fx::DuelShape{});
}
