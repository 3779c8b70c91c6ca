/*
 * Makes the pages of a memory range present by writing to them, split by bytes among as many
 * threads as its size justifies.
 */
#include "par/pages.h"

#include "par/parallel.h"
#include "par/threads.h"

#include <cstdint>
#include <sys/mman.h>

namespace par {

void TouchPages(void* from, size_t bytes) {
    constexpr size_t kPage = 4096;
    constexpr size_t kBytesPerThread = size_t{4} << 20;
    const unsigned threads = ThreadsFor(bytes, kBytesPerThread);
    const uintptr_t begin = reinterpret_cast<uintptr_t>(from);
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    // The start is rounded up and the end down, so the advice covers whole huge pages only: a room
    // from 1 to 5 MiB gives 2 to 4 MiB.
    const uintptr_t hugeFrom = (begin + kHuge - 1) & ~(kHuge - 1),
                    hugeTo = (begin + bytes) & ~(kHuge - 1);
    if (hugeTo > hugeFrom)
        ::madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_HUGEPAGE);
    const auto span = [&](size_t t) {
        // Only the first write may fall inside a page; later ones land on page starts.
        const uintptr_t lo = begin + bytes * t / threads, hi = begin + bytes * (t + 1) / threads;
        // A byte of every page that meets [lo, hi).
        for (uintptr_t p = lo; p < hi; p = (p + kPage) & ~uintptr_t{kPage - 1})
            *reinterpret_cast<volatile char*>(p) = 0;
    };
    if (threads < 2) {
        span(0);
        return;
    }
    ParallelFor(threads, threads, span);
}

} // namespace par
