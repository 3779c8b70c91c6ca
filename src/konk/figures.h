#pragma once
// The figures the charts window draws: how crowded each specialty is, how the totals of its
// applications spread, the total of the last place within the plan, and where the user's own
// totals stand. Read from MA, MB and MC as they are; the window only draws them.
#include <cstdint>
#include <string>
#include <vector>

// The demand for one specialty.
struct TDemand {
    int32_t List = -1; // index into MC
    std::string Code;  // the list's Code, Windows-1251
    uint16_t Plan = 0;
    // Every application naming the list, whatever its priority or paper: the listing mode's
    // view of who competes for it.
    int64_t Apps = 0;
    // Entries within the plan that the lists hold now (after a placement, those it placed).
    int64_t Placed = 0;
    double Ratio = 0;  // Apps per place; 0 for a plan of 0
    double Filled = 0; // Placed per place; 0 for a plan of 0
};

// One row per list of MC, the most crowded first: by applications per place, compared exactly;
// equal demand keeps the order of MC.
std::vector<TDemand> DemandBySpec();

// Totals are counted in bins of this many points: bin From holds the totals From to From + 9.
inline constexpr int kTotalsBin = 10;

// The applications of one specialty whose totals fall into one bin, by benefit class.
struct TTotalsBin {
    int32_t From = 0;             // the lowest total of the bin, a multiple of kTotalsBin
    int64_t General = 0;          // no benefit, or "Преимущество"
    int64_t OutOfCompetition = 0; // "Вне конкурса"
    int64_t NoExams = 0;          // "Без экзаменов"
    int64_t Total() const { return General + OutOfCompetition + NoExams; }
};

// Every application naming list, in bins from that of the lowest total to that of the
// highest, without gaps (empty bins between are kept); no bin without applications.
struct TTotals {
    int32_t List = -1;
    int64_t Apps = 0;
    std::vector<TTotalsBin> Bins;
};
TTotals TotalsOf(int32_t list);

// The last place within the plan of list, as the lists stand now (sorted best first after a
// run). With places left over there is no such place: everyone who took part passes.
struct TPassing {
    bool Full = false;    // the list holds at least Plan entries and Plan > 0
    int32_t EdgeApp = -1; // the entry at position Plan (index into MB) when Full
    uint16_t SumBal = 0;  // its total: the least total that passed
    uint16_t ProfBal = 0; // its profile score
    uint32_t Vacant = 0;  // places left unfilled; 0 when Full
};
TPassing PassingOf(int32_t list);

// The user's applicant, the last one registered as kMyRegNom; -1 before his registration.
int32_t MyAbit();
// The user's applications (indices into MB, the trailing ones), in MB order: his priorities.
std::vector<int32_t> MyApps();
// The list of his first application that names one; -1 when he has none.
int32_t MyFirstList();
// His total in list; -1 when he has no application there.
int32_t MyTotal(int32_t list);
