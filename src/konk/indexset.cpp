/*
 * Keeps a bitset under levels of summary words, so that a search can pass over long empty
 * stretches without reading them. Insert and Erase carry a change upward only while a word turns
 * from empty to occupied or back, and Next climbs and descends the same levels. EraseAll changes
 * the bottom level alone and then has Summarise rebuild the rest.
 */
#include "konk/indexset.h"

#include <algorithm>
#include <bit>

// For n = 5000 the levels have 79, 2 and 1 words; n = 0 leaves one empty level, on which Next
// returns npos.
TIndexSet::TIndexSet(size_t n) {
    size_t words = (n + 63) / 64;
    Levels_.emplace_back(words, 0);
    while (words > 1) {
        words = (words + 63) / 64;
        Levels_.emplace_back(words, 0);
    }
}

void TIndexSet::Insert(size_t i) {
    for (auto& level : Levels_) {
        uint64_t& word = level[i >> 6];
        const bool had = word != 0;
        word |= static_cast<uint64_t>(1) << (i & 63);
        if (had)
            return; // the summaries above already mark this word
        i >>= 6;
    }
}

void TIndexSet::Erase(size_t i) {
    for (auto& level : Levels_) {
        uint64_t& word = level[i >> 6];
        word &= ~(static_cast<uint64_t>(1) << (i & 63));
        if (word != 0)
            return;
        i >>= 6;
    }
}

size_t TIndexSet::Next(size_t i) const {
    size_t h = 0;
    size_t pos = i;
    // Climb until some level has a set bit at or after pos in the same word...
    for (;;) {
        if (h == Levels_.size())
            return npos;
        const size_t w = pos >> 6;
        // Also ends the search when i lies past the last word, or when the climb stepped beyond
        // the end of a level.
        if (w >= Levels_[h].size())
            return npos;
        const uint64_t bits = Levels_[h][w] & (~static_cast<uint64_t>(0) << (pos & 63));
        if (bits != 0) {
            pos = (w << 6) | static_cast<size_t>(std::countr_zero(bits));
            break;
        }
        pos = w + 1; // the words after w, one level up
        ++h;
    }
    // ...then follow the lowest set bits down.
    while (h > 0) {
        --h;
        pos = (pos << 6) | static_cast<size_t>(std::countr_zero(Levels_[h][pos]));
    }
    return pos;
}

// Works from the bottom up, since each level is built from the finished one below it.
void TIndexSet::Summarise() {
    for (size_t h = 1; h < Levels_.size(); ++h) {
        std::vector<uint64_t>& up = Levels_[h];
        const std::vector<uint64_t>& down = Levels_[h - 1];
        std::fill(up.begin(), up.end(), 0);
        for (size_t w = 0; w < down.size(); ++w)
            if (down[w] != 0)
                up[w >> 6] |= static_cast<uint64_t>(1) << (w & 63);
    }
}

void TIndexSet::EraseAll(const TIndexSet& o) {
    std::vector<uint64_t>& words = Levels_[0];
    const std::vector<uint64_t>& gone = o.Levels_[0];
    for (size_t w = 0; w < words.size(); ++w)
        words[w] &= ~gone[w];
    Summarise();
}
