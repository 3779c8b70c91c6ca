// The least total at which a failing row passes.
//
// Why a search over a few runs finds it. Raise the total of one application i of list s and
// run the mode again. Split the row's pass into "strict" (the list is not full, i stands in it
// within the plan, or i ranks strictly above the deciding entry) and "tie" (i's key equals
// the deciding entry's, which the row rule also lets pass). The strict part only improves as
// the total rises:
// - Listing: the lists hold every application whatever the totals; a higher total only moves
//   i up among entries that stay the same. (So the listing is not even run again: its
//   entries are counted against i's new key.)
// - Placement, i never tried by the run (a copy in a run of originals only, a priority no pass
//   reaches, an applicant who stays placed before i's turn comes): the run never reads i's key,
//   so every total gives the same lists, and a higher key only clears more of them.
// - Placement, i tried: up to the moment i is first tried the runs are identical, since
//   nothing before reads its key. A full list never empties and its lowest key only rises, so
//   an application it refuses once, or displaces, never stands in it again and ends at or below
//   its lowest entry: no strict pass. If i stays in s to the end at some total, then at any
//   higher total it enters s at the same moment, displacing the same entry (the lowest does not
//   depend on i), and every later newcomer meets the same outcome: one that did not displace i
//   as the lowest entry does not outrank the entry that is lowest when i ranks higher either,
//   and one that displaced another entry displaces the same one. So i stays in s.
// Whether i is tried at all does not depend on its total either (the runs agree until then).
// The tie part does not follow this order: at a total where i merely equals the lowest entry
// it passes while outside the list, yet one point more may let it in, push that entry into a
// chain of displacements that ends with a stronger entry taking i's place. So the strict
// boundary is found by galloping and bisection, and the totals below it at which some other
// application of s has exactly i's key are tried one by one; these are few.
#include "konk/explain_search.h"

#include <algorithm>
#include <array>

#include "data/model.h"
#include "konk/explain.h"
#include "konk/konk.h"
#include "konk/mode.h"
#include "konk/passing_edge.h"

namespace {

// The fill of a run without the sort: the sort only orders the entries, and the outcome below
// does not depend on their order.
void Fill(TMode mode) {
    FillMode(mode);
}

// The ranking key without the total: what another application must share with i to tie it at
// some total.
std::array<uint32_t, 5> Rest(int32_t i) {
    const TMB& b = MB[i];
    const TMA& a = MA[b.Abit];
    return {a.Lgota >= 2 ? a.Lgota : 0u, a.Lgota == 1 ? 1u : 0u, b.ProfBal, a.AttBal, b.Prior};
}

bool Valid(int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < MB.size() && MB[i].Abit >= 0 &&
           static_cast<size_t>(MB[i].Abit) < MA.size();
}

} // namespace

TNeededSearch::TNeededSearch(TMode mode) : Mode_(mode) {
    Count_.reserve(MC.size());
    Items_.reserve(MC.size());
    for (const TMC& l : MC) {
        Count_.push_back(l.Count);
        Items_.push_back(l.Items);
    }
    Place_.reserve(MA.size());
    for (const TMA& a : MA)
        Place_.push_back(a.Place);
}

void TNeededSearch::PutBack() {
    for (size_t k = 0; k < MC.size(); ++k) {
        MC[k].Count = Count_[k];
        MC[k].Items = Items_[k];
    }
    for (size_t a = 0; a < MA.size(); ++a)
        MA[a].Place = Place_[a];
}

TNeededSearch::TOutcome TNeededSearch::At(int32_t app, uint16_t total, bool rerun) {
    MB[app].SumBal = total;
    if (rerun && Mode_ != TMode::Konk)
        Fill(Mode_);
    const TMC& l = MC[MB[app].Spec];
    TOutcome o;
    if (l.Plan == 0)
        return o;
    const uint32_t n = l.InUse();
    if (n < l.Plan) {
        o.Strict = true;
        return o;
    }
    // Count the entries other than app that rank strictly above it and those at least equal
    // to it. In the listing app is within the plan, after any sort, when fewer than Plan
    // others are at least equal; in a placement list (Plan entries at most) that means app
    // stands in it or ranks strictly above its lowest entry. Fewer than Plan strictly above
    // is the row rule's pass.
    const TRankKey key = RankKey(app);
    uint32_t above = 0, atLeast = 0;
    for (uint32_t j = 0; j < n; ++j) {
        const int32_t e = l.Items[j];
        if (e == app || !Valid(e))
            continue;
        const TRankKey k = RankKey(e);
        above += k > key;
        atLeast += k >= key;
    }
    o.Strict = atLeast < l.Plan;
    o.Tie = !o.Strict && above < l.Plan;
    return o;
}

