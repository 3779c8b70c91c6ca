#pragma once
// Figures of the statistics table: the plan, the applicants and applications with their split
// into originals and copies, and the outcome of the last run. Read from MA, MB, MC and OnlyOrig.
#include <array>
#include <cstdint>
#include <string>

// Applicants: 0 all, 1 with originals, 2 with copies, 3 placed, 4 unplaced (3 and 4 only
// among those with originals while OnlyOrig is set). Any other kind counts 0.
int64_t CountAbitN(int kind);
// Applications: 0 all, 1 of applicants with originals, 2 of applicants with copies.
int64_t CountAppsN(int kind);
// Places: 1 the sum of the plans, 3 the places that lists left unfilled.
int64_t CountPlacesN(int kind);

// The same counts as decimal text.
std::string CountAbit(int kind);
std::string CountApps(int kind);
std::string CountPlaces(int kind);

// The table has a header row 0 and the rows 1 to 11.
constexpr int StatRows = 11;

// Caption of column 0 ("Параметр") for row 0, else the label of row 1..11; empty beyond.
const std::string& StatLabel(int row);
// Caption of column 1, "Значение".
const std::string& StatValueCaption();

// Applicants per place: (placed + unplaced) / plan, rounded to hundredths with an exact half
// going to the even neighbour. A plan total of 0 gives 0: there is no place to compete for.
double StatRatio(int64_t placed, int64_t unplaced, int64_t plan);

// All figures of rows 1 to 11 at once.
struct TStatFigures {
    std::array<int64_t, StatRows + 1> Count{}; // Count[r] for rows 1..10; [0] and [11] unused
    double Ratio = 0;                          // row 11
};
TStatFigures ComputeStat();
