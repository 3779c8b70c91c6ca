#pragma once
// A job left to do later, at most once.
#include <functional>

// Runs job, when there is one, and leaves it empty. It is taken before it runs: the job may
// look again at what holds it, or set a new one.
inline void RunPendingJob(std::function<void()>& job) {
    if (!job)
        return;
    const std::function<void()> run = std::move(job);
    job = nullptr;
    run();
}
