#include "data/model.h"
#include "konk/konk.h"

TRankKey RankKey(int32_t i) {
    const TMB& b = MB[i];
    const TMA& a = MA[b.Abit];
    // "Вне конкурса" and "Без экзаменов" outrank everything, then the total; "Преимущество"
    // only decides between equal totals.
    const uint64_t k1 = a.Lgota >= 2 ? a.Lgota : 0;
    const uint64_t k2 = a.Lgota == 1 ? 1 : 0;
    TRankKey key;
    key.Hi = k1 << 33 | static_cast<uint64_t>(b.SumBal) << 17 | k2 << 16 | b.ProfBal;
    key.Lo = static_cast<uint32_t>(a.AttBal) << 16 | b.Prior;
    return key;
}

bool RanksBelow(int32_t a, int32_t b) {
    return RankKey(a) < RankKey(b);
}
