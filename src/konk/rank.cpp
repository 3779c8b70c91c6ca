#include "data/model.h"

#include "konk/konk.h"
#include <algorithm>

namespace {

TRankKey KeyOf(const TMB& b, const TMA& a) {
    return RankKeyOf(b, a);
}

} // namespace

TRankKey RankKey(int32_t i) {
    const TMB& b = MB[i];
    return KeyOf(b, MA[b.Abit]);
}

void RankKeys(const int32_t* items, size_t n, TRankKey* keys) {
    // A list's entries point all over MB and MA: a block of them is gathered first, in
    // loops of nothing but loads that the processor overlaps, and only then turned into keys.
    constexpr size_t kBlock = 256;
    const TMB* b[kBlock];
    const TMA* a[kBlock];
    for (size_t from = 0; from < n; from += kBlock) {
        const size_t m = std::min(kBlock, n - from);
        for (size_t j = 0; j < m; ++j)
            b[j] = &MB[items[from + j]];
        for (size_t j = 0; j < m; ++j)
            a[j] = &MA[b[j]->Abit];
        for (size_t j = 0; j < m; ++j)
            keys[from + j] = KeyOf(*b[j], *a[j]);
    }
}

bool RanksBelow(int32_t a, int32_t b) {
    return RankKey(a) < RankKey(b);
}
