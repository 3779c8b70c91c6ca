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
    explicit TTournament(const std::vector<TRankKey>& keys) : keys_(keys) {
        while (leaves_ < keys.size())
            leaves_ *= 2;
        win_.assign(2 * leaves_, -1);
        for (size_t i = 0; i < keys.size(); ++i)
            win_[leaves_ + i] = int32_t(i);
        for (size_t v = leaves_ - 1; v >= 1; --v)
            win_[v] = Better(win_[2 * v], win_[2 * v + 1]);
    }
    int32_t Best() const { return win_[1]; }
    // Position i now holds another key (or none, when taken out).
    void Update(size_t i, bool present) {
        size_t v = leaves_ + i;
        win_[v] = present ? int32_t(i) : -1;
        for (v /= 2; v >= 1; v /= 2)
            win_[v] = Better(win_[2 * v], win_[2 * v + 1]);
    }

private:
    // l covers earlier positions than r: it wins unless r's key is strictly larger.
    int32_t Better(int32_t l, int32_t r) const {
        if (l < 0)
            return r;
        if (r < 0)
            return l;
        return keys_[l] < keys_[r] ? r : l;
    }

    const std::vector<TRankKey>& keys_;
    size_t leaves_ = 1;
    std::vector<int32_t> win_;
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
        const size_t best = size_t(tree.Best());
        std::swap(l.Items[i], l.Items[best]);
        std::swap(keys[i], keys[best]);
        tree.Update(i, false);
        if (best != i)
            tree.Update(best, true);
    }
}

void SortAllFast() {
    for (size_t k = 0; k < MC.size(); ++k)
        SortListFast(int(k));
}
