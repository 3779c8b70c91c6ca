// The "Мои шансы" computation on the embedded day: the user's five applications explained in
// each of the three modes on a copy of the arrays, as the window does after a run.
//
//   bench_explain [REPS]      default 20; prints the median and the slowest of REPS rounds
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "konk/explain.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The user's applicant with five applications to crowded lists, each too weak to pass, so
// that every row needs the search.
int32_t AddUser() {
    TMA a;
    a.RegNom = "E001";
    a.FIO = "User U.U.";
    a.Orig = 1;
    a.AttBal = 400;
    MA.push_back(a);
    const int32_t abit = int32_t(MA.size() - 1);
    const int32_t lists[] = {0, 11, 10, 14, 29};
    for (int p = 1; p <= 5; ++p)
        MB.push_back({abit, uint16_t(p), lists[p - 1], 150, 50});
    return abit;
}

} // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    ConfTree = &Catalogue();
    CreateLists();
    LoadData();
    const int32_t user = AddUser();
    const std::vector<uint16_t> max = CatalogueMaxSumBal();
    ApplyMode(TMode::PrikazKop); // the run on screen

    constexpr TMode modes[] = {TMode::PrikazOr, TMode::PrikazKop, TMode::Konk};
    std::vector<double> all, perMode[3];
    int searched = 0;
    for (int r = 0; r < reps; ++r) {
        const auto t0 = Clock::now();
        for (int m = 0; m < 3; ++m) {
            const auto t = Clock::now();
            const std::vector<TExplainRow> rows = ExplainApplicantOnCopy(user, modes[m], max);
            perMode[m].push_back(Ms(t));
            if (r == 0)
                for (const TExplainRow& row : rows)
                    searched += !row.Pass;
        }
        all.push_back(Ms(t0));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("embedded day, %zu applicants, %zu applications; the user's 5 applications, "
                "%d failing rows searched over 3 modes\n",
                MA.size(), MB.size(), searched);
    const char* names[] = {"prikaz-or", "prikaz-kop", "konk"};
    for (int m = 0; m < 3; ++m)
        std::printf("  %-10s median %7.2f ms\n", names[m], median(perMode[m]));
    std::printf("  all three modes: median %.2f ms, slowest %.2f ms (goal: under 100 ms)\n",
                median(all), *std::max_element(all.begin(), all.end()));
    return 0;
}
