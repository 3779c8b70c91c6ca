// The selection sort of SortList in O(n log n). At step i the selection sort takes the first
// position of a largest key in [i, n) and swaps it with i; a tournament tree over the positions,
// preferring the left (earlier) side on equal keys, names that position at its root.
#include <utility>
#include <vector>

#include "data/model.h"
#include "konk/konk.h"

namespace {

class TTournament final {
public:
    explicit TTournament(const std::vector<TRankKey>& keys) : Keys_(keys) {
        while (Leaves_ < keys.size())
            Leaves_ *= 2;
        Win_.assign(2 * Leaves_, -1);
        for (size_t i = 0; i < keys.size(); ++i)
            Win_[Leaves_ + i] = static_cast<int32_t>(i);
        for (size_t v = Leaves_ - 1; v >= 1; --v)
            Win_[v] = Better(Win_[2 * v], Win_[2 * v + 1]);
    }
    int32_t Best() const { return Win_[1]; }
    // Position i now holds another key (or none, when taken out).
    void Update(size_t i, bool present) {
        size_t v = Leaves_ + i;
        Win_[v] = present ? static_cast<int32_t>(i) : -1;
        for (v /= 2; v >= 1; v /= 2)
            Win_[v] = Better(Win_[2 * v], Win_[2 * v + 1]);
    }

private:
    // l covers earlier positions than r: it wins unless r's key is strictly larger.
    int32_t Better(int32_t l, int32_t r) const {
        if (l < 0)
            return r;
        if (r < 0)
            return l;
        return Keys_[l] < Keys_[r] ? r : l;
    }

    const std::vector<TRankKey>& Keys_;
    size_t Leaves_ = 1;
    std::vector<int32_t> Win_;
};

} // namespace

void SortListFast(int k) {
    TMC& l = MC[k];
    const size_t n = std::min<size_t>(l.Count, l.Items.size());
    if (n < 2)
        return;
    std::vector<TRankKey> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = RankKey(l.Items[i]);
    TTournament tree(keys);
    for (size_t i = 0; i + 1 < n; ++i) {
        const size_t best = static_cast<size_t>(tree.Best());
        std::swap(l.Items[i], l.Items[best]);
        std::swap(keys[i], keys[best]);
        tree.Update(i, false);
        if (best != i)
            tree.Update(best, true);
    }
}

void SortAllFast() {
    for (size_t k = 0; k < MC.size(); ++k)
        SortListFast(static_cast<int>(k));
}
