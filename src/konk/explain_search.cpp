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
// boundary is found first, and the totals below it at which some other application of s has
// exactly i's key are tried one by one; these are few.
//
// How the placement finds the strict boundary without a run per total. Let m0 be the lowest
// entry of s when i is first tried (the same at every total). At a key K no above m0 (s full),
// i is refused and the run is the one at hand. Above it, i enters s at that moment, displacing
// the same entry, and the run goes on exactly as the run in which i ranks above everyone in s
// ("pinned") until a newcomer x meets i as the lowest entry of s and outranks it: i is then
// out for good. In the pinned run i is never the lowest (unless alone), so the lowest entry
// but i, o, is what each newcomer meets. At key K, i is the lowest at that trial when (K, i's
// slot) is below (key of o, o's slot) (or i is alone), and it is put out when moreover x's key
// is above K. So one pinned run, made again from the moment i is first tried, gives the trials
// of s after it; K passes strictly exactly when it is above m0 and no trial puts it out, and
// the least such total is found by bisection over them (each trial puts out the keys below a
// bound, so the totals that pass are those from some total up). The pinned run may stop at the
// first trial that puts out the highest key asked about: every lower key is put out by then
// too, so no total passes strictly, and each tie's first trial to put it out is among those
// seen. Only a tie then needs a run of its own, again from that moment.
#include "konk/explain_search.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "data/model.h"
#include "konk/explain.h"
#include "konk/konk.h"
#include "konk/mode.h"
#include "par/parallel.h"
#include "par/threads.h"

namespace {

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

// Application i's key at another total. MB is only read: searches on lists that do not depend
// on the total may run side by side.
TRankKey KeyAt(int32_t i, uint16_t total) {
    TMB b = MB[i];
    b.SumBal = total;
    return RankKeyOf(b, MA[b.Abit]);
}

} // namespace

TNeededSearch::TNeededSearch(TMode mode, std::unique_ptr<TPlaceProbe> probe,
                             std::vector<int32_t> watched)
    : Mode_(mode), Probe_(std::move(probe)), Watched_(std::move(watched)) {
    // The listing is never run again, so only a placement's lists are kept.
    if (!ModeFlags(mode).Placement)
        return;
    Count_.reserve(MC.size());
    Items_.reserve(MC.size());
    for (const TMC& l : MC) {
        Count_.push_back(l.Count);
        Items_.push_back(l.Items);
    }
}

TNeededSearch::~TNeededSearch() = default;

void TNeededSearch::PutBack() {
    if (!Changed_)
        return;
    if (Probe_)
        Probe_->PutBack();
    for (size_t k = 0; k < MC.size(); ++k) {
        MC[k].Count = Count_[k];
        MC[k].Items = Items_[k];
    }
    Changed_ = false;
}

TPlaceProbe& TNeededSearch::Probe(int32_t app, bool run) {
    const bool watched = std::find(Watched_.begin(), Watched_.end(), app) != Watched_.end();
    if (!Probe_ || !watched || (run && !Probe_->Resumable(app))) {
        if (!watched)
            Watched_.push_back(app);
        Probe_ = std::make_unique<TPlaceProbe>(Watched_);
        Changed_ = true; // the lists in fill order
    }
    return *Probe_;
}

