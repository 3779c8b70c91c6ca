// The demand of each specialty, the totals in bins, the last place within the plan, and the
// user's own applications.
#include "konk/figures.h"

#include "data/model.h"
#include "konk/passing_edge.h"

#include <algorithm>

namespace {

bool ValidList(int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < MC.size();
}

// The order of the tests matters: i must index MB before its Abit is read, and Abit must index MA
// before TotalsOf reads the benefit class through it.
bool ValidApp(int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < MB.size() && MB[i].Abit >= 0 &&
           static_cast<size_t>(MB[i].Abit) < MA.size();
}

} // namespace

std::vector<TDemand> DemandBySpec() {
    std::vector<TDemand> rows(MC.size());
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& l = MC[k];
        TDemand& d = rows[k];
        d.List = static_cast<int32_t>(k);
        d.Code = l.Code;
        d.Plan = l.Plan;
        // After a listing a list can hold more entries than Plan, so the count is capped: 30
        // entries on a plan of 25 give 25, and Filled never exceeds 1.
        d.Placed = std::min<int64_t>(l.InUse(), l.Plan);
    }
    // The rows still stand in the order of MC here, so Spec indexes them directly; the sort has to
    // come after this.
    for (const TMB& b : MB)
        if (ValidList(b.Spec))
            ++rows[b.Spec].Apps;
    for (TDemand& d : rows) {
        if (d.Plan == 0)
            continue;
        d.Ratio = static_cast<double>(d.Apps) / d.Plan;
        d.Filled = static_cast<double>(d.Placed) / d.Plan;
    }
    // a.Apps / a.Plan > b.Apps / b.Plan without rounding; a plan of 0 counts as no demand.
    const auto more = [](const TDemand& a, const TDemand& b) {
        // Cross-multiplied in 64 bits: 7 applications for 3 places against 9 for 4 compares 28
        // with 27, so the first row goes ahead.
        const int64_t an = a.Plan ? a.Apps : 0, ad = a.Plan ? a.Plan : 1;
        const int64_t bn = b.Plan ? b.Apps : 0, bd = b.Plan ? b.Plan : 1;
        return an * bd > bn * ad;
    };
    std::stable_sort(rows.begin(), rows.end(), more);
    return rows;
}

// Two passes over MB: the first finds the range of bins, the second counts into them. Both must
// skip the same applications, or the second could index outside Bins.
TTotals TotalsOf(int32_t list) {
    TTotals t;
    t.List = list;
    if (!ValidList(list))
        return t;
    int32_t lo = 0, hi = -1;
    for (size_t i = 0; i < MB.size(); ++i) {
        if (MB[i].Spec != list || !ValidApp(static_cast<int32_t>(i)))
            continue;
        const int32_t bin = MB[i].SumBal / kTotalsBin;
        if (t.Apps == 0 || bin < lo)
            lo = bin;
        if (t.Apps == 0 || bin > hi)
            hi = bin;
        ++t.Apps;
    }
    if (t.Apps == 0)
        return t;
    // Totals from 187 to 214 give lo 18 and hi 21, hence four bins starting at 180, 190, 200 and
    // 210; a total of 205 then goes to index 20 - 18 = 2.
    t.Bins.resize(static_cast<size_t>(hi - lo + 1));
    for (size_t n = 0; n < t.Bins.size(); ++n)
        t.Bins[n].From = (lo + static_cast<int32_t>(n)) * kTotalsBin;
    for (size_t i = 0; i < MB.size(); ++i) {
        if (MB[i].Spec != list || !ValidApp(static_cast<int32_t>(i)))
            continue;
        TTotalsBin& bin = t.Bins[static_cast<size_t>(MB[i].SumBal / kTotalsBin - lo)];
        switch (MA[MB[i].Abit].Lgota) {
        case 2:
            ++bin.OutOfCompetition;
            break;
        case 3:
            ++bin.NoExams;
            break;
        // Every other class lands here, so the bins together add up to Apps.
        default:
            ++bin.General;
            break;
        }
    }
    return t;
}

TPassing PassingOf(int32_t list) {
    TPassing p;
    if (!ValidList(list))
        return p;
    const TMC& l = MC[list];
    const uint32_t n = l.InUse();
    if (const TPlanEdge edge = PlanEdge(l); edge.Full && edge.App >= 0) {
        p.Full = true;
        p.EdgeApp = edge.App;
        p.SumBal = MB[p.EdgeApp].SumBal;
        p.ProfBal = MB[p.EdgeApp].ProfBal;
    } else if (n < l.Plan) {
        // The subtraction is unsigned and relies on the test above: 22 entries on a plan of 25
        // leave 3 vacant.
        p.Vacant = l.Plan - n;
    }
    return p;
}

int32_t MyAbit() {
    if (MA.empty() || MA.back().RegNom != kMyRegNom)
        return -1;
    return static_cast<int32_t>(MA.size() - 1);
}

std::vector<int32_t> MyApps() {
    std::vector<int32_t> mine;
    const int32_t me = MyAbit();
    if (me < 0)
        return mine;
    // Walks back from the end of MB and stops at the first application of someone else, so his
    // applications must stand together at the end.
    for (size_t n = MB.size(); n > 0 && MB[n - 1].Abit == me; --n)
        mine.push_back(static_cast<int32_t>(n - 1));
    std::reverse(mine.begin(), mine.end());
    return mine;
}

int32_t MyFirstList() {
    for (int32_t i : MyApps())
        if (ValidList(MB[i].Spec))
            return MB[i].Spec;
    return -1;
}

int32_t MyTotal(int32_t list) {
    // Without this check a list of -1 could match an application whose Spec is -1.
    if (!ValidList(list))
        return -1;
    for (int32_t i : MyApps())
        if (MB[i].Spec == list)
            return MB[i].SumBal;
    return -1;
}
