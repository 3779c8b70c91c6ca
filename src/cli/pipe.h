#pragma once
// The pipe abitron-cli writes its tables into.
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

// A pipe of the default 64 KiB makes the writer wait for the reader every few rows; a wider
// one (where the system allows it) lets each block of the table go in one write.
inline void WidenPipe(std::FILE* f) {
    struct stat st {};
    const int fd = ::fileno(f);
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode))
        ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
}
