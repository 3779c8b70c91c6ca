#pragma once
// Huge pages behind large arrays that are read all over: the runs and the output read the
// applicants and applications in rank order, a sort moves entries all over its buffers, and
// with small pages nearly every such read misses the address cache.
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

// v.resize(n), with fresh room behind huge pages when it must grow (its old content is lost
// then: for buffers that are filled anew).
template <typename T> void ResizeBuffer(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) {
        std::vector<T> fresh;
        fresh.reserve(n);
        HugePages(fresh);
        v.swap(fresh);
    }
    v.resize(n);
}
