#include "data/model.h"

#include "konk/konk.h"
#include <algorithm>

namespace {

TRankKey KeyOf(const TMB& b, const TMA& a) {
    // "Вне конкурса" and "Без экзаменов" outrank everything, then the total; "Преимущество"
    // only decides between equal totals.
    const uint64_t k1 = a.Lgota >= 2 ? a.Lgota : 0;
    const uint64_t k2 = a.Lgota == 1 ? 1 : 0;
    TRankKey key;
    key.Hi = k1 << 33 | static_cast<uint64_t>(b.SumBal) << 17 | k2 << 16 | b.ProfBal;
    key.Lo = static_cast<uint32_t>(a.AttBal) << 16 | b.Prior;
    return key;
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
