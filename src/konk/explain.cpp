// The rows of one applicant after a run: place, verdict, the entry that decides it and the
// step of the ranking order that does.
#include "konk/explain.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "conf/names.h"
#include "conf/store.h"
#include "conf/walk.h"
#include "data/lists.h"
#include "konk/explain_search.h"
#include "konk/passing_edge.h"
#include "par/parallel.h"
#include "par/threads.h"

namespace {

bool ValidApp(int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < MB.size() && MB[i].Abit >= 0 &&
           static_cast<size_t>(MB[i].Abit) < MA.size();
}

// The six steps of the ranking order as values, larger ranking above, in the order they are
// tried.
std::array<uint32_t, 6> Steps(int32_t i) {
    const TMB& b = MB[i];
    const TMA& a = MA[b.Abit];
    return {a.Lgota >= 2 ? a.Lgota : 0u,
            b.SumBal,
            a.Lgota == 1 ? 1u : 0u,
            b.ProfBal,
            a.AttBal,
            b.Prior};
}

// The entries that rank strictly above key in a list sorted best first with valid entries
// only: those before the first not above it.
int64_t AboveInSorted(const TMC& l, TRankKey key) {
    const auto first = std::partition_point(l.Items.begin(), l.Items.begin() + l.InUse(),
                                            [&](int32_t e) { return key < RankKey(e); });
    return first - l.Items.begin();
}

// sorted: the lists are sorted best first (the listing's after its run).
TExplainRow Row(int32_t i, TMode mode, const std::vector<uint16_t>& maxSumBal, bool sorted) {
    const TMB& b = MB[i];
    TExplainRow r;
    r.App = i;
    r.Abit = b.Abit;
    r.Prior = b.Prior;
    r.SumBal = b.SumBal;
    r.TakesPart = TakesPart(i, mode);
    if (b.Spec < 0 || static_cast<size_t>(b.Spec) >= MC.size())
        return r;
    const TMC& l = MC[b.Spec];
    r.List = b.Spec;
    r.Code = l.Code;
    r.Plan = l.Plan;
    r.MaxSumBal = static_cast<size_t>(b.Spec) < maxSumBal.size() ? maxSumBal[b.Spec] : 0;
    const uint32_t n = l.InUse();
    r.Count = n;
    int64_t above = 0;
    const TRankKey key = RankKey(i);
    if (sorted && n >= 2) {
        // A sorted list holds only entries that index an applicant (its sort reads their
        // keys): the ones above come first, and only the position is looked for.
        const auto at = std::find(l.Items.begin(), l.Items.begin() + n, i);
        if (at != l.Items.begin() + n)
            r.Position = at - l.Items.begin() + 1;
        above = AboveInSorted(l, key);
    } else {
        for (uint32_t j = 0; j < n; ++j) {
            const int32_t e = l.Items[j];
            if (e == i)
                r.Position = j + 1;
            else if (ValidApp(e) && key < RankKeyOf(MB[e], MA[MB[e].Abit]))
                ++above;
        }
    }
    r.Standing = above + 1;
    r.Pass = RowPasses(i, l);
    if (const TPlanEdge edge = PlanEdge(l); edge.Full && edge.App >= 0) {
        const int32_t e = edge.App;
        const TMA& ea = MA[MB[e].Abit];
        r.HasEdge = true;
        r.EdgeApp = e;
        r.EdgeRegNom = ea.RegNom;
        r.EdgeSumBal = MB[e].SumBal;
        r.EdgeProfBal = MB[e].ProfBal;
        r.EdgeLgota = ea.Lgota;
        r.Margin = static_cast<int32_t>(b.SumBal) - static_cast<int32_t>(MB[e].SumBal);
        r.Decided = DecidedBy(i, e);
    }
    return r;
}

// Everything a run and the search may change, and the flags.
struct TState {
    std::vector<TMA> A;
    std::vector<TMB> B;
    std::vector<TMC> C;
    bool Orig = false;
    bool All = false;

    static TState Take() { return {MA, MB, MC, OnlyOrig, AllApps}; }
    void PutBack() {
        MA = std::move(A);
        MB = std::move(B);
        MC = std::move(C);
        OnlyOrig = Orig;
        AllApps = All;
    }
};

} // namespace

bool TakesPart(int32_t app, TMode mode) {
    if (!ValidApp(app))
        return false;
    const TMB& b = MB[app];
    if (b.Spec < 0 || static_cast<size_t>(b.Spec) >= MC.size())
        return false;
    if (mode == TMode::Konk)
        return true;
    // Placement tries priorities 1 to 5 only.
    if (b.Prior < 1 || b.Prior > 5)
        return false;
    return mode == TMode::PrikazKop || MA[b.Abit].Orig == 1;
}

bool RowPasses(int32_t app, const TMC& list) {
    if (list.Plan == 0)
        return false;
    const TPlanEdge edge = PlanEdge(list);
    if (!edge.Full)
        return true;
    return edge.App < 0 || !RanksBelow(app, edge.App);
}

