#pragma once
// A file read from start to end in blocks, refused as soon as it proves larger than allowed:
// a regular file by its size before anything is read, any other (a pipe, a device) once it
// has given more bytes than that.
#include <cstddef>
#include <string>

class TFileIn final {
public:
    TFileIn() = default;
    ~TFileIn();
    TFileIn(const TFileIn&) = delete;
    TFileIn& operator=(const TFileIn&) = delete;

    // False with the message in Error() when the file cannot be opened or is too large.
    bool Open(const std::string& path, size_t maxBytes);
    // Up to room bytes into to; 0 at the end, after a read error and once the file has proved
    // too large (then Failed() is true and Error() says why).
    size_t Read(char* to, size_t room);

    // Up to room bytes from offset on, without moving the position Read goes on from, so that
    // several threads may read parts of the file at once; fewer only at the end of the file,
    // -1 after a read error.
    long long ReadAt(char* to, size_t room, size_t offset) const;

    bool Failed() const { return !Error_.empty(); }
    const std::string& Error() const { return Error_; }
    // The size of a regular file; 0 for anything else.
    size_t SizeHint() const { return Size_; }
    bool Regular() const { return Regular_; }

    // The message for a file over maxBytes.
    static std::string TooLarge(const std::string& path, size_t maxBytes);

private:
    int Fd_ = -1;
    std::string Path_;
    size_t Max_ = 0;
    size_t Size_ = 0;
    size_t Total_ = 0;
    bool Regular_ = false;
    std::string Error_;
};
