/*
 * Derives a thread count from the affinity mask and the amount of work, unless the atomic override
 * is nonzero.
 */
#include "par/threads.h"

#include <algorithm>
#include <atomic>
#include <sched.h>

namespace par {

namespace {
std::atomic<unsigned> Forced{0};
} // namespace

unsigned Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // A failed query counts as one processor.
    int n = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp(static_cast<unsigned>(std::max(n, 1)), 1u, kMaxThreads);
}

unsigned ThreadsFor(size_t amount, size_t leastPerThread) {
    if (const unsigned forced = Forced.load())
        return forced;
    // Rounds down: 10 units at 4 each give 2 shares. A zero minimum makes each unit a share.
    const size_t shares = leastPerThread ? amount / leastPerThread : amount;
    return static_cast<unsigned>(std::clamp<size_t>(shares, 1, Processors()));
}

unsigned ForceThreads(unsigned n) {
    return Forced.exchange(n);
}

} // namespace par
