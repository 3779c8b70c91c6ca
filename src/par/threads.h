#pragma once
// How many threads a step of work may use: one rule for every step. The processors this
// process may run on (its affinity mask, so that `taskset` and container limits count), at
// most kMaxThreads, and no more than the work gives each thread its least worthwhile share;
// below two such shares the work runs on the caller alone.
#include <cstddef>

namespace par {

inline constexpr unsigned kMaxThreads = 16;

// The processors of the affinity mask, 1 to kMaxThreads.
unsigned Processors();

// Threads (the caller counted) for work of `amount` units of which each thread should have at
// least `leastPerThread`: 1 to Processors(). A forced count (below) is returned as it is.
unsigned ThreadsFor(size_t amount, size_t leastPerThread);

// For tests: every step uses exactly n threads whatever its size (0: the rule again).
// Returns the count forced before.
unsigned ForceThreads(unsigned n);

// Forces a count for its lifetime, so that a failing check cannot leave it set.
class TForcedThreads final {
public:
    explicit TForcedThreads(unsigned n) : Before_(ForceThreads(n)) {}
    ~TForcedThreads() { ForceThreads(Before_); }
    TForcedThreads(const TForcedThreads&) = delete;
    TForcedThreads& operator=(const TForcedThreads&) = delete;

private:
    unsigned Before_;
};

} // namespace par
