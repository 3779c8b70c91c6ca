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
#include <bit>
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

// A run of equal keys while the selection proceeds: Size entries, their positions a min-heap.
struct TGroup {
    uint32_t Size, At;
};
// A position of the list: its entry, and the group of that entry.
struct TSlot {
    int32_t Item;
    uint32_t Group;
};

// What the sort of one list needs beside the list.
struct TSortBuffers {
    TBuffer<TKeyed> Keyed, Spare;
    TBuffer<uint64_t> Words, SpareWords;
    TBuffer<uint32_t> Heap;
    TBuffer<TGroup> Groups;
    TBuffer<TSlot> Slots;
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

// The bits in which the keys of one list differ, gathered into one narrow number that orders
// as the whole key does (the bits all keys share decide nothing). Real lists differ in some
// 30 bits of the 81: with the position beside them one 64-bit word stands for an entry.
class TNarrowKey {
public:
    // From the bits that are set in some key and clear in another.
    TNarrowKey(uint64_t hiVaries, uint64_t loVaries) {
        AddRuns(loVaries, false);
        AddRuns(hiVaries, true);
    }
    unsigned Bits() const { return Bits_; }
    uint64_t Of(uint64_t hi, uint32_t lo) const {
        uint64_t v = 0;
        for (unsigned r = 0; r < Count_; ++r) {
            const TRun& run = Runs_[r];
            v |= ((run.Hi ? hi : lo) >> run.From & run.Mask) << run.To;
        }
        return v;
    }

private:
    struct TRun {
        bool Hi;
        uint8_t From, To;
        uint64_t Mask;
    };
    // Each run of set bits of `varies`, in order from the least significant.
    void AddRuns(uint64_t varies, bool hi) {
        while (varies) {
            const auto from = static_cast<unsigned>(std::countr_zero(varies));
            const auto width = static_cast<unsigned>(std::countr_one(varies >> from));
            const uint64_t mask = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
            Runs_[Count_++] = {hi, static_cast<uint8_t>(from), static_cast<uint8_t>(Bits_), mask};
            Bits_ += width;
            varies = width + from >= 64 ? 0 : varies & ~(mask << from);
        }
    }
    std::array<TRun, 64> Runs_{};
    unsigned Count_ = 0, Bits_ = 0;
};

// Digits of at most 11 bits: each count table stays within the first-level cache.
struct TDigits {
    explicit TDigits(unsigned bits)
        : Passes((bits + 10) / 11), Width(Passes ? (bits + Passes - 1) / Passes : 0),
          Mask((uint64_t{1} << Width) - 1) {}
    unsigned Passes, Width;
    uint64_t Mask;
};

// The order of SortKeyed on entries packed as (largest key first) << shift | position: an
// ascending stable sort of the key bits, digit by digit from the least significant. count
// holds, for each digit, how many words have each value of it.
void SortWords(TBuffer<uint64_t>& words, TBuffer<uint64_t>& spare, unsigned shift, const TDigits& d,
               std::vector<uint32_t>& count) {
    const size_t n = words.size();
    spare.resize(n);
    for (unsigned t = 0; t < d.Passes; ++t) {
        uint32_t* const c = count.data() + (size_t{t} << d.Width);
        const unsigned at = shift + t * d.Width;
        if (c[words[0] >> at & d.Mask] == n)
            continue;
        uint32_t sum = 0;
        for (size_t b = 0; b <= d.Mask; ++b) {
            const uint32_t here = c[b];
            c[b] = sum;
            sum += here;
        }
        for (const uint64_t w : words)
            spare[c[w >> at & d.Mask]++] = w;
        words.swap(spare);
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

// Which bits of the keys differ from one key to another.
struct TVaries {
    uint64_t HiAny = 0, HiAll = ~uint64_t{0};
    uint32_t LoAny = 0, LoAll = ~uint32_t{0};
    void Add(uint64_t hi, uint32_t lo) {
        HiAny |= hi;
        HiAll &= hi;
        LoAny |= lo;
        LoAll &= lo;
    }
};

// Sorts the n keys (Hi in words, Lo in heap, in position order) by Before: heap takes the
// positions in their sorted order, groups the runs of equal keys, each slot its entry's group.
void SortPositions(TSortBuffers& b, size_t n, const TVaries& varies) {
    TBuffer<uint64_t>& words = b.Words;
    TBuffer<uint32_t>& heap = b.Heap;
    TBuffer<TGroup>& groups = b.Groups;
    TBuffer<TSlot>& slots = b.Slots;
    groups.clear();
    groups.reserve(n); // only the pages written take memory
    // The entry of position pos comes j-th; first: its key differs from the one before.
    auto place = [&](size_t j, uint32_t pos, bool first) {
        if (first)
            groups.push_back({0, static_cast<uint32_t>(j)});
        ++groups.back().Size;
        heap[j] = pos;
        slots[pos].Group = static_cast<uint32_t>(groups.size() - 1);
    };
    const TNarrowKey narrow(varies.HiAny ^ varies.HiAll, varies.LoAny ^ varies.LoAll);
    const unsigned shift = static_cast<unsigned>(std::bit_width(n - 1));
    if (narrow.Bits() + shift > 64) {
        TBuffer<TKeyed>& keyed = b.Keyed;
        keyed.resize(n);
        for (size_t j = 0; j < n; ++j)
            keyed[j] = {words[j], heap[j], static_cast<uint32_t>(j)};
        SortKeyed(keyed, b.Spare);
        for (size_t j = 0; j < n; ++j)
            place(j, keyed[j].Pos,
                  j == 0 || keyed[j].Hi != keyed[j - 1].Hi || keyed[j].Lo != keyed[j - 1].Lo);
    } else {
        // Ascending words put the largest key first, equal keys by position.
        const uint64_t top = narrow.Bits() == 0 ? 0 : ~uint64_t{0} >> (64 - narrow.Bits());
        const TDigits d(narrow.Bits());
        if (n < 64 || d.Passes == 0) {
            for (size_t j = 0; j < n; ++j)
                words[j] = (top - narrow.Of(words[j], heap[j])) << shift | j;
            std::sort(words.begin(), words.end());
        } else {
            // The counts of every digit in the same pass.
            std::vector<uint32_t> count(size_t{d.Passes} << d.Width, 0);
            for (size_t j = 0; j < n; ++j) {
                const uint64_t w = (top - narrow.Of(words[j], heap[j])) << shift | j;
                words[j] = w;
                for (unsigned t = 0; t < d.Passes; ++t)
                    ++count[(size_t{t} << d.Width) + (w >> (shift + t * d.Width) & d.Mask)];
            }
            SortWords(words, b.SpareWords, shift, d, count);
        }
        const uint64_t pos = (uint64_t{1} << shift) - 1;
        for (size_t j = 0; j < n; ++j)
            place(j, static_cast<uint32_t>(words[j] & pos),
                  j == 0 || (words[j] ^ words[j - 1]) > pos);
    }
    for (TGroup& g : groups)
        if (g.Size == 1)
            g.At = heap[g.At];
}

void SortList(TMC& l, TSortBuffers& b) {
    const size_t n = l.InUse();
    if (n < 2)
        return;
    // The keys' two halves go where the sort wants them next: no array of whole keys.
    TBuffer<uint64_t>& hi = b.Words;
    TBuffer<uint32_t>& lo = b.Heap;
    TBuffer<TSlot>& slots = b.Slots;
    hi.resize(n);
    lo.resize(n);
    slots.resize(n);
    TVaries varies;
    // The entries point all over MB and MA. Each key's two records are asked for ahead, the
    // application's first, its applicant's once the application has come, so that many
    // loads are under way at once rather than each in turn.
    constexpr size_t kAhead = 64;
    const int32_t* const items = l.Items.data();
    auto application = [&](size_t j) { return &MB[static_cast<size_t>(items[j])]; };
    for (size_t j = 0; j < n; ++j) {
        if (j + 2 * kAhead < n)
            __builtin_prefetch(application(j + 2 * kAhead));
        if (j + kAhead < n)
            __builtin_prefetch(&MA[static_cast<size_t>(application(j + kAhead)->Abit)].AttBal);
        const TMB& app = *application(j);
        const TRankKey key = RankKeyOf(app, MA[static_cast<size_t>(app.Abit)]);
        hi[j] = key.Hi;
        lo[j] = key.Lo;
        varies.Add(key.Hi, key.Lo);
        slots[j].Item = items[j];
    }
    // Group g's heap of positions is heap[groups[g].At ..) (sorted positions already form a
    // min-heap); a group of one holds its position in At itself. The swaps below reach all
    // over the list, so what one touches at a position (its entry, its group) shares a slot.
    SortPositions(b, n, varies);
    TBuffer<uint32_t>& heap = b.Heap;
    TBuffer<TGroup>& groups = b.Groups;

    size_t i = 0;
    // The entry at i takes the entry at p (of the group being taken); the entry displaced from
    // i, of a later group whose front i is, moves to p.
    auto take = [&](uint32_t p) {
        if (p != i) {
            const TSlot here = slots[i];
            TGroup& other = groups[here.Group];
            if (other.Size == 1) {
                other.At = p;
            } else {
                uint32_t* const h = heap.data() + other.At;
                h[0] = p;
                SiftDown(h, other.Size);
            }
            slots[i].Item = slots[p].Item;
            slots[p] = here;
        }
        ++i;
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        const TGroup own = groups[g];
        if (own.Size == 1) {
            take(own.At);
            continue;
        }
        // The leading group is only taken from now on: in position order. Its heap is still
        // sorted unless an entry of it was moved.
        uint32_t* const h = heap.data() + own.At;
        if (!std::is_sorted(h, h + own.Size))
            std::sort(h, h + own.Size);
        for (uint32_t t = 0; t < own.Size; ++t)
            take(h[t]);
    }
    for (size_t j = 0; j < n; ++j)
        l.Items[j] = slots[j].Item;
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
    std::vector<size_t> order(MC.size()); // largest first
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return sizes[x] > sizes[y]; });
    const unsigned threads = par::ThreadsFor(total, kEntriesPerThread);
    if (threads < 2) {
        // The largest first: the buffers take their room once, never grown by copying.
        for (const size_t k : order)
            SortListFast(static_cast<int>(k));
        return;
    }
    const size_t budget = largest + largest / 4;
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
