// Today's engine at national scale: ranking, enrolment with transfers, and the answers for
// random codes, on a campaign built in memory at the shape of the converted `synth --scale 500`
// (46 programmes, each a general group with special and separate quotas of a tenth of its plan
// or one target group; about 974,000 applicants and 3.6 million applications), beside a
// textbook deferred acceptance in rounds.
//
//   bench_today_engine [SCALE [CODES]]   defaults 500 and 20
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "today/answers.h"

using namespace today;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Builds the groups first, then the applicants, each followed by his own applications in rising
// priority. The lambdas share one generator, so the order of the draws is part of the dataset.
TData Campaign(int scale, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    TData d;
    // Both vectors hold indices into d.Groups and get one entry per programme, so that a programme
    // number can index them. For a target programme, general holds the target group and special
    // holds -1.
    std::vector<int32_t> general; // per programme
    std::vector<int32_t> special; // per programme, or -1
    std::vector<uint32_t> weight;
    for (int p = 0; p < 46; ++p) {
        const std::string code = std::to_string(140100 + p);
        const uint32_t plan = uint32_t(uni(5, 45));
        auto add = [&](const std::string& id, TCategory c, uint32_t n, int32_t to) {
            TGroup g;
            g.Id = id;
            g.Program = code;
            g.Name = "Programme " + code;
            g.Category = c;
            g.Plan = n;
            g.Exams = {"Математика"};
            g.VacanciesTo = to;
            d.Groups.push_back(std::move(g));
            return int32_t(d.Groups.size() - 1);
        };
        // True for p = 11, 23 and 35, so 3 of the 46 programmes have a target group alone.
        if (p % 12 == 11) {
            general.push_back(add(code + " Цел.:target", TCategory::Target, plan, -1));
            special.push_back(-1);
        } else {
            // The general group takes what the two quotas leave after rounding down: a plan of 45
            // gives 37 + 4 + 4. Below 10 the quotas are 0, but their groups still exist. It has to
            // be added first, because the quota groups need its index for their vacancies.
            const int32_t g =
                add(code + ":general", TCategory::General, plan - 2 * (plan / 10), -1);
            general.push_back(g);
            special.push_back(add(code + ":special", TCategory::Special, plan / 10, g));
            add(code + ":separate", TCategory::Separate, plan / 10, g);
        }
        weight.push_back(plan * uint32_t(uni(1, 4)));
    }
    std::discrete_distribution<int> pick(weight.begin(), weight.end());
    const int applicants = 1948 * scale;
    d.Applicants.reserve(size_t(applicants));
    d.Applications.reserve(size_t(applicants) * 4);
    for (int a = 0; a < applicants; ++a) {
        d.AddApplicant(std::to_string(1000000 + a), "", chance(0.5), chance(0.05));
        const bool quota = chance(0.02), bvi = chance(0.005);
        const int ability = uni(-30, 30);
        std::vector<int> chosen;
        const int n = uni(2, 5);
        // A repeated programme is drawn again, but with probability 0.3 it ends the choice early,
        // so an applicant may have fewer than n programmes. He has at least one, as the first draw
        // cannot be a repeat.
        while (int(chosen.size()) < n) {
            const int p = pick(rng);
            if (std::find(chosen.begin(), chosen.end(), p) == chosen.end())
                chosen.push_back(p);
            else if (chance(0.3))
                break;
        }
        // Counts applications, not programmes: a quota applicant uses two numbers for a programme
        // with a special group, the quota one first. Three such programmes give priorities 1 to 6.
        uint8_t priority = 1;
        for (int p : chosen) {
            TApplication x;
            x.Applicant = a;
            // The total is drawn on its own and is not the sum of the scores. It stays between 180
            // - 60 - 40 = 80 and 180 + 60 + 40 = 280, while the score below can reach 60 + 30 + 15
            // = 105 and is cut to 100.
            x.Total = uint16_t(std::clamp(180 + 2 * ability + uni(-40, 40), 0, 300));
            x.ScoreCount = 1;
            x.Scores[0] = uint8_t(std::clamp(60 + ability + uni(-15, 15), 0, 100));
            if (quota && special[size_t(p)] >= 0) {
                x.Group = special[size_t(p)];
                x.Priority = priority++;
                d.Applications.push_back(x);
            }
            x.Group = general[size_t(p)];
            // The category is tested because general may hold a target group, whose applications
            // never get the flag.
            x.Bvi = bvi && d.Groups[size_t(x.Group)].Category == TCategory::General;
            x.Priority = priority++;
            d.Applications.push_back(x);
        }
    }
    return d;
}

