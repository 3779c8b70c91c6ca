#pragma once
// CSV writer: comma-separated fields, LF line ends. A field holding a comma, a quote or a line
// break is quoted, its quotes doubled; everything else goes out as it is. Rows are built in one
// large buffer and written in big blocks.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace csv_digits {

// Decimal digits of 0 to 999, four bytes a number so that one fixed-size copy writes it.
struct TDigits {
    char Lead[1000][4]{}; // without leading zeros
    char Pad[1000][4]{};  // three digits, leading zeros kept
    uint8_t Len[1000]{};  // digits of Lead
};

constexpr TDigits MakeDigits() {
    TDigits d;
    for (int v = 0; v < 1000; ++v) {
        const char s[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                           static_cast<char>('0' + v % 10)};
        const int len = v >= 100 ? 3 : v >= 10 ? 2 : 1;
        for (int k = 0; k < 3; ++k)
            d.Pad[v][k] = s[k];
        for (int k = 0; k < len; ++k)
            d.Lead[v][k] = s[3 - len + k];
        d.Len[v] = static_cast<uint8_t>(len);
    }
    return d;
}

inline constexpr TDigits kDigits = MakeDigits();

} // namespace csv_digits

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
        char* o = Room(kNumRoom);
        if (v >= 0) {
            Len_ = static_cast<size_t>(PutNum(o, static_cast<uint64_t>(v)) - Buf_.get());
            return;
        }
        Len_ = static_cast<size_t>(std::to_chars(o, o + kNumRoom, v).ptr - Buf_.get());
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
    // For writers that lay out whole rows themselves, straight into the buffer. At the start of
    // a row: room for n bytes; RowEnd takes the end of what was written, the '\n' included.
    char* RowRoom(size_t n) { return Room(n); }
    void RowEnd(char* end) {
        Len_ = static_cast<size_t>(end - Buf_.get());
        RowStart_ = true;
        if (Len_ >= kFlushAt)
            MaybeFlush();
    }
    // The pieces of such rows, each returning the end of what it wrote. Room a number needs
    // (some of it only scratch):
    static constexpr size_t kNumRoom = 24;
    static char* PutNum(char* o, uint64_t v) {
        using csv_digits::kDigits;
        if (v < 1000) { // the common case: scores, flags, priorities
            std::memcpy(o, kDigits.Lead[v], 4);
            return o + kDigits.Len[v];
        }
        if (v < 1000000) {
            const auto hi = static_cast<uint32_t>(v / 1000);
            std::memcpy(o, kDigits.Lead[hi], 4);
            o += kDigits.Len[hi];
            std::memcpy(o, kDigits.Pad[v % 1000], 4);
            return o + 3;
        }
        return std::to_chars(o, o + 20, v).ptr;
    }
    // A Windows-1251 text as Field1251 writes it, without the separator. Room it needs:
    static constexpr size_t Room1251(size_t size) { return 3 * size + 2; }
    static char* Put1251(char* o, std::string_view text);
    // A UTF-8 text as Field writes it, without the separator. Room it needs:
    static constexpr size_t RoomUtf8(size_t size) { return 2 * size + 2; }
    static char* PutUtf8(char* o, std::string_view utf8);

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
    static char* PutQuoted1251(char* o, std::string_view text);
    void Append(std::string_view s) {
        std::char_traits<char>::copy(Room(s.size()), s.data(), s.size());
        Len_ += s.size();
    }
    void MaybeFlush();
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
