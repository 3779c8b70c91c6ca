#pragma once
// Threads for a step of work: how many it may start without taking processors that others
// already use, and starting them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

// The processors not busy on average over the last minute, less reserved (those this process
// keeps busy itself), at most cap; 0 when none is idle.
inline unsigned IdleProcessors(unsigned cap, unsigned reserved) {
    const unsigned all = std::thread::hardware_concurrency();
    double load[1] = {0};
    const double busy = ::getloadavg(load, 1) == 1 ? std::ceil(load[0]) : 0;
    const double idle = static_cast<double>(all) - busy - static_cast<double>(reserved);
    return idle <= 0 ? 0u : std::min(cap, static_cast<unsigned>(idle));
}

// Up to count threads, each running work; as many as the system gives (the callers share the
// work out among those that run). They are waited for when the pool goes.
class TThreads final {
public:
    TThreads(unsigned count, const std::function<void()>& work) {
        try {
            for (unsigned t = 0; t < count; ++t)
                Pool_.emplace_back(work);
        } catch (...) {
            // Fewer threads than asked.
        }
    }
    ~TThreads() {
        for (std::thread& t : Pool_)
            t.join();
    }
    TThreads(const TThreads&) = delete;
    TThreads& operator=(const TThreads&) = delete;

    size_t Started() const { return Pool_.size(); }

private:
    std::vector<std::thread> Pool_;
};
