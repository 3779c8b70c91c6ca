#pragma once
// The one way work runs on other threads. Each call starts its threads and has ended them all
// when it returns, so calls nest freely. A failure of any thread (an exception, running out
// of memory) is carried to the caller: no new task begins once one has thrown, every wait
// of the others ends, and when all have stopped the first exception is rethrown on the calling
// thread. A thread that cannot be started leaves its share to the others, the caller included.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace par {

// Calls task(i) once for every i in [0, n), on up to `threads` threads (the caller one of
// them), each thread taking the next i as it comes free.
void ParallelFor(size_t n, unsigned threads, const std::function<void(size_t i)>& task);

// What pick() answers beside a task.
inline constexpr size_t kDone = SIZE_MAX;     // every task handed out
inline constexpr size_t kWait = SIZE_MAX - 1; // none may begin before a running one ends

// Tasks chosen one at a time as threads come free: pick() names the next task (or kDone, or
// kWait while a task runs), run(task) does it, ended(task) is told of every task that ran,
// also of one that threw. pick() and ended() run under one lock, so they may share state
// without one of their own.
void ParallelPicked(unsigned threads, const std::function<size_t()>& pick,
                    const std::function<void(size_t task)>& run,
                    const std::function<void(size_t task)>& ended);

// Items 0 .. n - 1 made on up to `threads` threads and used one by one in their order on the
// caller: make(i, slot) fills slot i % window, use(i, slot) takes it; an item is begun only
// once the item `window` before it has been used, so that at most window of them are held.
// The caller makes items too whenever the next one to use has not been begun.
void ParallelOrdered(size_t n, unsigned threads, size_t window,
                     const std::function<void(size_t i, size_t slot)>& make,
                     const std::function<void(size_t i, size_t slot)>& use);

// Runs work on a thread of its own and meanwhile calls tick() on the caller every `every`
// until the work has ended (after a tick throws, no more ticks; its exception is rethrown
// once the work has ended, after the work's own). Without a thread to be had, the work runs
// on the caller and tick() is not called.
void RunBeside(const std::function<void()>& work, const std::function<void()>& tick,
               std::chrono::milliseconds every);

} // namespace par
