#pragma once
// How many threads a step may start without taking processors that others already use.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

// The processors not busy on average over the last minute, less reserved (those this process
// keeps busy itself), at most cap; 0 when none is idle.
inline unsigned IdleProcessors(unsigned cap, unsigned reserved) {
    const unsigned all = std::thread::hardware_concurrency();
    double load[1] = {0};
    const double busy = ::getloadavg(load, 1) == 1 ? std::ceil(load[0]) : 0;
    const double idle = static_cast<double>(all) - busy - static_cast<double>(reserved);
    return idle <= 0 ? 0u : std::min(cap, static_cast<unsigned>(idle));
}
