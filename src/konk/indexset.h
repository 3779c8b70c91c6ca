#pragma once
// A set of indices 0..n-1 with insert, erase and "smallest member from i on", each in a few
// word operations: a bitset with one summary level per 64 words below it.
#include <cstddef>
#include <cstdint>
#include <vector>

class TIndexSet final {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    explicit TIndexSet(size_t n);
    void Insert(size_t i);
    void Erase(size_t i);
    bool Contains(size_t i) const { return Levels_[0][i >> 6] >> (i & 63) & 1; }
    // The smallest member that is i or more; npos when there is none.
    size_t Next(size_t i) const;

private:
    // Levels_[0] holds the members; bit w of Levels_[h + 1] is set when word w of Levels_[h]
    // is non-zero.
    std::vector<std::vector<uint64_t>> Levels_;
};
