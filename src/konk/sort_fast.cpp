// The selection sort of SortList in O(n log n).
//
// At step i the selection sort takes the first position of a largest key in [i, n) and swaps
// it with i. So the keys come out group by group, largest first, and within a group in the
// order of the positions its entries hold at that time. A swap moves the entry at i, when it
// is not of the group being taken, to the position just taken; that entry held the smallest
// position of its own group (every position below i is done). So each group needs only a
// min-heap of its positions: taking pops the front of the leading group, a swap replaces the
// front of the displaced entry's group. Groups are mostly small, so this costs little beyond
// the one sort that forms them.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "data/hugepages.h"
#include "data/model.h"
#include "konk/konk.h"

namespace {

struct TKeyed {
    uint64_t Hi;
    uint32_t Lo;
    uint32_t Pos;
};

// Largest key first; equal keys by position.
bool Before(const TKeyed& a, const TKeyed& b) {
    if (a.Hi != b.Hi)
        return a.Hi > b.Hi;
    if (a.Lo != b.Lo)
        return a.Lo > b.Lo;
    return a.Pos < b.Pos;
}

// Byte t of a key counted from its least significant end, Lo's four bytes first.
unsigned KeyByte(const TKeyed& k, unsigned t) {
    return t < 4 ? (k.Lo >> (8 * t)) & 255u : static_cast<unsigned>(k.Hi >> (8 * (t - 4))) & 255u;
}

// Orders keyed by Before. The entries stand in position order, so a stable sort on the key
// alone, largest first, keeps equal keys in position order: least significant byte first,
// one counting pass per byte, skipping the bytes that all keys share.
void SortKeyed(std::vector<TKeyed>& keyed, std::vector<TKeyed>& spare) {
    constexpr unsigned kBytes = 4 + 7; // Lo, then Hi (below 2^56)
    const size_t n = keyed.size();
    if (n < 64) {
        std::sort(keyed.begin(), keyed.end(), Before);
        return;
    }
    std::array<std::array<uint32_t, 256>, kBytes> count{};
    for (const TKeyed& k : keyed)
        for (unsigned t = 0; t < kBytes; ++t)
            ++count[t][KeyByte(k, t)];
    ResizeBuffer(spare, n);
    for (unsigned t = 0; t < kBytes; ++t) {
        std::array<uint32_t, 256>& c = count[t];
        if (c[KeyByte(keyed[0], t)] == n)
            continue; // every key has this byte
        // Larger bytes first.
        uint32_t at = 0;
        for (int b = 255; b >= 0; --b) {
            const uint32_t here = c[b];
            c[b] = at;
            at += here;
        }
        for (const TKeyed& k : keyed)
            spare[c[KeyByte(k, t)]++] = k;
        keyed.swap(spare);
    }
}

// Restores the min-heap heap[0..size) after its front was replaced.
void SiftDown(uint32_t* heap, size_t size) {
    size_t v = 0;
    const uint32_t x = heap[0];
    for (;;) {
        size_t c = 2 * v + 1;
        if (c >= size)
            break;
        if (c + 1 < size && heap[c + 1] < heap[c])
            ++c;
        if (heap[c] >= x)
            break;
        heap[v] = heap[c];
        v = c;
    }
    heap[v] = x;
}

} // namespace

void SortListFast(int k) {
    TMC& l = MC[k];
    const size_t n = std::min<size_t>(l.Count, l.Items.size());
    if (n < 2)
        return;
    // The buffers live on from list to list: most lists are short, and fresh memory for each
    // would cost more than their sorting.
    thread_local std::vector<TKeyed> keyed;
    thread_local std::vector<uint32_t> heap, start, size, group;
    ResizeBuffer(keyed, n);
    // Keys a block at a time, so that no array of them for the whole list is needed.
    constexpr size_t kKeyBlock = 256;
    TRankKey keys[kKeyBlock];
    for (size_t from = 0; from < n; from += kKeyBlock) {
        const size_t m = std::min(kKeyBlock, n - from);
        RankKeys(l.Items.data() + from, m, keys);
        for (size_t j = 0; j < m; ++j)
            keyed[from + j] = {keys[j].Hi, keys[j].Lo, static_cast<uint32_t>(from + j)};
    }
    thread_local std::vector<TKeyed> spare;
    SortKeyed(keyed, spare);

    // Group g: its heap of positions is heap[start[g] .. start[g] + size[g]); sorted
    // positions already form a min-heap.
    ResizeBuffer(heap, n);
    ResizeBuffer(group, n);
    start.clear();
    size.clear();
    for (size_t j = 0; j < n; ++j) {
        if (j == 0 || keyed[j].Hi != keyed[j - 1].Hi || keyed[j].Lo != keyed[j - 1].Lo) {
            start.push_back(static_cast<uint32_t>(j));
            size.push_back(0);
        }
        heap[j] = keyed[j].Pos;
        ++size.back();
        group[keyed[j].Pos] = static_cast<uint32_t>(start.size() - 1);
    }

    thread_local std::vector<bool> touched; // its heap is no longer sorted
    touched.assign(start.size(), false);
    size_t i = 0;
    for (size_t g = 0; g < start.size(); ++g) {
        uint32_t* const own = heap.data() + start[g];
        // The leading group is only taken from now on: in position order, as sorted.
        if (touched[g])
            std::sort(own, own + size[g]);
        for (uint32_t t = 0; t < size[g]; ++t, ++i) {
            const uint32_t p = own[t];
            if (p == i)
                continue;
            // The entry at i, of a later group whose front i is, moves to p.
            const uint32_t h = group[i];
            uint32_t* const other = heap.data() + start[h];
            other[0] = p;
            SiftDown(other, size[h]);
            touched[h] = true;
            group[p] = h;
            std::swap(l.Items[i], l.Items[p]);
        }
    }
}

void SortAllFast() {
    for (size_t k = 0; k < MC.size(); ++k)
        SortListFast(static_cast<int>(k));
}
