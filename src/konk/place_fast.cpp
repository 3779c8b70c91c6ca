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
#include <utility>
#include <vector>

#include "data/model.h"
#include "konk/indexset.h"
#include "konk/konk.h"

namespace {

struct TEntry {
    TRankKey Key;
    uint32_t Slot;
    // Ordered so that the heap's top is the lowest key, then the lowest slot.
    bool operator>(const TEntry& o) const { return Key != o.Key ? Key > o.Key : Slot > o.Slot; }
};
using THeap = std::vector<TEntry>;

constexpr int Priorities = 5;
constexpr size_t None = TIndexSet::npos;

// The applications PlacePass would ever look at.
bool Eligible(const TMB& b) {
    return b.Prior >= 1 && b.Prior <= Priorities && b.Spec >= 0 &&
           static_cast<size_t>(b.Spec) < MC.size() && b.Abit >= 0 &&
           static_cast<size_t>(b.Abit) < MA.size() && MC[b.Spec].Plan != 0 &&
           (!OnlyOrig || MA[b.Abit].Orig == 1);
}

// True when MB runs by applicant, then by priority, both ascending.
bool InApplicantOrder() {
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
public:
    TPlacement() : Heaps_(MC.size()) {
        for (int p = 0; p <= Priorities; ++p)
            Sets_.emplace_back(p == 0 ? 0 : MB.size());
        if constexpr (InMb)
            IndexInPlace();
        else
            IndexApplications();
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
        for (size_t a = 0; a < MA.size(); ++a)
            if (MA[a].Place < 0)
                PutForward(static_cast<int32_t>(a));
    }

    void Run(TPlaceStats& stats) {
        int p = 1;
        while (p >= 1 && p <= Priorities) {
            ++stats.Passes;
            const int r = Pass(p, stats);
            p = r == -1 ? p + 1 : r;
        }
        stats.Steps += Steps_;
    }

private:
    size_t App(size_t pos) const {
        if constexpr (InMb)
            return pos;
        else
            return Apps_[pos];
    }
    uint16_t Prior(size_t pos) const { return MB[App(pos)].Prior; }

    // Start_[a] is the first index of applicant a in MB (those with a negative Abit come
    // first); the eligible ones are untried.
    void IndexInPlace() {
        Start_.assign(MA.size() + 1, 0);
        Untried_ = TIndexSet(MB.size());
        size_t negative = 0;
        for (size_t i = 0; i < MB.size(); ++i) {
            const TMB& b = MB[i];
            if (b.Abit < 0)
                ++negative;
            else if (static_cast<size_t>(b.Abit) < MA.size())
                ++Start_[b.Abit + 1];
            if (Eligible(b))
                Untried_.Insert(i);
        }
        Start_[0] = static_cast<uint32_t>(negative);
        for (size_t a = 0; a < MA.size(); ++a)
            Start_[a + 1] += Start_[a];
    }

    // The eligible applications into Apps_, by applicant, then priority, then MB index.
    void IndexApplications() {
        Start_.assign(MA.size() + 1, 0);
        for (const TMB& b : MB)
            if (Eligible(b))
                ++Start_[b.Abit + 1];
        for (size_t a = 0; a < MA.size(); ++a)
            Start_[a + 1] += Start_[a];
        Apps_.resize(Start_.back());
        // Start_[a] serves as the fill position of applicant a and so ends at Start_[a + 1];
        // shifting by one restores it without a second array.
        for (size_t i = 0; i < MB.size(); ++i)
            if (Eligible(MB[i]))
                Apps_[Start_[MB[i].Abit]++] = static_cast<uint32_t>(i);
        for (size_t a = MA.size(); a-- > 1;)
            Start_[a] = Start_[a - 1];
        Start_[0] = 0;
        for (size_t a = 0; a < MA.size(); ++a)
            std::sort(Apps_.begin() + Start_[a], Apps_.begin() + Start_[a + 1],
                      [](uint32_t x, uint32_t y) {
                          return MB[x].Prior != MB[y].Prior ? MB[x].Prior < MB[y].Prior : x < y;
                      });
        Untried_ = TIndexSet(Apps_.size());
        for (size_t j = 0; j < Apps_.size(); ++j)
            Untried_.Insert(j);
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
        MA[abit].Place = k;
        EachFront(abit, [&](size_t pos) { Sets_[Prior(pos)].Erase(App(pos)); });
    }

    // Applicant abit has just left his list while a pass for priority p stands at MB index
    // at: besides the front-most ones, the first untried application after that index must
    // be met in this very pass.
    void Displaced(int32_t abit, int p, size_t at) {
        MA[abit].Place = -1;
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

    int Pass(int p, TPlaceStats& stats) {
        int result = -1;
        TIndexSet& set = Sets_[p];
        // The set is sought afresh after each step: a displacement puts the displaced
        // applicant's applications forward, and those ahead are met in this pass.
        for (size_t i = set.Next(0); i != TIndexSet::npos; i = set.Next(i + 1)) {
            set.Erase(i);
            ++Steps_;
            const TMB& b = MB[i];
            if (MA[b.Abit].Place >= 0)
                continue; // put forward before its applicant was placed
            const size_t pos = Locate(i);
            if (!Untried_.Contains(pos))
                continue; // put forward twice, and tried since
            Untried_.Erase(pos);
            const int k = b.Spec;
            TMC& l = MC[k];
            THeap& heap = Heaps_[k];
            const TRankKey key = RankKey(static_cast<int32_t>(i));
            if (l.Count >= l.Plan) {
                const TEntry worst = heap.front();
                const int32_t e = l.Items[worst.Slot];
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
                Placed(b.Abit, k);
            }
        }
        return result;
    }

    std::vector<TIndexSet> Sets_; // by priority, of MB indices; index 0 unused
    std::vector<THeap> Heaps_;    // by list
    // Applicant a holds the positions Start_[a] .. Start_[a + 1]; Untried_ holds the
    // positions of the untried applications that take part.
    std::vector<uint32_t> Start_;
    std::vector<uint32_t> Apps_; // only without InMb
    TIndexSet Untried_{0};
    int64_t Steps_ = 0;
};

} // namespace

void PlaceAllFast(TPlaceStats* stats) {
    TPlaceStats local;
    TPlaceStats& s = stats ? *stats : local;
    if (InApplicantOrder())
        TPlacement<true>().Run(s);
    else
        TPlacement<false>().Run(s);
}
