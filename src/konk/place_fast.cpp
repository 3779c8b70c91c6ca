// Placement with the results of PlaceAll, without rescanning MB on every pass.
//
// Why it may skip work: a list never loses an entry during a run, so a full list stays full
// and its lowest key only rises. An application once tried (placed, refused by a full list,
// or displaced from one) can therefore never be admitted again, and trying it again changes
// nothing. A pass only has to visit the untried applications of its priority whose applicant
// stands in no list, in MB order; those are kept in one index set per priority. Each list
// keeps its entries in a heap by (key, slot), so its top is the entry WorstInList picks: the
// lowest key, the slot nearest the front among equals.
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

class TPlacement final {
public:
    TPlacement() : State_(MB.size(), Ineligible), Heaps_(MC.size()) {
        for (int p = 0; p <= 5; ++p)
            Sets_.emplace_back(p == 0 ? 0 : MB.size());
        IndexApplicants();
        // Normally the lists are empty here; entries already standing count as tried.
        for (size_t k = 0; k < MC.size(); ++k) {
            const TMC& l = MC[k];
            const uint32_t n = static_cast<uint32_t>(std::min<size_t>(l.Count, l.Items.size()));
            for (uint32_t s = 0; s < n; ++s) {
                Heaps_[k].push_back({RankKey(l.Items[s]), s});
                if (State_[l.Items[s]] == Untried)
                    State_[l.Items[s]] = Tried;
            }
            std::make_heap(Heaps_[k].begin(), Heaps_[k].end(), std::greater<>());
        }
        for (size_t i = 0; i < MB.size(); ++i)
            if (State_[i] == Untried && MA[MB[i].Abit].Place < 0)
                Sets_[MB[i].Prior].Insert(i);
    }

    void Run(TPlaceStats& stats) {
        int p = 1;
        while (p >= 1 && p <= 5) {
            ++stats.Passes;
            const int r = Pass(p, stats);
            p = r == -1 ? p + 1 : r;
        }
    }

private:
    // Marks the applications that PlacePass would ever look at and groups them by applicant.
    void IndexApplicants() {
        First_.assign(MA.size() + 1, 0);
        for (size_t i = 0; i < MB.size(); ++i) {
            const TMB& b = MB[i];
            if (b.Prior < 1 || b.Prior > 5 || b.Spec < 0 ||
                static_cast<size_t>(b.Spec) >= MC.size() || b.Abit < 0 ||
                static_cast<size_t>(b.Abit) >= MA.size() || MC[b.Spec].Plan == 0 ||
                (OnlyOrig && MA[b.Abit].Orig != 1))
                continue;
            State_[i] = Untried;
            ++First_[b.Abit + 1];
        }
        for (size_t a = 0; a < MA.size(); ++a)
            First_[a + 1] += First_[a];
        Apps_.resize(First_[MA.size()]);
        std::vector<uint32_t> fill(First_.begin(), First_.end() - 1);
        for (size_t i = 0; i < MB.size(); ++i)
            if (State_[i] == Untried)
                Apps_[fill[MB[i].Abit]++] = static_cast<uint32_t>(i);
    }

    // Writes the applicant's Place and keeps his untried applications in the sets exactly
    // while he stands in no list.
    void SetPlace(int32_t abit, int32_t place) {
        MA[abit].Place = place;
        for (uint32_t j = First_[abit]; j < First_[abit + 1]; ++j) {
            const uint32_t i = Apps_[j];
            if (State_[i] != Untried)
                continue;
            if (place < 0)
                Sets_[MB[i].Prior].Insert(i);
            else
                Sets_[MB[i].Prior].Erase(i);
        }
    }

    int Pass(int p, TPlaceStats& stats) {
        int result = -1;
        TIndexSet& set = Sets_[p];
        // The set is sought afresh after each step: a displacement in a priority-1 pass puts
        // the displaced applicant's applications back, and those ahead are met in this pass.
        for (size_t i = set.Next(0); i != TIndexSet::npos; i = set.Next(i + 1)) {
            set.Erase(i);
            State_[i] = Tried;
            const TMB& b = MB[i];
            const int k = b.Spec;
            TMC& l = MC[k];
            THeap& heap = Heaps_[k];
            const TRankKey key = RankKey(static_cast<int32_t>(i));
            if (l.Count >= l.Plan) {
                const TEntry worst = heap.front();
                const int32_t e = l.Items[worst.Slot];
                if (!(worst.Key < key))
                    continue;
                result = MB[e].Prior;
                ++stats.Displacements;
                SetPlace(MB[e].Abit, -1);
                l.Items[worst.Slot] = static_cast<int32_t>(i);
                std::pop_heap(heap.begin(), heap.end(), std::greater<>());
                heap.back() = {key, worst.Slot};
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
                SetPlace(b.Abit, k);
                if (p > 1)
                    return result;
            } else {
                ++l.Count;
                if (l.Items.size() < l.Count)
                    l.Items.resize(l.Count, -1);
                l.Items[l.Count - 1] = static_cast<int32_t>(i);
                heap.push_back({key, l.Count - 1});
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
                SetPlace(b.Abit, k);
            }
        }
        return result;
    }

    std::vector<uint8_t> State_;
    std::vector<TIndexSet> Sets_; // by priority; index 0 unused
    std::vector<THeap> Heaps_;    // by list
    std::vector<uint32_t> First_; // applicant a's applications: Apps_[First_[a] .. First_[a+1])
    std::vector<uint32_t> Apps_;
};

} // namespace

void PlaceAllFast(TPlaceStats* stats) {
    TPlaceStats local;
    TPlacement().Run(stats ? *stats : local);
}
