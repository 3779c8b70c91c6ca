#pragma once
// The fast placement's engine, shared by PlaceAllFast and the probes (place_probe.h).
//
// Placement with the results of PlaceAll, without rescanning MB on every pass.
//
// Why it may skip work: a list never loses an entry during a run, so a full list stays full
// and its lowest key only rises. An application once tried (placed, refused by a full list,
// or displaced from one) can therefore never be admitted again, and trying it again changes
// nothing. A pass only has to visit the untried applications of its priority whose applicant
// stands in no list, in MB order. Each list keeps its entries in a heap by (key, slot), so its
// top is the entry WorstInList picks: the lowest key, the slot nearest the front among equals.
//
// Which applications wait in the set of a priority: an applicant who leaves a list must not
// cost a walk over all his applications (two applicants with thousands of applications to one
// list may push each other out once per pass). So for each applicant and priority only a few
// untried applications are put forward: the front-most one, and in a running pass the first
// one after the scan position; trying one puts forward the next. The sets may keep
// applications of applicants who have meanwhile been placed; a pass drops those when it
// meets them. Each application is put forward a bounded number of times per displacement or
// trial, so the whole run stays O(n log n).
//
// How the applications are found: they stand in one sequence of positions, grouped by
// applicant and, within an applicant, by priority, each group in MB order. Only the start of
// each applicant's range is kept; a priority group, and the position of one application, are
// found inside the range by a galloping binary search, a probe or two for the usual handful of
// applications and a logarithm for thousands. When MB itself runs by applicant and then
// priority, as datasets are written, MB is that sequence and nothing per application is kept
// beside it but a few bits; otherwise one index per application maps positions to MB.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/model.h"
#include "konk/indexset.h"
#include "konk/konk.h"
#include "konk/place_probe.h"