const std::vector<int32_t>& TNeededSearch::Alike(int32_t app) {
    if (const auto it = Alike_.find(app); it != Alike_.end())
        return it->second;
    // One walk over MB for every application watched whose are not yet known: the searches to
    // come ask about them.
    std::vector<int32_t> asked{app};
    for (const int32_t w : Watched_)
        if (w != app && Valid(w) && !Alike_.count(w))
            asked.push_back(w);
    std::vector<std::vector<int32_t>> byList(MC.size());
    for (size_t j = 0; j < asked.size(); ++j)
        if (const int32_t k = MB[asked[j]].Spec; k >= 0 && static_cast<size_t>(k) < MC.size())
            byList[k].push_back(static_cast<int32_t>(j));
    constexpr size_t kChunk = size_t{1} << 18;
    const size_t chunks = (MB.size() + kChunk - 1) / kChunk;
    std::vector<std::vector<std::vector<int32_t>>> found(
        chunks, std::vector<std::vector<int32_t>>(asked.size()));
    par::ParallelFor(chunks, par::ThreadsFor(MB.size(), kChunk), [&](size_t c) {
        const size_t end = std::min(MB.size(), (c + 1) * kChunk);
        for (size_t i = c * kChunk; i < end; ++i) {
            const TMB& b = MB[i];
            if (b.Spec < 0 || static_cast<size_t>(b.Spec) >= MC.size())
                continue;
            for (const int32_t j : byList[b.Spec]) {
                const TMB& x = MB[asked[j]];
                if (b.ProfBal == x.ProfBal && b.Prior == x.Prior)
                    found[c][j].push_back(static_cast<int32_t>(i));
            }
        }
    });
    for (size_t j = 0; j < asked.size(); ++j) {
        std::vector<int32_t>& all = Alike_[asked[j]];
        for (size_t c = 0; c < chunks; ++c)
            all.insert(all.end(), found[c][j].begin(), found[c][j].end());
    }
    return Alike_[app];
}

TNeededSearch::TOutcome TNeededSearch::At(int32_t app, uint16_t total) {
    MB[app].SumBal = total;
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

std::optional<TRankKey> TNeededSearch::Bar(int32_t app) const {
    const TMC& l = MC[MB[app].Spec];
    const uint32_t n = l.InUse();
    if (Sorted_ && n >= 2) {
        uint32_t seen = 0;
        for (uint32_t j = 0; j < n; ++j)
            if (l.Items[j] != app && ++seen == l.Plan)
                return RankKey(l.Items[j]);
        return std::nullopt;
    }
    std::vector<TRankKey> keys;
    keys.reserve(n);
    for (uint32_t j = 0; j < n; ++j) {
        const int32_t e = l.Items[j];
        if (e != app && Valid(e))
            keys.push_back(RankKeyOf(MB[e], MA[MB[e].Abit]));
    }
    if (keys.size() < l.Plan)
        return std::nullopt;
    std::nth_element(keys.begin(), keys.begin() + (l.Plan - 1), keys.end(), std::greater<>());
    return keys[l.Plan - 1];
}

TNeededSearch::TOutcome TNeededSearch::Rerun(int32_t app, uint16_t total) {
    TPlaceProbe& probe = Probe(app, true);
    const uint16_t present = MB[app].SumBal;
    MB[app].SumBal = total;
    probe.RunFrom(app);
    Changed_ = true;
    const TOutcome o = At(app, total);
    probe.PutBack();
    MB[app].SumBal = present;
    return o;
}

const TListTrial* TNeededSearch::PutOut(TRankKey key) const {
    for (const TListTrial& t : Trials_) {
        const bool lowest =
            !t.HasLowest || key < t.Lowest || (key == t.Lowest && Slot_ < t.LowestSlot);
        if (lowest && key < t.Key)
            return &t;
    }
    return nullptr;
}

int32_t TNeededSearch::StrictBoundary(int32_t app, uint16_t maxSum) {
    const uint16_t present = MB[app].SumBal;
    Trials_.clear();
    const TPlaceProbe::TFirstTrial first = Probe(app).FirstTrial(app);
    const auto enters = [&](uint16_t v) { return !first.Full || first.Lowest < KeyAt(app, v); };
    if (!enters(maxSum))
        return maxSum + 1;
    // A trial by an application not above the floor puts out no key that could pass: none
    // not above the lowest entry at the first trial, nor at the least total asked about.
    TRankKey floor = KeyAt(app, static_cast<uint16_t>(present + 1));
    if (first.Full)
        floor = std::max(floor, first.Lowest);
    TPlaceProbe& probe = Probe(app, true);
    probe.RunPinned(app, floor, KeyAt(app, maxSum), Trials_, Slot_);
    probe.PutBack();
    Changed_ = true;
    const auto passes = [&](int32_t v) {
        const uint16_t total = static_cast<uint16_t>(v);
        return enters(total) && !PutOut(KeyAt(app, total));
    };
    if (!passes(maxSum))
        return maxSum + 1;
    int32_t lo = present, hi = maxSum; // lo does not pass, hi does
    while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        (passes(mid) ? hi : lo) = mid;
    }
    return hi;
}

