#include "konk/passing_edge.h"

#include "data/model.h"
#include "konk/konk.h"

#include <algorithm>

namespace {

bool ValidApp(int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < MB.size() && MB[i].Abit >= 0 &&
           static_cast<size_t>(MB[i].Abit) < MA.size();
}

// The want best keys seen so far, in a heap whose top is the least of them: with plans far
// below the lists' lengths, nearly every entry is only compared with that top.
class TBest final {
public:
    void Reset(size_t want) {
        Want_ = want;
        Heap_.clear();
    }
    void Offer(const TRankKey& key, int32_t app) {
        if (Heap_.size() < Want_) {
            Heap_.push_back({key, app});
            std::push_heap(Heap_.begin(), Heap_.end(), Above);
        } else if (Want_ && key > Heap_.front().Key) {
            std::pop_heap(Heap_.begin(), Heap_.end(), Above);
            Heap_.back() = {key, app};
            std::push_heap(Heap_.begin(), Heap_.end(), Above);
        }
    }
    // The want-th best, or -1 when fewer were offered.
    int32_t Edge() const { return Want_ && Heap_.size() == Want_ ? Heap_.front().App : -1; }

private:
    struct TKeyed {
        TRankKey Key;
        int32_t App;
    };
    static bool Above(const TKeyed& x, const TKeyed& y) { return x.Key > y.Key; }
    size_t Want_ = 0;
    std::vector<TKeyed> Heap_;
};

// List by list, the keys of a block of entries gathered at once (RankKeys), as the entries
// point all over MB and MA.
void ByList(std::vector<int32_t>& edges) {
    TBest best;
    constexpr size_t kBlock = 256;
    int32_t items[kBlock];
    TRankKey keys[kBlock];
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& list = MC[k];
        best.Reset(LastWithinPlan(list));
        const size_t n = LastWithinPlan(list) ? list.InUse() : 0;
        for (size_t from = 0; from < n;) {
            size_t m = 0;
            for (; from < n && m < kBlock; ++from)
                if (ValidApp(list.Items[from]))
                    items[m++] = list.Items[from];
            RankKeys(items, m, keys);
            for (size_t j = 0; j < m; ++j)
                best.Offer(keys[j], items[j]);
        }
        edges[k] = best.Edge();
    }
}

// All lists in one pass over MB in its order, which reads MB and (for a dataset grouped by
// applicant) MA front to back instead of once per list all over them. Needs every
// application to stand at most once in all lists; false, with nothing done, otherwise.
bool InMbOrder(std::vector<int32_t>& edges) {
    constexpr uint16_t kNone = UINT16_MAX;
    if (MC.size() >= kNone)
        return false;
    std::vector<uint16_t> owner(MB.size(), kNone);
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& list = MC[k];
        if (!LastWithinPlan(list))
            continue;
        for (size_t j = 0, n = list.InUse(); j < n; ++j) {
            const auto i = static_cast<uint32_t>(list.Items[j]);
            if (i >= MB.size())
                continue;
            if (owner[i] != kNone)
                return false;
            owner[i] = static_cast<uint16_t>(k);
        }
    }
    std::vector<TBest> best(MC.size());
    for (size_t k = 0; k < MC.size(); ++k)
        best[k].Reset(LastWithinPlan(MC[k]));
    for (size_t i = 0; i < MB.size(); ++i) {
        const uint16_t k = owner[i];
        if (k == kNone || static_cast<uint32_t>(MB[i].Abit) >= MA.size())
            continue;
        best[k].Offer(RankKey(static_cast<int32_t>(i)), static_cast<int32_t>(i));
    }
    for (size_t k = 0; k < MC.size(); ++k)
        edges[k] = best[k].Edge();
    return true;
}

} // namespace

uint32_t LastWithinPlan(const TMC& list) {
    return std::min<uint32_t>(list.InUse(), list.Plan);
}

TPlanEdge PlanEdge(const TMC& list) {
    TPlanEdge e;
    e.Full = list.Plan > 0 && list.InUse() >= list.Plan;
    if (const uint32_t last = LastWithinPlan(list); last > 0 && ValidApp(list.Items[last - 1]))
        e.App = list.Items[last - 1];
    return e;
}

std::vector<int32_t> PassingEdges() {
    std::vector<int32_t> edges(MC.size(), -1);
    // After a placement the lists hold a plan's worth each, far fewer than MB: visited one by
    // one. After the listing mode they hold all of MB: read in its order.
    size_t entries = 0;
    for (const TMC& list : MC)
        entries += LastWithinPlan(list) ? list.InUse() : 0;
    if (entries < MB.size() / 4 || !InMbOrder(edges))
        ByList(edges);
    return edges;
}
