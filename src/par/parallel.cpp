/*
 * Runs callbacks on short-lived threads and brings their failures back to the calling thread.
 * TCrew starts, guards and joins the threads for both schedulers, each of which supplies a stop
 * callback that sets its own flag and wakes its waiters. ParallelPicked is the general scheduler
 * and ParallelFor a counter on top of it, while ParallelOrdered passes items through a ring of
 * slots. In each, one mutex guards the bookkeeping and is released while the user's task runs.
 * RunBeside stands apart, with a single thread and a timed wait.
 */
#include "par/parallel.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace par {

namespace {

// Threads running one body, the caller among them, and the first failure of any.
class TCrew final {
public:
    // stop: called (once, on the failing thread) after the first failure is kept, to end the
    // others' waits; it must not throw.
    explicit TCrew(std::function<void()> stop) : Stop_(std::move(stop)) {}

    // Runs worker on up to extra new threads and caller on this one; returns when all ended,
    // rethrowing the first failure.
    void Run(unsigned extra, const std::function<void()>& worker,
             const std::function<void()>& caller) {
        // Declared outside the try, so that threads already started are still joined when a later
        // one cannot be.
        std::vector<std::thread> threads;
        try {
            threads.reserve(extra);
            for (unsigned t = 0; t < extra; ++t)
                threads.emplace_back([this, &worker] { Guard(worker); });
        } catch (...) {
            // Fewer threads: the work is shared out among those that run.
        }
        // Guarded as well: an exception from the caller's share must not skip the joins below,
        // since destroying a joinable thread terminates the program.
        Guard(caller);
        for (std::thread& t : threads)
            t.join();
        // Read without M_, because the joins have ended every other thread that could write it.
        if (First_)
            std::rethrow_exception(First_);
    }

private:
    void Guard(const std::function<void()>& body) noexcept {
        try {
            body();
        } catch (...) {
            bool first = false;
            {
                std::lock_guard lock(M_);
                if (!First_) {
                    First_ = std::current_exception();
                    first = true;
                }
            }
            // Called after M_ is released, since Stop_ takes the scheduler's own mutex; the two
            // are never held together.
            if (first)
                Stop_();
        }
    }

    std::function<void()> Stop_;
    std::mutex M_;
    std::exception_ptr First_;
};

// The caller counts as one thread, so 4 gives 3 new ones, and 0 or 1 gives none.
unsigned Extra(unsigned threads) {
    return threads > 1 ? threads - 1 : 0;
}

} // namespace

void ParallelPicked(unsigned threads, const std::function<size_t()>& pick,
                    const std::function<void(size_t)>& run,
                    const std::function<void(size_t)>& ended) {
    std::mutex m;
    std::condition_variable changed;
    bool stop = false;
    size_t running = 0;
    TCrew crew([&] {
        std::lock_guard lock(m);
        stop = true;
        changed.notify_all();
    });
    auto work = [&] {
        std::unique_lock lock(m);
        for (;;) {
            if (stop)
                return;
            // Called with m held, so choosing a task and counting it as running are one step to
            // the other threads.
            const size_t task = pick();
            if (task == kDone)
                return;
            if (task == kWait) {
                // With nothing running, no thread would be left to notify, and the wait would last
                // forever.
                if (running == 0)
                    throw std::logic_error("par: nothing runs that a wait could wait for");
                changed.wait(lock);
                continue;
            }
            ++running;
            lock.unlock();
            try {
                run(task);
            } catch (...) {
                lock.lock();
                stop = true; // before any other thread can pick again
                --running;
                ended(task);
                changed.notify_all();
                // Unwinding releases m before Guard calls the stop callback, which locks it again.
                throw;
            }
            lock.lock();
            --running;
            ended(task);
            changed.notify_all();
        }
    };
    crew.Run(Extra(threads), work, work);
}

void ParallelFor(size_t n, unsigned threads, const std::function<void(size_t)>& task) {
    size_t next = 0;
    // No more threads than tasks: 3 tasks on 8 threads start 2 beside the caller. The plain
    // counter suffices because pick runs under the scheduler's lock.
    ParallelPicked(
        n < threads ? static_cast<unsigned>(n) : threads, [&] { return next < n ? next++ : kDone; },
        task, [](size_t) {});
}