int32_t TNeededSearch::Find(int32_t app, uint16_t maxSum, bool takesPart, int32_t* failsAgainTo) {
    if (failsAgainTo)
        *failsAgainTo = -1;

    const uint16_t present = MB[app].SumBal;
    const int32_t s = MB[app].Spec;
    if (present >= maxSum || s < 0 || static_cast<size_t>(s) >= MC.size() || MC[s].Plan == 0)
        return -1;
    // Whether the lists depend on app's total at all: never in the listing, nor in a
    // placement that does not try it.
    const bool placement = ModeFlags(Mode_).Placement;
    const TPlaceProbe::TFirstTrial first =
        placement && takesPart ? Probe(app).FirstTrial(app) : TPlaceProbe::TFirstTrial{};
    const bool tried = first.Tried;
    PutBack(); // the lists of the run at hand, which the outcomes without a run count on

    if (!tried) {
        // The lists stay as they are. With o the Plan-th of the other entries from the top,
        // app passes strictly when it ranks above o, and at all when not below it.
        const std::optional<TRankKey> bar = Bar(app);
        const auto passes = [&](int32_t v) {
            return !bar || !(KeyAt(app, static_cast<uint16_t>(v)) < *bar);
        };
        if (!passes(maxSum))
            return -1;
        int32_t lo = present, hi = maxSum; // lo does not pass, hi does
        while (hi - lo > 1) {
            const int32_t mid = lo + (hi - lo) / 2;
            (passes(mid) ? hi : lo) = mid;
        }
        return hi;
    }
    const int32_t hi = StrictBoundary(app, maxSum);
    PutBack();

    // Totals below it at which another application that may stand in the list shares app's
    // whole key.
    std::vector<int32_t> ties;
    const std::array<uint32_t, 5> mine = Rest(app);
    const auto consider = [&](int32_t e) {
        const TMB& b = MB[e];
        if (e != app && b.SumBal > present && b.SumBal < hi && Valid(e) && Rest(e) == mine &&
            TakesPart(e, Mode_))
            ties.push_back(b.SumBal);
    };
    if (first.Full && !(first.Lowest < KeyAt(app, maxSum))) {
        // Refused at its first trial whatever its total: the lists stay those at hand, and
        // only an entry of its own list can tie it.
        const TMC& l = MC[s];
        for (uint32_t j = 0; j < l.InUse(); ++j)
            if (Valid(l.Items[j]))
                consider(l.Items[j]);
    } else {
        for (const int32_t e : Alike(app))
            consider(e);
    }
    std::sort(ties.begin(), ties.end());
    ties.erase(std::unique(ties.begin(), ties.end()), ties.end());
    int32_t found = hi <= maxSum ? hi : -1;
    // A tie: refused at its first trial, app leaves the run as it is; put out at a trial, it
    // leaves its list with a lowest entry above its key unless another entry has that very
    // key, and the lowest only rises from then on, so then no entry is left to tie with.
    const auto tiePasses = [&](int32_t v) {
        const uint16_t total = static_cast<uint16_t>(v);
        const TRankKey key = KeyAt(app, total);
        const bool enters = !first.Full || first.Lowest < key;
        const TListTrial* out = enters ? PutOut(key) : nullptr;
        if (out && !(out->HasLowest && out->Lowest == key))
            return false;
        const TOutcome o = enters ? Rerun(app, total) : At(app, total);
        PutBack();
        return o.Pass();
    };
    size_t k = 0;
    for (; k < ties.size(); ++k)
        if (tiePasses(ties[k])) {
            found = ties[k];
            break;
        }
    // A pass by a tie below the strict boundary: the totals after it fail up to the next tie
    // that passes, or up to the boundary (the totals between ties pass neither way).
    if (failsAgainTo && k < ties.size()) {
        int32_t next = hi;
        for (++k; k < ties.size(); ++k)
            if (tiePasses(ties[k])) {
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
