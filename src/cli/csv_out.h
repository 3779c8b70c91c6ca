#pragma once
// CSV writer: comma-separated fields, LF line ends. A field holding a comma, a quote or a line
// break is quoted, its quotes doubled; everything else goes out as it is. Rows are built in one
// large buffer and written in big blocks.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class TCsvOut final {
public:
    // Writes to f; with f null everything stays in the buffer (Text()).
    explicit TCsvOut(std::FILE* f);
    TCsvOut(const TCsvOut&) = delete;
    TCsvOut& operator=(const TCsvOut&) = delete;

    // A UTF-8 text field, quoted when it needs it.
    void Field(std::string_view utf8);
    // A Windows-1251 text field, converted to UTF-8.
    void Field1251(std::string_view text);
    // A whole number in plain decimal.
    void Num(int64_t v) {
        Sep();
        char* o = Room(24);
        if (v >= 0 && v < 100000) { // the common case: scores, flags, positions
            Len_ = static_cast<size_t>(Small(o, static_cast<uint32_t>(v)) - Buf_.get());
            return;
        }
        Len_ = static_cast<size_t>(std::to_chars(o, o + 24, v).ptr - Buf_.get());
    }
    // An empty field.
    void Empty() { Sep(); }
    // A field written as given: the caller guarantees it needs no quoting.
    void Plain(std::string_view s);
    void EndRow() {
        *Room(1) = '\n';
        ++Len_;
        RowStart_ = true;
        if (Len_ >= kFlushAt)
            MaybeFlush();
    }
    // A whole line of comma-separated names that need no quoting, as a header.
    void Header(std::string_view names);

    // Whole rows formatted elsewhere (by another writer to no file), as they are.
    void Rows(std::string_view rows) {
        Append(rows);
        if (Len_ >= kFlushAt)
            MaybeFlush();
    }
    // What the buffer holds, without a copy; Clear empties it and keeps its room.
    std::string_view View() const { return {Buf_.get(), Len_}; }
    void Clear() {
        Len_ = 0;
        RowStart_ = true;
    }

    // Writes out what is buffered; false when writing failed (now or earlier).
    bool Flush();
    // What the buffer holds (everything, when writing to no file).
    const std::string& Text() const;

private:
    void Sep() {
        if (!RowStart_) {
            *Room(1) = ',';
            ++Len_;
        }
        RowStart_ = false;
    }
    // At least n bytes of room behind the text; the caller adds what it wrote to Len_.
    char* Room(size_t n) {
        if (Cap_ - Len_ < n)
            Grow(n);
        return Buf_.get() + Len_;
    }
    void Grow(size_t n);
    void Quoted(std::string_view utf8); // without the separator
    void Append(std::string_view s) {
        std::char_traits<char>::copy(Room(s.size()), s.data(), s.size());
        Len_ += s.size();
    }
    void MaybeFlush();
    // v below 100000 in decimal at o; returns the end.
    static char* Small(char* o, uint32_t v) {
        char d[5];
        int n = 0;
        do {
            d[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (n)
            *o++ = d[--n];
        return o;
    }
    static constexpr size_t kFlushAt = 1 << 20; // written out once the buffer holds this much

    std::FILE* F_;
    std::unique_ptr<char[]> Buf_;
    size_t Len_ = 0;
    size_t Cap_ = 0;
    mutable std::string Text_;
    bool RowStart_ = true;
    bool Failed_ = false;
};

// True when a field must be quoted.
bool NeedsQuotes(std::string_view field);
