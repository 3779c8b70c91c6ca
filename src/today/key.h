#pragma once
// The ranking key of an application without its code, packed into two words compared as one
// unsigned number: the larger ranks above. Shared by the ranking and the answers, which rank a
// changed total among the others.
#include "today/model.h"

#include <cstdint>

namespace today {

struct TKey {
    uint64_t Hi = 0, Lo = 0;
    friend bool operator==(const TKey&, const TKey&) = default;
};

inline bool KeyAbove(const TKey& a, const TKey& b) {
    return a.Hi != b.Hi ? a.Hi > b.Hi : a.Lo > b.Lo;
}

// bvi, total, the scores in exam order (missing ones as zeros), pp.
inline TKey KeyOf(const TApplication& a, bool pp) {
    uint8_t s[kMaxExams] = {};
    for (size_t i = 0; i < a.ScoreCount && i < kMaxExams; ++i)
        s[i] = a.Scores[i];
    TKey k;
    k.Hi = uint64_t(a.Bvi) << 63 | uint64_t(a.Total) << 40 | uint64_t(s[0]) << 32 |
           uint64_t(s[1]) << 24 | uint64_t(s[2]) << 16 | uint64_t(s[3]) << 8 | s[4];
    k.Lo = uint64_t(s[5]) << 24 | uint64_t(s[6]) << 16 | uint64_t(s[7]) << 8 | uint64_t(pp ? 1 : 0);
    return k;
}

inline TKey KeyOf(const TData& data, int32_t app) {
    const TApplication& a = data.Applications[size_t(app)];
    return KeyOf(a, data.Applicants[size_t(a.Applicant)].Pp);
}

} // namespace today
