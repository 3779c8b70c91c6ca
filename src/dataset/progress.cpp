#include "dataset/progress.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {
// Often enough for a progress dialog to stay responsive, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kTick{20};
} // namespace

bool RunWatched(const std::function<void()>& work, const TProgress& progress, double done) {
    return RunWatched(work, progress, [done] { return done; });
}

bool RunWatched(const std::function<void()>& work, const TProgress& progress,
                const std::function<double()>& done) {
    if (!progress) {
        work();
        return true;
    }
    if (!progress(done()))
        return false;
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    std::exception_ptr thrown;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
        std::lock_guard lock(m);
        finished = true;
        cv.notify_one();
    });
    bool cancelled = false;
    std::unique_lock lock(m);
    while (!cv.wait_for(lock, kTick, [&] { return finished; })) {
        if (cancelled)
            continue;
        lock.unlock();
        cancelled = !progress(done());
        lock.lock();
    }
    lock.unlock();
    worker.join();
    if (thrown)
        std::rethrow_exception(thrown);
    return !cancelled;
}
