#include "io/ordered_blocks.h"

#include "par/parallel.h"

#include <memory>
#include <vector>

void WriteOrderedBlocks(TCsvOut& out, size_t count, unsigned threads,
                        const std::function<void(TCsvOut&, size_t)>& format) {
    if (threads < 2 || count < 2) {
        for (size_t j = 0; j < count; ++j)
            format(out, j);
        return;
    }
    // A ring of buffers, two a thread: a block is formatted once the one a ring before it has
    // gone out.
    const size_t ring = 2 * size_t{threads};
    std::vector<std::unique_ptr<TCsvOut>> texts;
    for (size_t s = 0; s < ring; ++s)
        texts.push_back(std::make_unique<TCsvOut>(nullptr));
    par::ParallelOrdered(
        count, threads, ring,
        [&](size_t j, size_t slot) {
            texts[slot]->Clear();
            format(*texts[slot], j);
        },
        [&](size_t, size_t slot) { out.Rows(texts[slot]->View()); });
}
