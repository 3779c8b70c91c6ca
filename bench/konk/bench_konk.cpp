// Literal against fast competition runs on synthetic datasets of growing size.
//
//   bench_konk [--budget SECONDS] [scale...]      defaults: 60 s; scales 0 1 10 100 500
//   bench_konk [--budget SECONDS] --duel [k...]    defaults: k 1000 2000 ... 128000
//   bench_konk --textbook [scale...]               defaults: scales 500 1000
//
// Scale 0 is the embedded dataset; the others are synthetic datasets of its shape.
// --duel: two applicants with k applications each to one list push each other out of its
// last place once per pass (SynthesizeDuel); the literal placement is quadratic there, the
// fast one must stay near-linear.
//
// Literal runs are tried up to 100x only.
// The literal placement scans all of MB once per pass (and a full list once per application
// that reaches it), and the literal sort is quadratic in a list's length. A literal run is
// measured only when its estimate fits the budget; otherwise the estimate is shown. The sort is
// estimated from its comparisons at the speed last seen; the placement from its last
// measurement at a smaller scale, growing with the cube of the scale (about what 1x to 10x
// shows) or with the growth measured between two earlier scales.
// Where both ran, the results are compared entry by entry.
// --textbook: the datasets of "abitron-cli synth --scale N" (702 places whatever the scale),
// the fast placement beside the textbook deferred acceptance (TextbookPlaces), runs taken in
// turn; prints the medians, their ratio and how many applicants the two place differently.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "konk/konk.h"
#include "synth.h"
#include "textbook.h"

namespace {

using Clock = std::chrono::steady_clock;

double BudgetMs = 60000;
// Literal speed of the selection sort seen so far, milliseconds per comparison; a guess until
// measured.
double MsPerCompare = 2e-6;

// Measured literal placements of one mode, to estimate the next scale from.
struct Growth {
    std::vector<std::pair<int, double>> Seen; // scale, ms

