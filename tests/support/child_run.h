#pragma once
// Runs a piece of work in a child process (so that a resource limit or a crash stays there)
// and tells how it ended, killing it when it has not ended in time.
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fx {

struct ChildEnd {
    bool Hung = false; // killed after the time allowed
    int Signal = 0;    // the signal that ended it (SIGABRT for std::terminate), else 0
    int Status = -1;   // its exit status when it exited
};

// body runs in the child and returns its exit status; nothing after it runs there.
inline ChildEnd RunInChild(const std::function<int()>& body, std::chrono::seconds allowed) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 120;
        try {
            status = body();
        } catch (...) {
            status = 121;
        }
        ::_exit(status);
    }
    ChildEnd end;
    if (pid < 0) {
        end.Status = -2;
        return end;
    }
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int ws = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &ws, WNOHANG);
        if (r == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &ws, 0);
            end.Hung = true;
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(ws))
        end.Signal = WTERMSIG(ws);
    else if (WIFEXITED(ws))
        end.Status = WEXITSTATUS(ws);
    return end;
}

} // namespace fx