TDecidedBy DecidedBy(int32_t a, int32_t b) {
    const std::array<uint32_t, 6> x = Steps(a), y = Steps(b);
    static constexpr TDecidedBy kStep[] = {TDecidedBy::Benefit,    TDecidedBy::SumBal,
                                           TDecidedBy::Preference, TDecidedBy::ProfBal,
                                           TDecidedBy::AttBal,     TDecidedBy::Prior};
    for (size_t s = 0; s < x.size(); ++s)
        if (x[s] != y[s])
            return kStep[s];
    return TDecidedBy::Equal;
}

const char* DecidedByName(TDecidedBy d) {
    switch (d) {
    case TDecidedBy::None:
        return "";
    case TDecidedBy::Benefit:
        return "benefit";
    case TDecidedBy::SumBal:
        return "sumbal";
    case TDecidedBy::Preference:
        return "preference";
    case TDecidedBy::ProfBal:
        return "profbal";
    case TDecidedBy::AttBal:
        return "attbal";
    case TDecidedBy::Prior:
        return "prior";
    case TDecidedBy::Equal:
        return "equal";
    }
    return "";
}

std::vector<uint16_t> CatalogueMaxSumBal() {
    const std::vector<std::string> items = ChainItems();
    if (items.size() != MC.size() || !ConfTree)
        return {};
    // An item's exam list is found under its group; the cursor lands on the first group.
    // The exam list is reached through the item's link to its exam set.
    const TWalkGuard guard(1);
    const std::string& path = CatalogueNames().SpecialtiesPath;
    const TConfNode* first = FindPath(path);
    std::vector<uint16_t> max(items.size(), 0);
    for (size_t k = 0; k < items.size(); ++k) {
        for (const TConfNode* g = first; g && !max[k]; g = g->Next) {
            const std::string list = FirstValue(path + Sep + g->Text + Sep + items[k]);
            if (!list.empty())
                max[k] =
                    static_cast<uint16_t>(100 * (1 + std::count(list.begin(), list.end(), '+')));
        }
    }
    return max;
}

namespace {

constexpr size_t kSharedCheckpoints = 32;

// Every row's search needs a run of the mode again only for applications of failing rows.
bool NeedsSearch(const TExplainRow& r) {
    return !r.Pass && r.List >= 0 && r.Plan > 0 && r.SumBal < r.MaxSumBal;
}

// Entries of a list that give a thread its worthwhile share of counting.
constexpr size_t kEntriesPerThread = size_t{1} << 16;

// The entries in use of the lists of rows, counted as often as the rows read them.
size_t EntriesOf(const std::vector<TExplainRow>& rows) {
    size_t n = 0;
    for (const TExplainRow& r : rows)
        if (r.List >= 0)
            n += MC[r.List].InUse();
    return n;
}

// sorted: the lists were sorted best first just now, at the totals MB holds.
std::vector<TExplainRow> RowsOf(int32_t abit, TMode mode, const std::vector<uint16_t>& maxSumBal,
                                bool sorted) {
    std::vector<TExplainRow> rows;
    for (size_t i = 0; i < MB.size(); ++i)
        if (MB[i].Abit == abit && ValidApp(static_cast<int32_t>(i))) {
            rows.emplace_back();
            rows.back().App = static_cast<int32_t>(i);
            if (MB[i].Spec >= 0 && static_cast<size_t>(MB[i].Spec) < MC.size())
                rows.back().List = MB[i].Spec;
        }
    // Each row reads the arrays only: a listing's long lists are counted side by side.
    par::ParallelFor(rows.size(), par::ThreadsFor(EntriesOf(rows), kEntriesPerThread),
                     [&](size_t k) { rows[k] = Row(rows[k].App, mode, maxSumBal, sorted); });
    return rows;
}

void Search(std::vector<TExplainRow>& rows, TNeededSearch& needed) {
    for (TExplainRow& r : rows)
        if (!r.Pass && r.List >= 0)
            r.NeededSumBal = needed.Find(r.App, r.MaxSumBal, r.TakesPart, &r.FailsAgainTo);
}

// The listing's searches only read the arrays (its lists do not depend on any total), so each
// row's runs on a thread of its own.
void SearchListing(std::vector<TExplainRow>& rows, TMode mode, bool sorted) {
    par::ParallelFor(
        rows.size(), par::ThreadsFor(EntriesOf(rows), kEntriesPerThread), [&](size_t k) {
            TExplainRow& r = rows[k];
            if (NeedsSearch(r)) {
                TNeededSearch needed(mode);
                if (sorted)
                    needed.SortedBestFirst();
                r.NeededSumBal = needed.Find(r.App, r.MaxSumBal, r.TakesPart, &r.FailsAgainTo);
            }
        });
}

// SortListFast for the lists marked in wanted, the longest first, side by side.
void SortSome(const std::vector<char>& wanted) {
    std::vector<size_t> lists;
    size_t total = 0;
    for (size_t k = 0; k < MC.size(); ++k)
        if (wanted[k]) {
            lists.push_back(k);
            total += MC[k].InUse();
        }
    std::stable_sort(lists.begin(), lists.end(),
                     [](size_t x, size_t y) { return MC[x].InUse() > MC[y].InUse(); });
    par::ParallelFor(lists.size(), par::ThreadsFor(total, size_t{1} << 17),
                     [&](size_t j) { SortListFast(static_cast<int>(lists[j])); });
}

// ExplainAfterRun; sorted: the listing's lists were sorted here just now, so that the rows
// may read them off their fronts (a window's lists may stand from a run before an edit).
std::vector<TExplainRow> AfterRun(int32_t abit, TMode mode, const std::vector<uint16_t>& maxSumBal,
                                  bool sorted) {
    sorted = sorted && !ModeFlags(mode).Placement;
    std::vector<TExplainRow> rows = RowsOf(abit, mode, maxSumBal, sorted);
    std::vector<int32_t> watch;
    for (const TExplainRow& r : rows)
        if (NeedsSearch(r))
            watch.push_back(r.App);
    if (watch.empty())
        return rows;
    if (!ModeFlags(mode).Placement) {
        SearchListing(rows, mode, sorted);
        return rows;
    }
    TNeededSearch needed(mode, nullptr, watch);
    Search(rows, needed);
    return rows;
}

} // namespace

