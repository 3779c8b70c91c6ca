/*
 * Opens a file by descriptor and hands out its bytes under a size limit. Open settles the kind,
 * size and limit that both readers rely on, so it must come first. Read advances the descriptor's
 * position and its running total, while ReadAt uses pread and changes nothing but the atomic byte
 * counter. Faults in Open and Read are kept as a message, and that message is itself the failed
 * state.
 */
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
    // The shift rounds down to whole MiB: 1572864 bytes show as 1.
    return path + ": the file is larger than " + std::to_string(maxBytes >> 20) + " MiB";
}

bool TFileIn::Open(const std::string& path, size_t maxBytes, const TFileRules& rules) {
    Path_ = rules.Name.empty() ? path : rules.Name;
    Max_ = maxBytes;
    Fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (rules.RegularOnly ? O_NONBLOCK : 0));
    if (Fd_ < 0) {
        Errno_ = errno;
        OpenFault_ = TOpenFault::System;
        Error_ = Path_ + ": cannot open: " + std::strerror(Errno_);
        return false;
    }
    struct stat st {};
    // When fstat fails the kind stays unknown: refused under RegularOnly, otherwise read as a
    // stream with no size.
    const bool known = ::fstat(Fd_, &st) == 0;
    if (rules.RegularOnly && !(known && S_ISREG(st.st_mode))) {
        const bool folder = known && S_ISDIR(st.st_mode);
        OpenFault_ = folder ? TOpenFault::Folder : TOpenFault::NotRegular;
        Error_ = Path_ + (folder ? ": a folder, not a file" : ": not a regular file");
        return false;
    }
    // Non-blocking mode was wanted for the opening alone; the other status flags are kept.
    if (rules.RegularOnly)
        ::fcntl(Fd_, F_SETFL, ::fcntl(Fd_, F_GETFL) & ~O_NONBLOCK);
    if (known && S_ISREG(st.st_mode)) {
        if (static_cast<unsigned long long>(st.st_size) > Max_) {
            OpenFault_ = TOpenFault::TooLarge;
            Error_ = TooLarge(Path_, Max_);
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
    // One byte beyond the limit is enough to know the file is too large; a regular file ends
    // at its size when opened.
    room = std::min(room, (Regular_ ? Size_ : Max_ + 1) - Total_);
    if (room == 0)
        return 0;
    for (;;) {
        const ssize_t got = ::read(Fd_, to, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Error_ = Path_ + ": cannot read: " + std::strerror(errno);
            return 0;
        }
        // With Max_ 10, a pipe may give up to 11 bytes in all; the 11th makes the total exceed the
        // limit, and the block holding it is reported as 0 bytes.
        Total_ += static_cast<size_t>(got);
        Taken_.fetch_add(static_cast<size_t>(got), std::memory_order_relaxed);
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
    // Testing offset first keeps the unsigned Size_ - offset from wrapping round.
    if (Regular_)
        room = offset < Size_ ? std::min(room, Size_ - offset) : 0;
    size_t done = 0;
    // pread may return less than asked for, so it is repeated from offset + done until room is
    // full or the file ends.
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
    Taken_.fetch_add(done, std::memory_order_relaxed);
    return static_cast<long long>(done);
}
