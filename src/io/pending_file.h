#pragma once
// A file written under a temporary name beside its final one, so that a write cut short
// (a full disk) never leaves a truncated table where a complete one is expected: only Commit
// gives it its name; until then, and on failure, it is removed.
#include "io/csv_out.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

class TPendingFile final {
public:
    explicit TPendingFile(std::filesystem::path path)
        : Path_(std::move(path)),
          Temp_(Path_.string() + ".part-" + std::to_string(static_cast<long>(::getpid()))) {}
    ~TPendingFile() {
        if (!Committed_)
            std::remove(Temp_.c_str());
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    // Writes one table; false with the fault on err, each message led by `program: `.
    template <typename Writer> bool Write(Writer write, std::FILE* err, const char* program) {
        std::FILE* f = std::fopen(Temp_.c_str(), "wb");
        if (!f && errno == ENOMEM)
            throw std::bad_alloc(); // told as memory running out anywhere else
        if (!f) {
            std::fprintf(err, "%s: %s: cannot create: %s\n", program, Path_.c_str(),
                         std::strerror(errno));
            return false;
        }
        bool ok;
        {
            TCsvOut out(f);
            write(out);
            ok = out.Flush();
        }
        ok = std::fclose(f) == 0 && ok;
        if (!ok)
            std::fprintf(err, "%s: %s: cannot write: %s\n", program, Path_.c_str(),
                         std::strerror(errno));
        return ok;
    }
    // Gives the complete file its name; false with the fault on err.
    bool Commit(std::FILE* err, const char* program) {
        if (std::rename(Temp_.c_str(), Path_.c_str()) != 0) {
            std::fprintf(err, "%s: %s: cannot write: %s\n", program, Path_.c_str(),
                         std::strerror(errno));
            return false;
        }
        Committed_ = true;
        return true;
    }

private:
    std::filesystem::path Path_;
    std::string Temp_;
    bool Committed_ = false;
};
