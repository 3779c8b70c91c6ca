#include "dataset/progress.h"

#include "par/parallel.h"

#include <chrono>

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
    bool cancelled = false;
    par::RunBeside(
        work,
        [&] {
            if (!cancelled)
                cancelled = !progress(done());
        },
        kTick);
    return !cancelled;
}
