#pragma once
// Huge pages behind large arrays that are read all over: the runs and the output read the
// applicants, applications and lists in rank order, and with small pages nearly every such
// read misses the address cache.
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <vector>

// Asks for huge pages behind the room of v not yet touched.
template <typename T> void HugePages(const std::vector<T>& v) {
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const auto from = (reinterpret_cast<uintptr_t>(v.data()) + kHuge - 1) & ~(kHuge - 1);
    const auto to = (reinterpret_cast<uintptr_t>(v.data() + v.capacity())) & ~(kHuge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