int32_t TNeededSearch::Find(int32_t app, uint16_t maxSum, bool takesPart, int32_t* failsAgainTo) {
    if (failsAgainTo)
        *failsAgainTo = -1;
    const uint16_t present = MB[app].SumBal;
    const int32_t s = MB[app].Spec;
    if (present >= maxSum || s < 0 || static_cast<size_t>(s) >= MC.size() || MC[s].Plan == 0)
        return -1;

    // A first guess from the run at hand: one point above the deciding entry's total, or that
    // total itself when the rest of the key already ranks above it. The boundary rarely moves
    // far from it.
    int32_t guess = present + 1;
    const TMC& l0 = MC[s];
    if (const TPlanEdge edge = PlanEdge(l0); edge.Full && edge.App >= 0) {
        const int32_t e = edge.App;
        const std::array<uint32_t, 5> mine = Rest(app), theirs = Rest(e);
        if (mine[0] != theirs[0])
            guess = mine[0] < theirs[0] ? maxSum : present + 1; // the total cannot decide
        else
            guess = MB[e].SumBal + (mine > theirs ? 0 : 1);
    }
    guess = std::clamp<int32_t>(guess, present + 1, maxSum);

    // The strict boundary: lo never passes strictly, hi does (maxSum + 1: no total does).
    int32_t lo = present, hi = maxSum + 1;
    if (At(app, static_cast<uint16_t>(guess), takesPart).Strict) {
        hi = guess;
        for (int32_t step = 1; hi - step > lo; step *= 2) {
            const int32_t v = hi - step;
            if (!At(app, static_cast<uint16_t>(v), takesPart).Strict) {
                lo = v;
                break;
            }
            hi = v;
        }
    } else {
        lo = guess;
        for (int32_t step = 1; lo < maxSum; step *= 2) {
            const int32_t v = std::min<int32_t>(lo + step, maxSum);
            if (At(app, static_cast<uint16_t>(v), takesPart).Strict) {
                hi = v;
                break;
            }
            lo = v;
        }
    }
    while (hi <= maxSum && hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (At(app, static_cast<uint16_t>(mid), takesPart).Strict)
            hi = mid;
        else
            lo = mid;
    }

    // Totals below it at which another application that may stand in the list shares app's
    // whole key.
    std::vector<int32_t> ties;
    const std::array<uint32_t, 5> mine = Rest(app);
    for (size_t i = 0; i < MB.size(); ++i) {
        const int32_t e = static_cast<int32_t>(i);
        if (e != app && MB[i].Spec == s && MB[i].SumBal > present && MB[i].SumBal < hi &&
            Valid(e) && Rest(e) == mine && TakesPart(e, Mode_))
            ties.push_back(MB[i].SumBal);
    }
    std::sort(ties.begin(), ties.end());
    ties.erase(std::unique(ties.begin(), ties.end()), ties.end());
    int32_t found = hi <= maxSum ? hi : -1;
    size_t k = 0;
    for (; k < ties.size(); ++k)
        if (At(app, static_cast<uint16_t>(ties[k]), takesPart).Pass()) {
            found = ties[k];
            break;
        }
    // A pass by a tie below the strict boundary: the totals after it fail up to the next tie
    // that passes, or up to the boundary (the totals between ties pass neither way).
    if (failsAgainTo && k < ties.size()) {
        int32_t next = hi;
        for (++k; k < ties.size(); ++k)
            if (At(app, static_cast<uint16_t>(ties[k]), takesPart).Pass()) {
                next = ties[k];
                break;
            }
        if (next - 1 > found)
            *failsAgainTo = std::min<int32_t>(next - 1, maxSum);
    }

    MB[app].SumBal = present;
    PutBack();
    return found;
}

int32_t NeededSumBal(int32_t app, TMode mode, uint16_t maxSum, int32_t* failsAgainTo) {
    if (failsAgainTo)
        *failsAgainTo = -1;
    ApplyMode(mode);
    const int32_t s = MB[app].Spec;
    if (s < 0 || static_cast<size_t>(s) >= MC.size() || RowPasses(app, MC[s]))
        return -1;
    return TNeededSearch(mode).Find(app, maxSum, TakesPart(app, mode), failsAgainTo);
}

int32_t NeededSumBalByScan(int32_t app, TMode mode, uint16_t maxSum) {
    const uint16_t present = MB[app].SumBal;
    int32_t found = -1;
    ApplyMode(mode);
    const int32_t s = MB[app].Spec;
    if (s >= 0 && static_cast<size_t>(s) < MC.size() && !RowPasses(app, MC[s]))
        for (int32_t v = present + 1; v <= maxSum && found < 0; ++v) {
            MB[app].SumBal = static_cast<uint16_t>(v);
            ApplyMode(mode);
            if (RowPasses(app, MC[s]))
                found = v;
        }
    MB[app].SumBal = present;
    ApplyMode(mode);
    return found;
}
