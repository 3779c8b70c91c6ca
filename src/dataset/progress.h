#pragma once
// Long work that reports how far it has got and can be cancelled.
#include <functional>

// Told the share of the work done (0 to 1; kShareUnknown while it cannot be told); answers
// false to cancel. Called on the thread that started the work, so a window may update itself
// from it.
using TProgress = std::function<bool(double done)>;
inline constexpr double kShareUnknown = -1;

// Runs work on a worker thread and meanwhile tells progress every few milliseconds that the
// share done is `done`. Work that has begun cannot be stopped half-way: a cancel is answered
// when it has ended, and the caller then throws away what it made. Returns false when
// progress asked to cancel (work is then not started at all if the first call cancels).
// Without progress the work runs on the calling thread. The work must not need the calling
// thread, and the calling thread must not touch what the work changes until this returns.
// An exception of the work or of progress is rethrown here once the work has ended.
bool RunWatched(const std::function<void()>& work, const TProgress& progress, double done);
// The same, telling the share that done() gives at each call (read on the calling thread while
// the work goes on, so it must be safe to read then).
bool RunWatched(const std::function<void()>& work, const TProgress& progress,
                const std::function<double()>& done);
