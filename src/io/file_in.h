#pragma once
// A file read from start to end in blocks, refused as soon as it proves larger than allowed:
// a regular file by its size before anything is read, any other (a pipe, a device) once it
// has given more bytes than that. A regular file is read up to the size it had when opened,
// so that a file growing meanwhile reads the same however it is read.
#include <atomic>
#include <cstddef>
#include <string>

// How a file is opened.
struct TFileRules {
    // Anything but a regular file is refused, and opening never waits (for the writer of a
    // FIFO, say): for a caller that must not block.
    bool RegularOnly = false;
    // The file's name in messages; its path when empty.
    std::string Name;
};

// Why Open refused a file.
enum class TOpenFault { None, System, Folder, NotRegular, TooLarge };

class TFileIn final {
public:
    TFileIn() = default;
    ~TFileIn();
    TFileIn(const TFileIn&) = delete;
    TFileIn& operator=(const TFileIn&) = delete;

    // False with the message in Error() when the file cannot be opened or is too large;
    // OpenFault() and SystemError() tell why.
    bool Open(const std::string& path, size_t maxBytes, const TFileRules& rules = {});
    // Up to room bytes into to; 0 at the end, after a read error and once the file has proved
    // too large (then Failed() is true and Error() says why).
    size_t Read(char* to, size_t room);

    // Up to room bytes from offset on, without moving the position Read goes on from, so that
    // several threads may read parts of the file at once; fewer only at the end of the file
    // (of a regular file: its size when opened), -1 after a read error.
    long long ReadAt(char* to, size_t room, size_t offset) const;

    bool Failed() const { return !Error_.empty(); }
    // The name messages give the file.
    const std::string& Name() const { return Path_; }
    const std::string& Error() const { return Error_; }
    // The size of a regular file; 0 for anything else.
    size_t SizeHint() const { return Size_; }
    bool Regular() const { return Regular_; }
    TOpenFault OpenFault() const { return OpenFault_; }
    // The errno of a System fault.
    int SystemError() const { return Errno_; }
    // Bytes handed out so far by Read and ReadAt, safe to read on any thread (for progress).
    size_t Taken() const { return Taken_.load(std::memory_order_relaxed); }

    // The message for a file over maxBytes.
    static std::string TooLarge(const std::string& path, size_t maxBytes);

private:
    int Fd_ = -1;
    std::string Path_;
    size_t Max_ = 0;
    size_t Size_ = 0;
    size_t Total_ = 0;
    bool Regular_ = false;
    TOpenFault OpenFault_ = TOpenFault::None;
    int Errno_ = 0;
    mutable std::atomic<size_t> Taken_{0};
    std::string Error_;
};
