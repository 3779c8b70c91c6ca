/*
 * Reads a file through a POSIX descriptor and holds it to a size limit. Open refuses a regular
 * file whose size is already too large; for pipes, or a file that grows, Read counts the bytes and
 * fails once they pass the limit. Read returns 0 both at the end and on a fault, so the caller
 * must then ask Failed.
 */
#include "cli/file_in.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileIn::~TFileIn() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string TFileIn::TooLarge(const std::string& path, size_t maxBytes) {
    return path + ": the file is larger than " + std::to_string(maxBytes >> 20) + " MiB";
}

bool TFileIn::Open(const std::string& path, size_t maxBytes) {
    path_ = path;
    max_ = maxBytes;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<unsigned long long>(st.st_size) > max_) {
            error_ = TooLarge(path, max_);
            return false;
        }
        size_ = static_cast<size_t>(st.st_size);
        regular_ = true;
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return true;
}

size_t TFileIn::Read(char* to, size_t room) {
    if (fd_ < 0 || Failed())
        return 0;
    // One byte beyond the limit is enough to know the file is too large.
    room = std::min(room, max_ + 1 - total_);
    for (;;) {
        const ssize_t got = ::read(fd_, to, room);
        // A signal that interrupts the read before any data arrives is no fault.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error_ = path_ + ": cannot read: " + std::strerror(errno);
            return 0;
        }
        total_ += static_cast<size_t>(got);
        // With a limit of 10 and 8 bytes read, room was cut to 3; getting all 3 makes 11 and
        // fails.
        if (total_ > max_) {
            error_ = TooLarge(path_, max_);
            return 0;
        }
        return static_cast<size_t>(got);
    }
}