    double Estimate(int scale) const {
        // Nothing measured yet: about what 1x takes with copies.
        const auto [s1, t1] = Seen.empty() ? std::pair<int, double>{1, 100} : Seen.back();
        double exponent = 3;
        if (Seen.size() >= 2) {
            const auto [s0, t0] = Seen[Seen.size() - 2];
            exponent = std::log(t1 / t0) / std::log(double(s1) / s0);
        }
        return t1 * std::pow(double(scale) / s1, exponent);
    }
};
Growth PlaceGrowth[2];

double Ms(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Median over several calls, for the small sizes where one call is too short to trust.
double MedianMs(int reps, const std::function<void()>& f) {
    std::vector<double> t;
    for (int r = 0; r < reps; ++r)
        t.push_back(Ms(f));
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

struct Outcome {
    std::vector<uint32_t> Count;
    std::vector<std::vector<int32_t>> Items;
    std::vector<int32_t> Place;
    bool operator==(const Outcome&) const = default;
};

Outcome Take() {
    Outcome o;
    for (const TMC& l : MC) {
        o.Count.push_back(l.Count);
        o.Items.push_back(l.Items);
    }
    for (const TMA& a : MA)
        o.Place.push_back(a.Place);
    return o;
}

void Restore(const Outcome& o) {
    for (size_t k = 0; k < MC.size(); ++k) {
        MC[k].Count = o.Count[k];
        MC[k].Items = o.Items[k];
    }
    for (size_t a = 0; a < MA.size(); ++a)
        MA[a].Place = o.Place[a];
}

// Comparisons the selection sort makes over the lists as they stand.
double SortCompares() {
    double c = 0;
    for (const TMC& l : MC)
        c += double(l.Count) * (double(l.Count) - 1) / 2;
    return c;
}

std::string Text(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// literal < 0: not run, estimate given instead.
void Row(const std::string& what, int scale, double literal, double estimate, double fast,
         const std::string& note) {
    const std::string lit = literal >= 0 ? Text("%.2f", literal) : Text("~%.0f (est.)", estimate);
    const double ratio = (literal >= 0 ? literal : estimate) / std::max(fast, 1e-3);
    const std::string at = scale == 0 ? "real" : std::to_string(scale) + "x";
    std::printf("%-30s %6s %18s %10.2f %10s  %s\n", what.c_str(), at.c_str(), lit.c_str(), fast,
                Text(literal >= 0 ? "%.0fx" : "~%.0fx", ratio).c_str(), note.c_str());
}

// scale 0: the embedded dataset.
void Bench(int scale) {
    if (scale == 0) {
        ConfTree = &Catalogue();
        CreateLists();
        LoadData();
    } else {
        Synthesize(scale);
    }
    const int reps = scale <= 1 ? 21 : 1;
    const double budget = scale <= 100 ? BudgetMs : -1;
    int places = 0;
    for (const TMC& l : MC)
        places += l.Plan;
    std::printf("\n%s: %zu applicants, %zu applications, %zu lists, %d places\n",
                scale == 0 ? "embedded dataset" : (std::to_string(scale) + "x synthetic").c_str(),
                MA.size(), MB.size(), MC.size(), places);

    for (bool only : {true, false}) {
        OnlyOrig = only;
        const std::string mode = only ? "originals" : "originals+copies";

        TPlaceStats st;
        const double fastPlace = MedianMs(reps, [&] {
            ResetLists();
            st = {};
            PlaceAllFast(&st);
        });
        const Outcome placed = Take();
        const double fastSort = Ms([] { SortAllFast(); });
        const Outcome sorted = Take();
        const double compares = SortCompares();

        Growth& growth = PlaceGrowth[only ? 0 : 1];
        const double placeEst = growth.Estimate(scale);
        double litPlace = -1;
        std::string placeNote = Text("%.0f passes", double(st.Passes)) +
                                Text(", %.0f displacements", double(st.Displacements));
        if (placeEst <= budget) {
            litPlace = MedianMs(reps, [] {
                ResetLists();
                PlaceAll();
            });
            if (scale > 0)
                growth.Seen.push_back({scale, litPlace});
            placeNote += Take() == placed ? ", same result" : ", RESULTS DIFFER";
        }
        Row("place, " + mode, scale, litPlace, placeEst, fastPlace, placeNote);

        // The literal sort over the same lists.
        const double sortEst = compares * MsPerCompare;
        double litSort = -1;
        std::string sortNote = "fast only";
        if (sortEst <= budget) {
            Restore(placed);
            litSort = Ms([] { SortAll(); });
            MsPerCompare = litSort / std::max(compares, 1.0);
            sortNote = Take() == sorted ? "same result" : "RESULTS DIFFER";
        }
        Row("sort placed, " + mode, scale, litSort, sortEst, fastSort, sortNote);
    }

    // Listing: every application into its list, then the sort of long lists.
    const double fastList = Ms([] { RunListing(true); });
    const Outcome fast = Take();
    const double compares = SortCompares();
    const double listEst = compares * MsPerCompare;
    double litList = -1;
    std::string same = "fast only";
    if (listEst <= budget) {
        litList = Ms([] { RunListing(false); });
        MsPerCompare = litList / std::max(compares, 1.0);
        same = Take() == fast ? "same result" : "RESULTS DIFFER";
    }
    Row("list and sort", scale, litList, listEst, fastList, same);
}

// The duel family at k applications per duelist.
void BenchDuel(int k, Growth& growth) {
    SynthesizeDuel(k);
    OnlyOrig = false;
    TPlaceStats st;
    const double fast = MedianMs(k <= 16000 ? 5 : 3, [&] {
        ResetLists();
        st = {};
        PlaceAllFast(&st);
    });
    const Outcome placed = Take();
    std::string note = Text("%.0f applications", double(MB.size())) +
                       Text(", %.0f passes", double(st.Passes)) +
                       Text(", %.0f steps", double(st.Steps));
    // The literal run grows with the square of k here; a guess until one is measured.
    const double est = growth.Seen.empty() ? 1e-5 * double(k) * k
                                           : growth.Seen.back().second *
                                                 std::pow(double(k) / growth.Seen.back().first, 2);
    double literal = -1;
    if (est <= BudgetMs) {
        literal = Ms([] {
            ResetLists();
            PlaceAll();
        });
        growth.Seen.push_back({k, literal});
        note += Take() == placed ? ", same result" : ", RESULTS DIFFER";
    }
    const std::string what = "duel place, k " + std::to_string(k);
    const std::string lit = literal >= 0 ? Text("%.2f", literal) : Text("~%.0f (est.)", est);
    std::printf("%-30s %6s %18s %10.2f %10s  %s\n", what.c_str(), "-", lit.c_str(), fast,
                Text(literal >= 0 ? "%.0fx" : "~%.0fx",
                     (literal >= 0 ? literal : est) / std::max(fast, 1e-3))
                    .c_str(),
                note.c_str());
}

// The fast placement against the textbook one on the CLI's synthetic dataset of scale n.
void BenchTextbook(int n) {
    ConfTree = &Catalogue();
    CreateLists();
    {
        const TGeneratedDataset data = Generate(n, kDatasetSeed);
        LoadData(data.LinesA, data.LinesB);
    }
    std::printf("\nsynth --scale %d: %zu applicants, %zu applications\n", n, MA.size(), MB.size());
    for (bool only : {true, false}) {
        OnlyOrig = only;
        std::vector<double> fast, textbook;
        std::vector<int32_t> places;
        TPlaceStats st;
        for (int r = 0; r < 7; ++r) {
            fast.push_back(Ms([&] {
                ResetLists();
                st = {};
                PlaceAllFast(&st);
            }));
            textbook.push_back(Ms([&] { places = TextbookPlaces(); }));
        }
        std::sort(fast.begin(), fast.end());
        std::sort(textbook.begin(), textbook.end());
        size_t differ = 0;
        for (size_t a = 0; a < MA.size(); ++a)
            differ += MA[a].Place != places[a];
        const double f = fast[fast.size() / 2], t = textbook[textbook.size() / 2];
        std::printf("%-18s fast %8.2f ms  textbook %8.2f ms  ratio %.2fx  (%zu applicants placed "
                    "otherwise; %.0f passes, %.0f displacements, %.0f steps)\n",
                    only ? "originals" : "originals+copies", f, t, f / std::max(t, 1e-3), differ,
                    double(st.Passes), double(st.Displacements), double(st.Steps));
    }
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<int> scales;
    bool duel = false, textbook = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--budget") == 0 && i + 1 < argc)
            BudgetMs = std::atof(argv[++i]) * 1000;
        else if (std::strcmp(argv[i], "--duel") == 0)
            duel = true;
        else if (std::strcmp(argv[i], "--textbook") == 0)
            textbook = true;
        else
            scales.push_back(std::max(0, std::atoi(argv[i])));
    }
    if (textbook) {
        if (scales.empty())
            scales = {500, 1000};
        for (int n : scales)
            BenchTextbook(std::max(1, n));
        return 0;
    }
    std::printf("%-30s %6s %18s %10s %10s  %s\n", "run", "scale", "literal ms", "fast ms", "ratio",
                "");
    if (duel) {
        if (scales.empty())
            for (int k = 1000; k <= 128000; k *= 2)
                scales.push_back(k);
        Growth growth;
        for (int k : scales)
            BenchDuel(k, growth);
        return 0;
    }
    if (scales.empty())
        scales = {0, 1, 10, 100, 500};
    for (int s : scales)
        Bench(s);
}
