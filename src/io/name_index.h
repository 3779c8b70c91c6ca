#pragma once
// Names to their row: an open-addressing table of row numbers over names held elsewhere
// (the codes of the applicants, the ids of the groups), made for millions of short names
// looked up millions of times.
#include "par/pages.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class TNameIndex final {
public:
    // Room for rows names; key(i) gives the name of row i, valid while the index is used.
    explicit TNameIndex(size_t rows) {
        const size_t slots = std::bit_ceil(std::max<size_t>(rows * 2, 16));
        Slots_.reserve(slots);
        // Looked up at random: huge pages, made on several threads.
        par::TouchPages(Slots_.data(), slots * sizeof(TSlot));
        Slots_.assign(slots, {0, -1});
        Mask_ = slots - 1;
    }

    // Row of the name, or -1.
    template <typename Key> int32_t Find(std::string_view name, Key key) const {
        const uint32_t h = Hash(name);
        for (size_t s = h & Mask_;; s = (s + 1) & Mask_) {
            const TSlot& slot = Slots_[s];
            if (slot.Row < 0)
                return -1;
            if (slot.Hash == h && key(slot.Row) == name)
                return slot.Row;
        }
    }
    // Puts row under name; returns the row that already holds it, or -1.
    template <typename Key> int32_t Insert(std::string_view name, int32_t row, Key key) {
        return Insert(name, Hash(name), row, key);
    }
    // The same with the name's hash made beforehand.
    template <typename Key>
    int32_t Insert(std::string_view name, uint32_t h, int32_t row, Key key) {
        for (size_t s = h & Mask_;; s = (s + 1) & Mask_) {
            TSlot& slot = Slots_[s];
            if (slot.Row < 0) {
                slot = {h, row};
                return -1;
            }
            if (slot.Hash == h && key(slot.Row) == name)
                return slot.Row;
        }
    }

    // The same, safe beside calls of itself on other threads (and nothing else meanwhile):
    // of the rows of one name the smallest stays. Returns a larger row of the name that it met
    // (row itself, or the row it took the place of), or -1 when row is the name's only one
    // so far.
    template <typename Key>
    int32_t InsertShared(std::string_view name, uint32_t h, int32_t row, Key key) {
        for (size_t s = h & Mask_;; s = (s + 1) & Mask_) {
            std::atomic_ref<TSlot> slot(Slots_[s]);
            TSlot seen = slot.load(std::memory_order_relaxed);
            for (;;) {
                if (seen.Row < 0) {
                    if (slot.compare_exchange_weak(seen, {h, row}, std::memory_order_relaxed))
                        return -1;
                    continue; // taken meanwhile: seen holds what took it
                }
                if (seen.Hash != h || key(seen.Row) != name)
                    break; // another name's slot: on to the next
                if (seen.Row < row)
                    return row;
                if (slot.compare_exchange_weak(seen, {h, row}, std::memory_order_relaxed))
                    return seen.Row;
            }
        }
    }

    // Fetches the first slot of a hash from memory, ahead of its use.
    void Prefetch(uint32_t h) const { __builtin_prefetch(&Slots_[h & Mask_]); }

    // A hash of eight bytes at a time, mixed as in splitmix64: codes are a few bytes each.
    static uint32_t Hash(std::string_view s) {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            h = Mix(h ^ w);
        }
        if (i < s.size()) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + i, s.size() - i);
            h = Mix(h ^ w);
        }
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

private:
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    struct alignas(8) TSlot {
        uint32_t Hash;
        int32_t Row;
    };
    std::vector<TSlot> Slots_;
    size_t Mask_ = 0;
};
