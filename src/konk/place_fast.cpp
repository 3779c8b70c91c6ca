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
#include <algorithm>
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

enum : uint8_t { Ineligible, Untried, Tried };

constexpr int Priorities = 5;

class TPlacement final {
public:
    TPlacement() : State_(MB.size(), Ineligible), Heaps_(MC.size()) {
        for (int p = 0; p <= Priorities; ++p)
            Sets_.emplace_back(p == 0 ? 0 : MB.size());
        IndexApplications();
        // Normally the lists are empty here; entries already standing count as tried.
        for (size_t k = 0; k < MC.size(); ++k) {
            const TMC& l = MC[k];
            const uint32_t n = static_cast<uint32_t>(std::min<size_t>(l.Count, l.Items.size()));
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
    // Marks the applications that PlacePass would ever look at and groups them by applicant
    // and priority, each group in MB order.
    void IndexApplications() {
        First_.assign(MA.size() * Priorities + 1, 0);
        for (size_t i = 0; i < MB.size(); ++i) {
            const TMB& b = MB[i];
            if (b.Prior < 1 || b.Prior > Priorities || b.Spec < 0 ||
                static_cast<size_t>(b.Spec) >= MC.size() || b.Abit < 0 ||
                static_cast<size_t>(b.Abit) >= MA.size() || MC[b.Spec].Plan == 0 ||
                (OnlyOrig && MA[b.Abit].Orig != 1))
                continue;
            State_[i] = Untried;
            ++First_[Group(b) + 1];
        }
        for (size_t g = 0; g + 1 < First_.size(); ++g)
            First_[g + 1] += First_[g];
        Apps_.resize(First_.back());
        Slot_.assign(MB.size(), 0);
        std::vector<uint32_t> fill(First_.begin(), First_.end() - 1);
        for (size_t i = 0; i < MB.size(); ++i)
            if (State_[i] == Untried) {
                Slot_[i] = fill[Group(MB[i])]++;
                Apps_[Slot_[i]] = static_cast<uint32_t>(i);
            }
        Untried_ = TIndexSet(Apps_.size());
        for (size_t j = 0; j < Apps_.size(); ++j)
            Untried_.Insert(j);
    }

    static size_t Group(const TMB& b) {
        return static_cast<size_t>(b.Abit) * Priorities + (b.Prior - 1);
    }

    void MarkTried(int32_t i) {
        if (i < 0 || static_cast<size_t>(i) >= MB.size() || State_[i] != Untried)
            return;
        State_[i] = Tried;
        Untried_.Erase(Slot_[i]);
    }

    // The first untried application of group g at position from or later; -1 when none.
    int64_t FirstUntried(size_t g, size_t from) const {
        const size_t j = Untried_.Next(from);
        return j < First_[g + 1] ? static_cast<int64_t>(Apps_[j]) : -1;
    }

    void Offer(int64_t i) {
        if (i < 0)
            return;
        Sets_[MB[i].Prior].Insert(static_cast<size_t>(i));
        ++Steps_;
    }

    // An applicant who stands in no list: the front-most untried application of each
    // priority waits in its set.
    void PutForward(int32_t abit) {
        for (int q = 0; q < Priorities; ++q) {
            const size_t g = static_cast<size_t>(abit) * Priorities + q;
            if (First_[g] != First_[g + 1])
                Offer(FirstUntried(g, First_[g]));
        }
    }

    // Applicant abit takes a place: his front-most applications leave the sets at once, so
    // that later passes do not meet them (others put forward may stay until met).
    void Placed(int32_t abit, int k) {
        MA[abit].Place = k;
        for (int q = 0; q < Priorities; ++q) {
            const size_t g = static_cast<size_t>(abit) * Priorities + q;
            if (First_[g] == First_[g + 1])
                continue;
            const int64_t i = FirstUntried(g, First_[g]);
            if (i >= 0)
                Sets_[q + 1].Erase(static_cast<size_t>(i));
        }
    }

    // Applicant abit has just left his list while a pass for priority p stands at MB index
    // at: besides the front-most ones, the first untried application after that index must
    // be met in this very pass.
    void Displaced(int32_t abit, int p, size_t at) {
        MA[abit].Place = -1;
        PutForward(abit);
        const size_t g = static_cast<size_t>(abit) * Priorities + (p - 1);
        const auto begin = Apps_.begin() + First_[g];
        const auto end = Apps_.begin() + First_[g + 1];
        const size_t from = static_cast<size_t>(
            std::upper_bound(begin, end, static_cast<uint32_t>(at)) - Apps_.begin());
        Offer(FirstUntried(g, from));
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
            if (State_[i] != Untried || MA[b.Abit].Place >= 0)
                continue; // put forward before its applicant was placed
            MarkTried(static_cast<int32_t>(i));
            const int k = b.Spec;
            TMC& l = MC[k];
            THeap& heap = Heaps_[k];
            const TRankKey key = RankKey(static_cast<int32_t>(i));
            if (l.Count >= l.Plan) {
                const TEntry worst = heap.front();
                const int32_t e = l.Items[worst.Slot];
                if (!(worst.Key < key)) {
                    // Refused: the applicant's next application of this priority comes next.
                    Offer(FirstUntried(Group(b), Slot_[i] + 1));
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

    std::vector<uint8_t> State_;
    std::vector<TIndexSet> Sets_; // by priority; index 0 unused
    std::vector<THeap> Heaps_;    // by list
    // Group g = applicant * 5 + priority - 1 holds Apps_[First_[g] .. First_[g + 1]), in MB
    // order; Slot_[i] is the position of application i there, Untried_ the positions of the
    // untried ones.
    std::vector<uint32_t> First_;
    std::vector<uint32_t> Apps_;
    std::vector<uint32_t> Slot_;
    TIndexSet Untried_{0};
    int64_t Steps_ = 0;
};

} // namespace

void PlaceAllFast(TPlaceStats* stats) {
    TPlaceStats local;
    TPlacement().Run(stats ? *stats : local);
}
