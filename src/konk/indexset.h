#pragma once
// A set of indices 0..n-1 with insert, erase and "smallest member from i on", each in a few
// word operations: a bitset with one summary level per 64 words below it.
#include <bit>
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
    // Filling a set at once: Mark adds i without the summaries, which Summarise then makes
    // for every mark since; no other call in between.
    void Mark(size_t i) { Levels_[0][i >> 6] |= static_cast<uint64_t>(1) << (i & 63); }
    void Summarise();
    // Calls f with every member, in rising order.
    template <typename F> void ForEach(F f) const {
        const std::vector<uint64_t>& words = Levels_[0];
        for (size_t w = 0; w < words.size(); ++w)
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                f((w << 6) | static_cast<size_t>(std::countr_zero(bits)));
    }
    // ForEach, calling ahead(i) as well for the members a few words further on first: for f
    // reading memory at scattered members, ahead can fetch it in time.
    template <typename F, typename A> void ForEachAhead(F f, A ahead) const {
        const std::vector<uint64_t>& words = Levels_[0];
        for (size_t w = 0; w < words.size(); ++w) {
            if (w + kAhead < words.size())
                for (uint64_t bits = words[w + kAhead]; bits != 0; bits &= bits - 1)
                    ahead(((w + kAhead) << 6) | static_cast<size_t>(std::countr_zero(bits)));
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                f((w << 6) | static_cast<size_t>(std::countr_zero(bits)));
        }
    }
    // Calls f with every member of both sets (of one size), in rising order.
    template <typename F> void ForEachCommon(const TIndexSet& o, F f) const {
        const std::vector<uint64_t>& a = Levels_[0];
        const std::vector<uint64_t>& b = o.Levels_[0];
        for (size_t w = 0; w < a.size(); ++w)
            for (uint64_t bits = a[w] & b[w]; bits != 0; bits &= bits - 1)
                f((w << 6) | static_cast<size_t>(std::countr_zero(bits)));
    }
    // Erases every member of o (of the same size).
    void EraseAll(const TIndexSet& o);
    // Erases every member i for which erase(i) holds, asked in rising order: a word at a
    // time, the summaries made again once at the end.
    template <typename F> void EraseIf(F erase) {
        std::vector<uint64_t>& words = Levels_[0];
        for (size_t w = 0; w < words.size(); ++w)
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                const size_t b = static_cast<size_t>(std::countr_zero(bits));
                if (erase((w << 6) | b))
                    words[w] &= ~(static_cast<uint64_t>(1) << b);
            }
        Summarise();
    }
    // EraseIf, with ahead as in ForEachAhead.
    template <typename F, typename A> void EraseIfAhead(F erase, A ahead) {
        std::vector<uint64_t>& words = Levels_[0];
        for (size_t w = 0; w < words.size(); ++w) {
            if (w + kAhead < words.size())
                for (uint64_t bits = words[w + kAhead]; bits != 0; bits &= bits - 1)
                    ahead(((w + kAhead) << 6) | static_cast<size_t>(std::countr_zero(bits)));
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                const size_t b = static_cast<size_t>(std::countr_zero(bits));
                if (erase((w << 6) | b))
                    words[w] &= ~(static_cast<uint64_t>(1) << b);
            }
        }
        Summarise();
    }

private:
    static constexpr size_t kAhead = 2; // words
    // Levels_[0] holds the members; bit w of Levels_[h + 1] is set when word w of Levels_[h]
    // is non-zero.
    std::vector<std::vector<uint64_t>> Levels_;
};
