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
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

#include "data/model.h"
#include "konk/konk.h"
#include "par/parallel.h"
#include "par/threads.h"

namespace {

struct TKeyed {
    uint64_t Hi;
    uint32_t Lo;
    uint32_t Pos;
};

// Memory straight from the system, behind huge pages, and given back to it when freed: lists
// sorted on several threads at once must not leave each thread holding the room of the
// largest list it met (the allocator would keep what was freed).
template <typename T> struct TPageAllocator {
    using value_type = T;
    TPageAllocator() = default;
    template <typename U> TPageAllocator(const TPageAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, n * sizeof(T), MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) { ::munmap(p, n * sizeof(T)); }
    template <typename U> bool operator==(const TPageAllocator<U>&) const { return true; }
};
template <typename T> using TBuffer = std::vector<T, TPageAllocator<T>>;

// What the sort of one list needs beside the list.
struct TSortBuffers {
    TBuffer<TKeyed> Keyed, Spare;
    TBuffer<uint32_t> Heap, Start, Size, Group;
    TBuffer<uint8_t> Touched;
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
void SortKeyed(TBuffer<TKeyed>& keyed, TBuffer<TKeyed>& spare) {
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
    spare.resize(n);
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

void SortList(TMC& l, TSortBuffers& b) {
    const size_t n = l.InUse();
    if (n < 2)
        return;
    TBuffer<TKeyed>& keyed = b.Keyed;
    TBuffer<uint32_t>&heap = b.Heap, &start = b.Start, &size = b.Size, &group = b.Group;
    keyed.resize(n);
    // Keys a block at a time, so that no array of them for the whole list is needed.
    constexpr size_t kKeyBlock = 256;
    TRankKey keys[kKeyBlock];
    for (size_t from = 0; from < n; from += kKeyBlock) {
        const size_t m = std::min(kKeyBlock, n - from);
        RankKeys(l.Items.data() + from, m, keys);
        for (size_t j = 0; j < m; ++j)
            keyed[from + j] = {keys[j].Hi, keys[j].Lo, static_cast<uint32_t>(from + j)};
    }
    SortKeyed(keyed, b.Spare);

    // Group g: its heap of positions is heap[start[g] .. start[g] + size[g]); sorted
    // positions already form a min-heap.
    heap.resize(n);
    group.resize(n);
    start.clear();
    size.clear();
    start.reserve(n); // only the pages written take memory
    size.reserve(n);
    for (size_t j = 0; j < n; ++j) {
        if (j == 0 || keyed[j].Hi != keyed[j - 1].Hi || keyed[j].Lo != keyed[j - 1].Lo) {
            start.push_back(static_cast<uint32_t>(j));
            size.push_back(0);
        }
        heap[j] = keyed[j].Pos;
        ++size.back();
        group[keyed[j].Pos] = static_cast<uint32_t>(start.size() - 1);
    }

    TBuffer<uint8_t>& touched = b.Touched; // its heap is no longer sorted
    touched.assign(start.size(), 0);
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
            touched[h] = 1;
            group[p] = h;
            std::swap(l.Items[i], l.Items[p]);
        }
    }
}

} // namespace

void SortListFast(int k) {
    // The buffers live on from list to list: most lists are short, and fresh memory for each
    // would cost more than their sorting.
    thread_local TSortBuffers buffers;
    SortList(MC[k], buffers);
}

void SortAllFast() {
    // Lists are sorted apart from each other, so those of a large dataset share the
    // processors. The room they take at once stays near what the largest list alone takes: a
    // list is begun only while the lists being sorted leave room for it.
    constexpr size_t kEntriesPerThread = size_t{1} << 17;
    std::vector<size_t> sizes(MC.size());
    size_t total = 0, largest = 0;
    for (size_t k = 0; k < MC.size(); ++k) {
        sizes[k] = MC[k].InUse();
        total += sizes[k];
        largest = std::max(largest, sizes[k]);
    }
    const unsigned threads = par::ThreadsFor(total, kEntriesPerThread);
    if (threads < 2) {
        for (size_t k = 0; k < MC.size(); ++k)
            SortListFast(static_cast<int>(k));
        return;
    }
    const size_t budget = largest + largest / 4;
    std::vector<size_t> order(MC.size()); // largest first
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return sizes[x] > sizes[y]; });
    std::vector<char> taken(order.size(), 0);
    size_t inFlight = 0, left = order.size();
    par::ParallelPicked(
        threads,
        [&]() -> size_t {
            if (left == 0)
                return par::kDone;
            // The largest list not taken that fits beside those being sorted.
            for (size_t i = 0; i < order.size(); ++i)
                if (!taken[i] && (inFlight == 0 || inFlight + sizes[order[i]] <= budget)) {
                    taken[i] = 1;
                    --left;
                    inFlight += sizes[order[i]];
                    return order[i];
                }
            return par::kWait;
        },
        [&](size_t k) {
            TSortBuffers buffers; // its room goes back as soon as the list is sorted
            SortList(MC[k], buffers);
        },
        [&](size_t k) { inFlight -= sizes[k]; });
}