std::vector<TExplainRow> ExplainAfterRun(int32_t abit, TMode mode,
                                         const std::vector<uint16_t>& maxSumBal) {
    return AfterRun(abit, mode, maxSumBal, false);
}

std::vector<std::vector<TExplainRow>> ExplainApplicants(const std::vector<int32_t>& abits,
                                                        TMode mode,
                                                        const std::vector<uint16_t>& maxSumBal,
                                                        bool sortAll) {
    std::vector<std::vector<TExplainRow>> all;
    const TModeFlags flags = ModeFlags(mode);
    std::vector<char> chosen(MA.size(), 0);
    for (int32_t abit : abits)
        if (abit >= 0 && static_cast<size_t>(abit) < MA.size())
            chosen[abit] = 1;
    const auto isChosen = [&](int32_t abit) {
        return abit >= 0 && static_cast<size_t>(abit) < MA.size() && chosen[abit];
    };
    std::vector<int32_t> watch;
    if (flags.Placement)
        for (size_t i = 0; i < MB.size(); ++i)
            if (isChosen(MB[i].Abit) && TakesPart(static_cast<int32_t>(i), mode))
                watch.push_back(static_cast<int32_t>(i));
    // A checkpoint holds about a byte per application: for many applications at once each
    // applicant's search keeps its own.
    if (!flags.Placement && !sortAll) {
        // The rows read their own lists only.
        OnlyOrig = flags.OnlyOrig;
        AllApps = flags.AllApps;
        ResetLists();
        std::vector<char> theirs(MC.size(), 0);
        for (const TMB& b : MB)
            if (b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size() && isChosen(b.Abit))
                theirs[b.Spec] = 1;
        ListSome(theirs);
        SortSome(theirs);
    } else if (!flags.Placement || watch.size() > kSharedCheckpoints) {
        ApplyMode(mode);
    }
    if (!flags.Placement || watch.size() > kSharedCheckpoints) {
        for (int32_t abit : abits)
            all.push_back(AfterRun(abit, mode, maxSumBal, true));
        return all;
    }
    // The placement is run once, keeping a checkpoint at the first trial of every
    // application of theirs, which each search then runs again from.
    OnlyOrig = flags.OnlyOrig;
    AllApps = flags.AllApps;
    // The searches run again at totals up to each list's highest only.
    std::vector<TRankKey> ceilings;
    for (int32_t i : watch) {
        TMB b = MB[i];
        b.SumBal = static_cast<size_t>(b.Spec) < maxSumBal.size() ? maxSumBal[b.Spec] : 0;
        ceilings.push_back(RankKeyOf(b, MA[b.Abit]));
    }
    auto probe = std::make_unique<TPlaceProbe>(watch, &ceilings);
    SortAllFast();
    TNeededSearch needed(mode, std::move(probe), watch);
    for (int32_t abit : abits) {
        all.push_back(RowsOf(abit, mode, maxSumBal, false));
        Search(all.back(), needed);
    }
    return all;
}

std::vector<TExplainRow> ExplainApplicant(int32_t abit, TMode mode,
                                          const std::vector<uint16_t>& maxSumBal) {
    std::vector<std::vector<TExplainRow>> all = ExplainApplicants({abit}, mode, maxSumBal);
    return all.empty() ? std::vector<TExplainRow>{} : std::move(all.front());
}

std::vector<TExplainRow> ExplainApplicantOnCopy(int32_t abit, TMode mode,
                                                const std::vector<uint16_t>& maxSumBal) {
    TState saved = TState::Take();
    // The arrays are put back after: the listing fills and sorts only the applicant's lists.
    std::vector<std::vector<TExplainRow>> all = ExplainApplicants({abit}, mode, maxSumBal, false);
    saved.PutBack();
    return all.empty() ? std::vector<TExplainRow>{} : std::move(all.front());
}
