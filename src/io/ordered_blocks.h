#pragma once
// A large table formatted by several threads, a block of rows each, its blocks written in
// their order from a small ring of buffers, so that the memory it takes stays small whatever
// the size of the table.
#include "io/csv_out.h"

#include <cstddef>
#include <functional>

// Writes blocks 0 .. count - 1 into out in order, each formatted by format(text, block) into a
// buffer of its own on one of up to threads threads (on this one alone when threads < 2 or no
// thread starts).
void WriteOrderedBlocks(TCsvOut& out, size_t count, unsigned threads,
                        const std::function<void(TCsvOut& text, size_t block)>& format);
