#include "io/ordered_blocks.h"

#include "konk/processors.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// False, with nothing written, when no thread could be started.
bool InParallel(TCsvOut& out, size_t count, unsigned threads,
                const std::function<void(TCsvOut&, size_t)>& format) {
    const size_t ring = 2 * size_t{threads};
    std::vector<std::unique_ptr<TCsvOut>> texts;
    for (size_t s = 0; s < ring; ++s)
        texts.push_back(std::make_unique<TCsvOut>(nullptr));
    std::vector<char> ready(ring, 0);
    std::mutex m;
    std::condition_variable done, freed;
    size_t next = 0, written = 0;

    auto work = [&] {
        for (;;) {
            size_t j;
            {
                std::unique_lock lock(m);
                if (next == count)
                    return;
                j = next++;
                // Its buffer is free once the block a ring before it has gone out.
                freed.wait(lock, [&] { return j < written + ring; });
            }
            TCsvOut& text = *texts[j % ring];
            text.Clear();
            format(text, j);
            {
                std::lock_guard lock(m);
                ready[j % ring] = 1;
            }
            done.notify_one();
        }
    };
    const TThreads pool(threads, work);
    if (pool.Started() == 0)
        return false;
    for (size_t j = 0; j < count; ++j) {
        {
            std::unique_lock lock(m);
            done.wait(lock, [&] { return ready[j % ring] != 0; });
        }
        out.Rows(texts[j % ring]->View());
        {
            std::lock_guard lock(m);
            ready[j % ring] = 0;
            written = j + 1;
        }
        freed.notify_all();
    }
    return true;
}

} // namespace

void WriteOrderedBlocks(TCsvOut& out, size_t count, unsigned threads,
                        const std::function<void(TCsvOut&, size_t)>& format) {
    if (threads >= 2 && count > 1 && InParallel(out, count, threads, format))
        return;
    for (size_t j = 0; j < count; ++j)
        format(out, j);
}
