#pragma once
// Why an application passes or fails after a run, by how much, and what total would make it
// pass. One computation serves abitron-cli's explain and the window's hints and chances.
//
// An application outside its list (a copy in a run of originals only, an applicant placed on
// another priority, one refused or displaced) is compared with the list's entries by its
// ranking key, as if it stood among them; entries with an equal key stay ahead of it, as a
// newcomer must rank strictly above an entry to take its place.
#include <cstdint>
#include <string>
#include <vector>

#include "data/model.h"
#include "konk/konk.h"
#include "konk/mode.h"

// The row rule of the user's priority rows after a run of any mode, on a sorted list: a list
// with plan 0 fails everyone; a list holding fewer entries than its plan (an empty one
// included) passes everyone; otherwise application app (index into MB) fails exactly when it
// ranks below the last entry within the plan.
bool RowPasses(int32_t app, const TMC& list);

// Whether a run of mode considers application app at all: every application that names a
// list in the listing; in placement those of priorities 1 to 5, in "Приказ о зачислении"
// only of applicants holding the original.
bool TakesPart(int32_t app, TMode mode);

// The first step of the ranking order at which two keys differ.
enum class TDecidedBy : uint8_t {
    None,       // nothing to compare with
    Benefit,    // benefit classes 2 and 3 ("Вне конкурса", "Без экзаменов")
    SumBal,     // the total
    Preference, // benefit 1 ("Преимущество") on equal totals
    ProfBal,    // the profile exam
    AttBal,     // the certificate average
    Prior,      // the priority
    Equal,      // equal on every step
};
// The step at which applications a and b (indices into MB) first differ.
TDecidedBy DecidedBy(int32_t a, int32_t b);
// "benefit", "sumbal", "preference", "profbal", "attbal", "prior", "equal"; "" for None.
const char* DecidedByName(TDecidedBy d);

// One application of the applicant after a run, with everything copied out of the arrays, so
// that the row stays valid when the run was made on a copy. Texts are Windows-1251.
struct TExplainRow {
    int32_t App = -1;  // index into MB
    int32_t Abit = -1; // index into MA
    int32_t List = -1; // index into MC; -1 when the application's Spec names no list
    std::string Code;  // the list's Code
    uint16_t Prior = 0;
    uint16_t SumBal = 0;
    bool TakesPart = false; // the run considers it (in "Приказ о зачислении" only originals)
    int64_t Position = 0; // 1-based position in the list; 0 when it is not in the list
    // Where it would stand: one behind the entries that rank strictly above it, ahead of
    // equal ones (Position may be further back among equals). Within the plan exactly when
    // the row passes a full list.
    int64_t Standing = 0;
    uint16_t Plan = 0;
    uint32_t Count = 0;
    bool Pass = false; // RowPasses
    // The last entry within the plan, when the list is full (Count >= Plan > 0).
    bool HasEdge = false;
    int32_t EdgeApp = -1;
    std::string EdgeRegNom;
    uint16_t EdgeSumBal = 0;
    uint16_t EdgeProfBal = 0;
    uint16_t EdgeLgota = 0;
    int32_t Margin = 0; // SumBal - EdgeSumBal, with an edge entry
    TDecidedBy Decided = TDecidedBy::None;
    // For a failing row: the least total above SumBal, up to MaxSumBal, at which the row
    // passes after the mode is run again with every other value unchanged; -1 when none does
    // (or the row passes).
    int32_t NeededSumBal = -1;
    // Where NeededSumBal passes only by a key equal to the deciding entry's and the totals
    // after it fail again: the last of those (the row passes from NeededSumBal, not from
    // NeededSumBal + 1 to FailsAgainTo); -1 otherwise.
    int32_t FailsAgainTo = -1;
    uint16_t MaxSumBal = 0; // the most this specialty's exams can give
};

// The highest total of each list's specialty: 100 per exam of its exam list, in the order of
// MC, for lists created from the catalogue (CreateLists). Empty when MC is not the
// catalogue's lists.
std::vector<uint16_t> CatalogueMaxSumBal();

// The rows of every application of applicant abit, in MB order, for the run of mode that MA,
// MB and MC hold now (run it with ApplyMode first). maxSumBal gives each list's highest total
// by index into MC; a list beyond its end gets 0, so no total can help there. The search for
// NeededSumBal runs the mode again on the arrays and puts back the lists, places and totals
// of the run it started from.
std::vector<TExplainRow> ExplainAfterRun(int32_t abit, TMode mode,
                                         const std::vector<uint16_t>& maxSumBal);

// ApplyMode, then ExplainAfterRun for each of abits, in their order, with one run of the mode
// for all: the arrays are left as the run of mode leaves them, except that without sortAll
// the listing fills and sorts only the lists these applicants apply to.
std::vector<std::vector<TExplainRow>> ExplainApplicants(const std::vector<int32_t>& abits,
                                                        TMode mode,
                                                        const std::vector<uint16_t>& maxSumBal,
                                                        bool sortAll = true);

// ExplainApplicants for one applicant.
std::vector<TExplainRow> ExplainApplicant(int32_t abit, TMode mode,
                                          const std::vector<uint16_t>& maxSumBal);

// The same rows computed on a copy of MA, MB, MC and the run flags: the arrays and flags are
// exactly as they were afterwards, whatever run they hold.
std::vector<TExplainRow> ExplainApplicantOnCopy(int32_t abit, TMode mode,
                                                const std::vector<uint16_t>& maxSumBal);

// The search behind NeededSumBal, on its own: the least total above MB[app].SumBal, up to
// maxSum, at which app's row passes after a fresh run of mode; -1 when none does. MA, MB, MC
// are put back as they were on entry except that the lists and places are those of a run of
// mode at the present totals.
// failsAgainTo as TExplainRow::FailsAgainTo, when given.
int32_t NeededSumBal(int32_t app, TMode mode, uint16_t maxSum, int32_t* failsAgainTo = nullptr);
// The same by trying every total in turn: slow, for comparison.
int32_t NeededSumBalByScan(int32_t app, TMode mode, uint16_t maxSum);