void ParallelOrdered(size_t n, unsigned threads, size_t window,
                     const std::function<void(size_t, size_t)>& make,
                     const std::function<void(size_t, size_t)>& use) {
    // The window is a divisor in i % window, so it must not be 0.
    if (window == 0)
        window = 1;
    std::mutex m;
    std::condition_variable changed;
    bool stop = false;
    size_t begun = 0, used = 0; // items begun, items used
    // A slot's flag is 1 from the time its item is made until it has been used.
    std::vector<char> ready(window, 0);
    TCrew crew([&] {
        std::lock_guard lock(m);
        stop = true;
        changed.notify_all();
    });
    // Makes item i, begun under the lock (held again on return).
    auto makeOne = [&](std::unique_lock<std::mutex>& lock, size_t i) {
        lock.unlock();
        try {
            make(i, i % window);
        } catch (...) {
            lock.lock();
            stop = true; // before any other thread can begin an item
            changed.notify_all();
            throw;
        }
        lock.lock();
        ready[i % window] = 1;
        changed.notify_all();
    };
    auto worker = [&] {
        std::unique_lock lock(m);
        for (;;) {
            if (stop || begun == n)
                return;
            // With window 3 and used 2, items up to 4 may begin; item 5 waits, because its slot 2
            // still belongs to item 2.
            if (begun >= used + window) { // no free slot
                changed.wait(lock);
                continue;
            }
            // The index is taken before makeOne releases the lock, so no two threads get the same
            // item.
            makeOne(lock, begun++);
        }
    };
    auto caller = [&] {
        for (size_t i = 0; i < n; ++i) {
            {
                std::unique_lock lock(m);
                // Here used equals i, so slot i % window is free if item i has not begun. Making
                // it here keeps the loop going even without any worker; otherwise another thread
                // has it and will notify.
                while (!stop && !ready[i % window]) {
                    if (begun == i)
                        makeOne(lock, begun++);
                    else
                        changed.wait(lock);
                }
                if (stop)
                    return;
            }
            // Runs unlocked, yet the slot cannot be refilled meanwhile: used advances only
            // afterwards, which holds back item i + window.
            use(i, i % window);
            std::lock_guard lock(m);
            ready[i % window] = 0;
            used = i + 1;
            changed.notify_all();
        }
    };
    crew.Run(Extra(threads), worker, caller);
}

void RunBeside(const std::function<void()>& work, const std::function<void()>& tick,
               std::chrono::milliseconds every) {
    std::mutex m;
    std::condition_variable changed;
    bool ended = false;
    std::exception_ptr workFailure, tickFailure;
    std::thread beside;
    try {
        // The inner try keeps work's exception inside the thread, so the outer catch sees only a
        // failure to start, when work has not yet run.
        beside = std::thread([&] {
            try {
                work();
            } catch (...) {
                workFailure = std::current_exception();
            }
            std::lock_guard lock(m);
            ended = true;
            changed.notify_all();
        });
    } catch (...) {
        work();
        return;
    }
    // Joined on every way out: a thread left unjoined would end the program.
    struct TJoin {
        std::thread& T;
        ~TJoin() {
            if (T.joinable())
                T.join();
        }
    } join{beside};
    {
        std::unique_lock lock(m);
        // The predicate keeps a spurious wake from causing a tick; only a full timeout with ended
        // still false does.
        while (!changed.wait_for(lock, every, [&] { return ended; })) {
            if (tickFailure)
                continue;
            // Released during the tick so that the work thread can set ended without waiting for
            // it.
            lock.unlock();
            try {
                tick();
            } catch (...) {
                tickFailure = std::current_exception();
            }
            lock.lock();
        }
    }
    // Joined before workFailure is read; TJoin then finds nothing left to join.
    beside.join();
    if (workFailure)
        std::rethrow_exception(workFailure);
    if (tickFailure)
        std::rethrow_exception(tickFailure);
}

} // namespace par
