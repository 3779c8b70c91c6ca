#pragma once
// Fresh room of a large array made on several threads. The kernel makes a page at its first
// write (zeroes it, and for a huge page may first have to gather one), and on one thread that
// work alone costs as much as filling the array; shared out it costs little.
#include <cstddef>
#include <vector>

namespace par {

// Writes one byte of every page of [from, from + bytes) on several threads; the bytes are
// zeroes, so use the room only as fresh storage (or after filling it). Huge pages are asked
// for first where the room holds whole ones: a few hundred of them are made rather than
// tens of thousands of small pages, and the arrays are read all over.
void TouchPages(void* from, size_t bytes);

// v holding n elements, its room beyond what it held touched on several threads before the
// elements are made.
template <typename T> void ResizeTouched(std::vector<T>& v, size_t n) {
    v.reserve(n);
    if (n > v.size())
        TouchPages(static_cast<void*>(v.data() + v.size()), (n - v.size()) * sizeof(T));
    v.resize(n);
}

} // namespace par