// Deferred acceptance as textbooks give it: in rounds, every free applicant proposes to his
// next choice, every group sorts what it holds and what it got and keeps its best; with the
// same transfers between placements.
uint32_t TextbookEnrol(const TData& d, const TRanking& r, std::vector<int32_t>& enrolled) {
    // Fills enrolled with each applicant's application index, or -1, and returns the number of
    // placements, including the last one, after which nothing moves. Plans are copied because the
    // transfers change them while d stays constant.
    std::vector<uint64_t> plan;
    for (const TGroup& g : d.Groups)
        plan.push_back(g.Plan);
    uint32_t rounds = 0;
    for (;;) {
        ++rounds;
        // Every placement starts from nothing: a larger plan may let an applicant into a group
        // that refused him before, so earlier refusals cannot be kept.
        std::vector<uint32_t> next(d.Applicants.size(), 0);
        std::vector<std::vector<int32_t>> held(d.Groups.size());
        std::vector<int32_t> free;
        for (size_t a = 0; a < d.Applicants.size(); ++a)
            if (d.Applicants[a].Consent)
                free.push_back(int32_t(a));
        std::vector<uint8_t> touched(d.Groups.size());
        while (!free.empty()) {
            std::fill(touched.begin(), touched.end(), 0);
            for (int32_t a : free) {
                // An index into r.ByApplicant, bounded by the start of the next applicant's slice.
                // One who has run out of applications is not put back into free, so he stays
                // unplaced.
                const uint32_t k = r.ApplicantStart[size_t(a)] + next[size_t(a)];
                if (k >= r.ApplicantStart[size_t(a) + 1])
                    continue;
                ++next[size_t(a)];
                const int32_t app = r.ByApplicant[k];
                const size_t g = size_t(d.Applications[size_t(app)].Group);
                // Added without looking at the plan; a group may hold too many until the trimming
                // below.
                held[g].push_back(app);
                touched[g] = 1;
            }
            // All proposals of this round are made, so free can now collect those refused, who
            // propose again in the next round.
            free.clear();
            for (size_t g = 0; g < d.Groups.size(); ++g) {
                if (!touched[g])
                    continue;
                auto& h = held[g];
                // A lower Position ranks better, so the worst end up at the back. With a plan of 4
                // and 7 held, the last 3 are dropped and become free, whether they were held
                // before or have just proposed.
                std::sort(h.begin(), h.end(), [&](int32_t x, int32_t y) {
                    return r.Position[size_t(x)] < r.Position[size_t(y)];
                });
                while (h.size() > plan[g]) {
                    free.push_back(d.Applications[size_t(h.back())].Applicant);
                    h.pop_back();
                }
            }
        }
        enrolled.assign(d.Applicants.size(), -1);
        std::vector<uint32_t> count(d.Groups.size());
        for (size_t g = 0; g < d.Groups.size(); ++g) {
            // An applicant proposes only while no group holds him, so he is in at most one held
            // list and his entry is written at most once.
            count[g] = uint32_t(held[g].size());
            for (int32_t app : held[g])
                enrolled[size_t(d.Applications[size_t(app)].Applicant)] = app;
        }
        bool moved = false;
        for (size_t g = 0; g < d.Groups.size(); ++g) {
            const int32_t to = d.Groups[g].VacanciesTo;
            if (to >= 0 && count[g] < plan[g]) {
                // With a plan of 4 and 1 enrolled, the receiving group gains 3 and this one falls
                // to 1. Lowering the plan keeps the same places from being passed on again after
                // the next placement. In Campaign's data nothing flows into a quota group, so its
                // plan can only shrink and the placements come to an end.
                plan[size_t(to)] += plan[g] - count[g];
                plan[g] = count[g];
                moved = true;
            }
        }
        if (!moved)
            return rounds;
    }
}

} // namespace

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::atoi(argv[1]) : 500;
    const int codes = argc > 2 ? std::atoi(argv[2]) : 20;
    auto t = Clock::now();
    const TData d = Campaign(scale, 2026);
    std::printf("campaign: %zu groups, %zu applicants, %zu applications (%.0f ms to build)\n",
                d.Groups.size(), d.Applicants.size(), d.Applications.size(), Ms(t));
    t = Clock::now();
    const TRanking r = RankGroups(d);
    std::printf("RankGroups           %8.1f ms\n", Ms(t));
    t = Clock::now();
    const TEnrolment e = Enrol(d, r, {});
    // Taken before the enrolled are counted, so that the loop below is not part of the time.
    const double enrolMs = Ms(t);
    uint32_t in = 0;
    for (int32_t x : e.Enrolled)
        in += x >= 0;
    std::printf("Enrol                %8.1f ms  (%u placements, %u enrolled)\n", enrolMs, e.Rounds,
                in);
    t = Clock::now();
    const TEnrolment all = Enrol(d, r, {TView::All, -1});
    std::printf("Enrol, all view      %8.1f ms  (%u placements)\n", Ms(t), all.Rounds);
    // Counts the elements in use, in units of 2^20 bytes; spare capacity and memory owned by the
    // elements are left out.
    auto bytes = [](const auto& v) { return double(v.size() * sizeof(v[0])) / (1 << 20); };
    std::printf("memory: applications %.0f MB, ranking %.0f MB, enrolment %.0f MB\n",
                bytes(d.Applications),
                bytes(r.Order) + bytes(r.Start) + bytes(r.Position) + bytes(r.ByApplicant) +
                    bytes(r.ApplicantStart),
                bytes(e.FinalPlan) + bytes(e.Count) + bytes(e.Edge) + bytes(e.Enrolled) +
                    bytes(e.Status) + bytes(e.Tie));
    t = Clock::now();
    std::vector<int32_t> textbook;
    const uint32_t rounds = TextbookEnrol(d, r, textbook);
    std::printf("textbook DA          %8.1f ms  (%u placements, %s)\n", Ms(t), rounds,
                textbook == e.Enrolled ? "same result" : "DIFFERENT RESULT");

    // A generator of its own, so the codes picked do not depend on how many draws Campaign made.
    // The same applicant may come up twice.
    std::mt19937 rng(7);
    std::vector<double> times;
    size_t rows = 0, needed = 0, fails = 0;
    for (int n = 0; n < codes; ++n) {
        const int32_t a = int32_t(rng() % d.Applicants.size());
        // As the command does it: the enrolment with his consent, then the answers.
        t = Clock::now();
        // The same options go to Enrol and to Explain, so that the answers are read under the view
        // the enrolment was made for.
        const TRunOptions as{TView::Consent, a};
        const TEnrolment ea = Enrol(d, r, as);
        const auto s = Explain(d, r, ea, as, a);
        times.push_back(Ms(t));
        rows += s.size();
        for (const TStanding& x : s) {
            needed += x.NeededTotal >= 0;
            fails += x.FailsAgainAt >= 0;
        }
    }
    // Sorted for the median and the slowest: with 20 codes the median shown is the 11th smallest
    // time. With no codes there is nothing to index, hence the test below.
    std::sort(times.begin(), times.end());
    if (!times.empty())
        std::printf("Enrol+Explain (as consent) %8.1f ms median, %.1f ms slowest of %d codes "
                    "(%zu rows, %zu with a needed total, %zu failing again)\n",
                    times[times.size() / 2], times.back(), codes, rows, needed, fails);
    return 0;
}
