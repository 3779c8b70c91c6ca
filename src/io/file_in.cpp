#include "io/file_in.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileIn::~TFileIn() {
    if (Fd_ >= 0)
        ::close(Fd_);
}

std::string TFileIn::TooLarge(const std::string& path, size_t maxBytes) {
    return path + ": the file is larger than " + std::to_string(maxBytes >> 20) + " MiB";
}

bool TFileIn::Open(const std::string& path, size_t maxBytes) {
    Path_ = path;
    Max_ = maxBytes;
    Fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd_ < 0) {
        Error_ = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(Fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<unsigned long long>(st.st_size) > Max_) {
            Error_ = TooLarge(path, Max_);
            return false;
        }
        Size_ = static_cast<size_t>(st.st_size);
        Regular_ = true;
        ::posix_fadvise(Fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return true;
}

size_t TFileIn::Read(char* to, size_t room) {
    if (Fd_ < 0 || Failed())
        return 0;
    // One byte beyond the limit is enough to know the file is too large.
    room = std::min(room, Max_ + 1 - Total_);
    for (;;) {
        const ssize_t got = ::read(Fd_, to, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Error_ = Path_ + ": cannot read: " + std::strerror(errno);
            return 0;
        }
        Total_ += static_cast<size_t>(got);
        if (Total_ > Max_) {
            Error_ = TooLarge(Path_, Max_);
            return 0;
        }
        return static_cast<size_t>(got);
    }
}

long long TFileIn::ReadAt(char* to, size_t room, size_t offset) const {
    if (Fd_ < 0)
        return -1;
    size_t done = 0;
    while (done < room) {
        const ssize_t got = ::pread(Fd_, to + done, room - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}