namespace place {

struct TEntry {
    TRankKey Key;
    uint32_t Slot;
    // Ordered so that the heap's top is the lowest key, then the lowest slot.
    bool operator>(const TEntry& o) const { return Key != o.Key ? Key > o.Key : Slot > o.Slot; }
};
using THeap = std::vector<TEntry>;

constexpr int Priorities = 5;
constexpr size_t None = TIndexSet::npos;
// Above every key a real application can have: the key of a pinned application.
constexpr TRankKey kTop{~uint64_t{0}, ~uint32_t{0}};

// One change of an applicant's place, to undo or redo it.
struct TPlaceWrite {
    int32_t Abit;
    int32_t Old;
    int32_t New;
};

// What the engine reads of an applicant to rank his applications, four bytes where MA holds
// his names beside them: the run meets applicants scattered over MA, and then each read of a
// record costs a cache line.
struct TWho {
    uint16_t Lgota;
    uint16_t AttBal;
};

// The applications PlacePass would ever look at; takes[a]: applicant a takes part.
inline bool Eligible(const TMB& b, const std::vector<uint8_t>& takes) {
    return b.Prior >= 1 && b.Prior <= Priorities && b.Spec >= 0 &&
           static_cast<size_t>(b.Spec) < MC.size() && b.Abit >= 0 &&
           static_cast<size_t>(b.Abit) < MA.size() && MC[b.Spec].Plan != 0 && takes[b.Abit];
}

// True when MB runs by applicant, then by priority, both ascending.
inline bool InApplicantOrder() {
    for (size_t i = 1; i < MB.size(); ++i) {
        const TMB& x = MB[i - 1];
        const TMB& y = MB[i];
        if (y.Abit < x.Abit || (y.Abit == x.Abit && y.Prior < x.Prior))
            return false;
    }
    return true;
}

// The first position in [lo, hi) where below is false, below holding on a prefix: galloping
// from lo, so an answer d positions on costs about 2 log d probes.
template <typename Below> size_t Gallop(size_t lo, size_t hi, Below below) {
    size_t probe = lo;
    for (size_t step = 1; probe < hi && below(probe); step *= 2) {
        lo = probe + 1;
        probe = lo + step;
    }
    hi = std::min(probe, hi);
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (below(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// InMb: MB runs by applicant and priority, and a position is an MB index. Otherwise Apps_
// holds the MB index of each position.
template <bool InMb> class TPlacement final {
    // Applicant a holds the positions Start[a] .. Start[a + 1]. Apps, only without InMb, holds
    // the MB index of each position. More, with InMb: the eligible positions followed by one
    // of the same applicant and priority.
    struct TIndex {
        std::vector<TWho> Who; // of each applicant
        std::vector<uint32_t> Start;
        std::vector<uint32_t> Apps;
        TIndexSet More{0};
        // The positions' applications stand scattered over MB: few of them take part, or
        // MB runs in another order.
        bool Scattered = true;
    };

public:
    TPlacement() : Heaps_(MC.size()), NextSweep_(MB.size() / 16) {
        for (int p = 0; p <= Priorities; ++p)
            Sets_.emplace_back(p == 0 ? 0 : MB.size());
        // Over empty lists every application that takes part is untried, and the index
        // finds the front ones on its way.
        const bool empty =
            std::all_of(MC.begin(), MC.end(), [](const TMC& l) { return l.InUse() == 0; });
        bool offered = false;
        {
            // The index never changes during a run: copies of the engine share it.
            auto index = std::make_shared<TIndex>();
            const std::vector<uint8_t> takes = ReadApplicants(*index);
            if constexpr (InMb)
                offered = IndexInPlace(*index, takes, empty);
            else
                IndexApplications(*index, takes);
            Index_ = std::move(index);
            Who_ = Index_->Who.data();
            Start_ = Index_->Start.data();
            Apps_ = Index_->Apps.data();
            More_ = &Index_->More;
            Scattered_ = Index_->Scattered;
        }
        // Normally the lists are empty here; entries already standing count as tried.
        for (size_t k = 0; k < MC.size(); ++k) {
            const TMC& l = MC[k];
            const uint32_t n = l.InUse();
            for (uint32_t s = 0; s < n; ++s) {
                Heaps_[k].push_back({RankKey(l.Items[s]), s});
                MarkTried(l.Items[s]);
            }
            std::make_heap(Heaps_[k].begin(), Heaps_[k].end(), std::greater<>());
        }
        if (!offered)
            OfferFronts();
    }

    // From the start, or (resumed, from a checkpoint) on from application from of the pass
    // under way, for priority p.
    void Run(TPlaceStats& stats, int p = 1, size_t from = 0, bool resumed = false) {
        while (p >= 1 && p <= Priorities) {
            ++stats.Passes;
            if (!resumed)
                Result_ = -1;
            resumed = false;
            const int r = Pass(p, stats, from);
            if (Stopped_)
                break;
            from = 0;
            if (p == 1 && !FirstPassOver_) {
                FirstPassOver_ = true;
                Sweep(0, 0);
            }
            p = r == -1 ? p + 1 : r;
        }
        stats.Steps += Steps_;
    }

    // For the probes: onTrial(engine, p, i) is called just before application i of watch
    // (sorted MB indices) is first tried, in the pass for priority p, with i still waiting in
    // its set, so that a copy of the engine goes on from there.
    template <typename F> void Watch(const std::vector<int32_t>* watch, F onTrial) {
        Watch_ = watch && !watch->empty() ? watch : nullptr;
        if (Watch_) {
            WatchLo_ = static_cast<size_t>(Watch_->front());
            WatchSpan_ = static_cast<size_t>(Watch_->back()) - WatchLo_;
        }
        OnTrial_ = onTrial;
    }
    // Every change of a place from now on goes to log (none: nullptr).
    void LogPlaces(std::vector<TPlaceWrite>* log) { Log_ = log; }
    // Application app ranks above every entry of its list from its trial on; each later trial
    // of that list while full by an application ranking above floor goes to trials (others
    // may), and the slot app takes to slot.
    void Pin(int32_t app, TRankKey floor, std::vector<TListTrial>* trials, uint32_t* slot) {
        Pinned_ = app;
        PinnedList_ = MB[app].Spec;
        PinnedFloor_ = floor;
        Trials_ = trials;
        PinnedSlot_ = slot;
    }
    // With a pin: the run stops at the first recorded trial that would put out the pinned
    // application at key stop, since every lower key is put out by then too and the trials
    // after it can decide nothing more.
    void StopWhenOut(TRankKey stop) {
        Stop_ = stop;
        Stops_ = true;
    }
    // Whether the run ended at such a trial.
    bool Stopped() const { return Stopped_; }
    // Puts application i back into the set of priority p (a checkpoint taken at its trial).
    void Requeue(int p, size_t i) { Sets_[p].Insert(i); }
    // The list's lowest entry now, and whether it is full.
    bool Full(int k) const { return MC[k].Count >= MC[k].Plan; }
    TRankKey Lowest(int k) const { return Heaps_[k].front().Key; }

private:
    bool Watching(size_t i) const {
        return Watch_ && i - WatchLo_ <= WatchSpan_ &&
               std::binary_search(Watch_->begin(), Watch_->end(), static_cast<int32_t>(i));
    }
    void SetPlace(int32_t abit, int32_t k) {
        if (Log_)
            Log_->push_back({abit, MA[abit].Place, k});
        MA[abit].Place = k;
        const uint64_t bit = uint64_t{1} << (abit & 63);
        Placed_[abit >> 6] = k >= 0 ? Placed_[abit >> 6] | bit : Placed_[abit >> 6] & ~bit;
    }
    // Whether applicant abit stands in a list: MA[abit].Place >= 0.
    bool Standing(int32_t abit) const { return Placed_[abit >> 6] >> (abit & 63) & 1; }
    TRankKey KeyOf(const TMB& b) const { return RankKeyOf(b, Who_[b.Abit]); }
    // Fetches the application at position pos ahead of its use: where the positions stand
    // scattered over MB, each read would otherwise wait for memory. (Its applicant's fields
    // are not fetched too: that read of MB would stall the walk.)
    void Fetch(size_t pos) const { __builtin_prefetch(&MB[App(pos)]); }

    size_t App(size_t pos) const {
        if constexpr (InMb)
            return pos;
        else
            return Apps_[pos];
    }
    uint16_t Prior(size_t pos) const { return MB[App(pos)].Prior; }

    // One sweep over MA: each applicant's ranking fields into x.Who, whether he stands in a
    // list into Placed_; returned, whether he takes part.
    std::vector<uint8_t> ReadApplicants(TIndex& x) {
        std::vector<uint8_t> takes(MA.size());
        x.Who.resize(MA.size());
        Placed_.assign((MA.size() + 63) / 64, 0);
        for (size_t a = 0; a < MA.size(); ++a) {
            const TMA& m = MA[a];
            x.Who[a] = {m.Lgota, m.AttBal};
            takes[a] = !OnlyOrig || m.Orig == 1;
            if (m.Place >= 0)
                Placed_[a >> 6] |= uint64_t{1} << (a & 63);
        }
        return takes;
    }

    // start[a] is the first index of applicant a in MB (those with a negative Abit come
    // first); the eligible ones are untried. With offer, does what OfferFronts would do
    // next, and says so.
    bool IndexInPlace(TIndex& x, const std::vector<uint8_t>& takes, bool offer) {
        std::vector<uint32_t>& start = x.Start;
        start.assign(MA.size() + 1, 0);
        Untried_ = TIndexSet(MB.size());
        x.More = TIndexSet(MB.size());
        size_t negative = 0, taking = 0;
        int32_t abit = -1;
        uint16_t prior = 0;
        for (size_t i = 0; i < MB.size(); ++i) {
            const TMB& b = MB[i];
            if (b.Abit < 0)
                ++negative;
            else if (static_cast<size_t>(b.Abit) < MA.size())
                ++start[b.Abit + 1];
            if (Eligible(b, takes)) {
                Untried_.Mark(i);
                ++taking;
                if (offer && (b.Abit != abit || b.Prior != prior)) {
                    abit = b.Abit;
                    prior = b.Prior;
                    if (!Standing(abit)) {
                        Sets_[prior].Mark(i);
                        ++Steps_;
                    }
                }
                if (i + 1 < MB.size() && MB[i + 1].Abit == b.Abit && MB[i + 1].Prior == b.Prior)
                    x.More.Mark(i);
            }
        }
        Untried_.Summarise();
        x.More.Summarise();
        x.Scattered = taking < MB.size() / 4 * 3;
        start[0] = static_cast<uint32_t>(negative);
        for (size_t a = 0; a < MA.size(); ++a)
            start[a + 1] += start[a];
        if (offer)
            for (TIndexSet& set : Sets_)
                set.Summarise();
        return offer;
    }

    // The eligible applications into Apps_, by applicant, then priority, then MB index.
    void IndexApplications(TIndex& x, const std::vector<uint8_t>& takes) {
        std::vector<uint32_t>& start = x.Start;
        std::vector<uint32_t>& apps = x.Apps;
        start.assign(MA.size() + 1, 0);
        for (const TMB& b : MB)
            if (Eligible(b, takes))
                ++start[b.Abit + 1];
        for (size_t a = 0; a < MA.size(); ++a)
            start[a + 1] += start[a];
        apps.resize(start.back());
        // start[a] serves as the fill position of applicant a and so ends at start[a + 1];
        // shifting by one restores it without a second array.
        for (size_t i = 0; i < MB.size(); ++i)
            if (Eligible(MB[i], takes))
                apps[start[MB[i].Abit]++] = static_cast<uint32_t>(i);
        for (size_t a = MA.size(); a-- > 1;)
            start[a] = start[a - 1];
        start[0] = 0;
        for (size_t a = 0; a < MA.size(); ++a)
            std::sort(apps.begin() + start[a], apps.begin() + start[a + 1],
                      [](uint32_t u, uint32_t v) {
                          return MB[u].Prior != MB[v].Prior ? MB[u].Prior < MB[v].Prior : u < v;
                      });
        Untried_ = TIndexSet(apps.size());
        for (size_t j = 0; j < apps.size(); ++j)
            Untried_.Mark(j);
        Untried_.Summarise();
    }

    // Position of application i (its Abit indexing MA); None when it has none.
    size_t Locate(size_t i) const {
        if constexpr (InMb) {
            return i;
        } else {
            const TMB& b = MB[i];
            const size_t end = Start_[b.Abit + 1];
            const size_t pos = Gallop(Start_[b.Abit], end, [&](size_t j) {
                const TMB& x = MB[Apps_[j]];
                return x.Prior != b.Prior ? x.Prior < b.Prior : Apps_[j] < i;
            });
            return pos < end && Apps_[pos] == i ? pos : None;
        }
    }

    void MarkTried(int32_t i) {
        if (i < 0 || static_cast<size_t>(i) >= MB.size() || MB[i].Abit < 0 ||
            static_cast<size_t>(MB[i].Abit) >= MA.size())
            return;
        const size_t pos = Locate(static_cast<size_t>(i));
        if (pos != None && Untried_.Contains(pos))
            Untried_.Erase(pos);
    }

    // The first untried position of applicant abit's group of priority prior at position
    // from or later, from being no earlier than the group's start; None when there is none.
    size_t FirstUntried(int32_t abit, uint16_t prior, size_t from) const {
        const size_t j = Untried_.Next(from);
        return j < Start_[abit + 1] && Prior(j) == prior ? j : None;
    }

    // Calls f with the front-most untried position of each priority group of applicant abit.
    template <typename F> void EachFront(int32_t abit, F f) const {
        const size_t end = Start_[abit + 1];
        if (Start_[abit] == end)
            return;
        for (size_t j = Untried_.Next(Start_[abit]); j < end;) {
            f(j);
            const uint16_t prior = Prior(j);
            j = Untried_.Next(Gallop(j + 1, end, [&](size_t x) { return Prior(x) <= prior; }));
        }
    }

    // PutForward for every applicant who stands in no list, in one sweep over the positions:
    // the first untried one of each applicant and priority.
    void OfferFronts() {
        int32_t abit = -1;
        uint16_t prior = 0;
        const auto offer = [&](size_t pos) {
            const size_t i = App(pos);
            const TMB& b = MB[i];
            if (b.Abit == abit && b.Prior == prior)
                return;
            abit = b.Abit;
            prior = b.Prior;
            if (!Standing(abit)) {
                Sets_[prior].Mark(i);
                ++Steps_;
            }
        };
        if (Scattered_)
            Untried_.ForEachAhead(offer, [&](size_t pos) { Fetch(pos); });
        else
            Untried_.ForEach(offer);
        for (TIndexSet& set : Sets_)
            set.Summarise();
    }

    void Offer(size_t pos) {
        if (pos == None)
            return;
        const size_t i = App(pos);
        Sets_[MB[i].Prior].Insert(i);
        ++Steps_;
    }

    // An applicant who stands in no list: the front-most untried application of each
    // priority waits in its set.
    void PutForward(int32_t abit) {
        EachFront(abit, [&](size_t pos) { Offer(pos); });
    }

    // Applicant abit takes a place: his front-most applications leave the sets at once, so
    // that later passes do not meet them (others put forward may stay until met).
    void Placed(int32_t abit, int k) {
        SetPlace(abit, k);
        EachFront(abit, [&](size_t pos) { Sets_[Prior(pos)].Erase(App(pos)); });
    }

    // Applicant abit has just left his list while a pass for priority p stands at MB index
    // at: besides the front-most ones, the first untried application after that index must
    // be met in this very pass.
    void Displaced(int32_t abit, int p, size_t at) {
        SetPlace(abit, -1);
        PutForward(abit);
        const size_t begin = Start_[abit];
        const size_t end = Start_[abit + 1];
        const size_t group = Gallop(begin, end, [&](size_t j) { return Prior(j) < p; });
        size_t from = 0;
        if constexpr (InMb)
            from = std::clamp(at + 1, group, end);
        else // the group's MB indices rise; the higher priorities after it count as not below
            from = Gallop(group, end, [&](size_t j) { return Prior(j) == p && Apps_[j] <= at; });
        if (from < end)
            Offer(FirstUntried(abit, static_cast<uint16_t>(p), from));
    }

    int Pass(int p, TPlaceStats& stats, size_t from) {
        int& result = Result_;
        TIndexSet& set = Sets_[p];
        // The set is sought afresh after each step: a displacement puts the displaced
        // applicant's applications forward, and those ahead are met in this pass.
        for (size_t i = set.Next(from); i != TIndexSet::npos; i = set.Next(i + 1)) {
            while (p == 1 && !FirstPassOver_ && i >= NextSweep_ && i != TIndexSet::npos) {
                Sweep(p, i);
                NextSweep_ = NextSweep_ < MB.size() / 4 ? MB.size() / 4 : None;
                i = set.Next(i);
            }
            if (i == TIndexSet::npos)
                break;
            const TMB& b = MB[i];
            // Skipped when put forward before its applicant was placed, or put forward twice
            // and tried since.
            const bool placed = Standing(b.Abit);
            const size_t pos = placed ? None : Locate(i);
            const bool skip = placed || !Untried_.Contains(pos);
            if (!skip && Watching(i))
                OnTrial_(*this, p, i);
            set.Erase(i);
            ++Steps_;
            if (skip)
                continue;
            Untried_.Erase(pos);
            const int k = b.Spec;
            TMC& l = MC[k];
            THeap& heap = Heaps_[k];
            const bool pinned = static_cast<int32_t>(i) == Pinned_;
            const TRankKey key = pinned ? kTop : KeyOf(b);
            if (l.Count >= l.Plan) {
                const TEntry worst = heap.front();
                const int32_t e = l.Items[worst.Slot];
                if (k == PinnedList_ && PinnedIn_ && Trials_) {
                    Trials_->push_back({key, !(worst.Key == kTop), worst.Key, worst.Slot});
                    if (Stops_ && PutsOut(Trials_->back(), Stop_)) {
                        Stopped_ = true;
                        return result;
                    }
                }
                if (!(worst.Key < key)) {
                    // Refused: the applicant's next application of this priority comes next.
                    Offer(FirstUntried(b.Abit, b.Prior, pos + 1));
                    continue;
                }
                result = MB[e].Prior;
                ++stats.Displacements;
                Displaced(MB[e].Abit, p, i);
                l.Items[worst.Slot] = static_cast<int32_t>(i);
                std::pop_heap(heap.begin(), heap.end(), std::greater<>());
                heap.back() = {key, worst.Slot};
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
                if (pinned)
                    EnterPinned(worst.Slot);
                Placed(b.Abit, k);
                if (p > 1)
                    return result;
            } else {
                ++l.Count;
                if (l.Items.size() < l.Count)
                    l.Items.resize(l.Count, -1);
                l.Items[l.Count - 1] = static_cast<int32_t>(i);
                heap.push_back({key, l.Count - 1});
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
                if (pinned)
                    EnterPinned(l.Count - 1);
                Placed(b.Abit, k);
            }
        }
        return result;
    }

    // Once a list is full its lowest key only rises, so an untried application that does not
    // outrank it now will be refused whenever it is tried: its trial changes nothing but
    // puts forward the applicant's next application of that priority. Such applications
    // are dropped at once, each one in a set handing its place there to the next one of its
    // applicant and priority that stays. Done a sixteenth and a quarter into the first pass
    // and when it is over: most applications wait for it or the later passes, and each
    // sweep costs about what is still untried.
    //
    // In the pass for priority p standing at MB index at (p 0: between passes), an
    // application behind the scan waits for the next pass, and so must the one it hands on
    // to; one ahead of the scan is met in this pass, and so is what it hands on to, which
    // lies further ahead. So those behind the scan with more of their applicant and priority
    // after them stay.
    void Sweep(int p, size_t at) {
        std::vector<TRankKey> bar(MC.size());
        std::vector<char> closed(MC.size(), 0);
        for (size_t k = 0; k < MC.size(); ++k)
            if (MC[k].Plan > 0 && MC[k].Count >= MC[k].Plan) {
                closed[k] = 1;
                bar[k] = Heaps_[k].front().Key;
                // The pinned list's trials matter to the caller down to the floor.
                if (static_cast<int>(k) == PinnedList_)
                    bar[k] = std::min(bar[k], PinnedFloor_);
            }
        // The positions to drop, decided once each.
        TIndexSet doomed = Untried_;
        const auto stays = [&](size_t pos) {
            const size_t i = App(pos);
            const TMB& b = MB[i];
            // A watched application stays for its checkpoint, the pinned one for its trial.
            return !closed[b.Spec] || bar[b.Spec] < KeyOf(b) || Watching(i) ||
                   static_cast<int32_t>(i) == Pinned_;
        };
        if (Scattered_)
            doomed.EraseIfAhead(stays, [&](size_t pos) { Fetch(pos); });
        else
            doomed.EraseIf(stays);
        std::vector<size_t> handOn;
        if constexpr (InMb) {
            // A set's positions are MB indices: whole words at a time, and only those with
            // more of their applicant and priority after them looked at one by one.
            TIndexSet more = *More_;
            more.EraseIf([&](size_t pos) { return !doomed.Contains(pos); });
            if (p > 0)
                Sets_[p].ForEachCommon(more, [&](size_t pos) {
                    if (pos < at)
                        doomed.Erase(pos);
                });
            for (int q = 1; q <= Priorities; ++q) {
                Sets_[q].ForEachCommon(more, [&](size_t pos) {
                    // Met while its applicant is placed, it would be passed over.
                    if (doomed.Contains(pos) && !Standing(MB[pos].Abit))
                        handOn.push_back(pos);
                });
                Sets_[q].EraseAll(doomed);
            }
        } else {
            for (int q = 1; q <= Priorities; ++q)
                Sets_[q].EraseIf([&](size_t i) {
                    const size_t pos = Locate(i);
                    if (!doomed.Contains(pos))
                        return false;
                    const TMB& b = MB[i];
                    if (pos + 1 >= Start_[b.Abit + 1] || Prior(pos + 1) != b.Prior)
                        return true; // the last of its applicant and priority
                    if (q == p && i < at) {
                        doomed.Erase(pos);
                        return false;
                    }
                    if (!Standing(b.Abit))
                        handOn.push_back(pos);
                    return true;
                });
        }
        Untried_.EraseAll(doomed);
        for (size_t pos : handOn) {
            const TMB& b = MB[App(pos)];
            Offer(FirstUntried(b.Abit, b.Prior, pos + 1));
        }
    }

    // Whether trial t puts out the pinned application at key: it is then the lowest entry
    // and the newcomer outranks it.
    bool PutsOut(const TListTrial& t, TRankKey key) const {
        const bool lowest =
            !t.HasLowest || key < t.Lowest || (key == t.Lowest && PinnedAt_ < t.LowestSlot);
        return lowest && key < t.Key;
    }

    void EnterPinned(uint32_t slot) {
        PinnedIn_ = true;
        PinnedAt_ = slot;
        if (PinnedSlot_)
            *PinnedSlot_ = slot;
    }

    std::vector<TIndexSet> Sets_; // by priority, of MB indices; index 0 unused
    std::vector<THeap> Heaps_;    // by list
    std::shared_ptr<const TIndex> Index_;
    const TWho* Who_ = nullptr; // into Index_
    const uint32_t* Start_ = nullptr;
    const uint32_t* Apps_ = nullptr;
    const TIndexSet* More_ = nullptr;
    bool Scattered_ = true;
    // The positions of the untried applications that take part.
    TIndexSet Untried_{0};
    std::vector<uint64_t> Placed_; // a bit per applicant: he stands in a list
    int64_t Steps_ = 0;
    int Result_ = -1; // the priority of the last entry the pass under way displaced
    bool FirstPassOver_ = false;
    size_t NextSweep_ = 0; // the MB index of the first pass at which to sweep next

    // The probes' hooks; none in a plain run.
    const std::vector<int32_t>* Watch_ = nullptr;
    size_t WatchLo_ = 0, WatchSpan_ = 0;
    std::function<void(TPlacement&, int, size_t)> OnTrial_;
    std::vector<TPlaceWrite>* Log_ = nullptr;
    int32_t Pinned_ = -1;
    int PinnedList_ = -1;
    TRankKey PinnedFloor_;
    bool PinnedIn_ = false;
    std::vector<TListTrial>* Trials_ = nullptr;
    uint32_t* PinnedSlot_ = nullptr;
    uint32_t PinnedAt_ = 0;
    TRankKey Stop_;
    bool Stops_ = false, Stopped_ = false;
};

} // namespace place
