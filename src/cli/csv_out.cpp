/*
 * Builds CSV rows in one growing buffer and hands them to a FILE in large blocks. The field
 * writers call Sep for the comma, get space from Room and advance len_; EndRow closes the row and
 * lets MaybeFlush decide. With a null FILE the buffer keeps the whole text. A failed write stays
 * recorded in failed_, so a later Flush still reports it.
 */
#include "cli/csv_out.h"

#include "text/cp1251.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {
constexpr size_t kBlock = 1 << 20; // written out once the buffer holds this much

// The UTF-8 form of every Windows-1251 byte: its length, then up to three bytes.
struct TUtf8Table {
    std::array<std::array<char, 4>, 256> Bytes{};
    TUtf8Table() {
        for (int c = 0; c < 256; ++c) {
            // Byte 0xC0, the Cyrillic capital A, becomes the entry 2, D0, 90, 0.
            const std::string u = cp::ToUtf8(std::string(1, static_cast<char>(c)));
            Bytes[c][0] = static_cast<char>(u.size());
            for (size_t k = 0; k < u.size() && k < 3; ++k)
                Bytes[c][k + 1] = u[k];
        }
    }
};

const TUtf8Table& Utf8Table() {
    static const TUtf8Table table;
    return table;
}

} // namespace

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

TCsvOut::TCsvOut(std::FILE* f) : f_(f) {
    // Twice the flush mark leaves room for the row that crosses it, usually without growing.
    cap_ = f ? 2 * kBlock : 4096;
    buf_.reset(new char[cap_]);
}

void TCsvOut::Grow(size_t n) {
    // With cap_ 4096, len_ 4000 and n 5000, 8192 leaves only 4192 free, so the new size is 16384.
    // The text moves, which ends the use of pointers from earlier Room calls.
    size_t cap = cap_ * 2;
    while (cap - len_ < n)
        cap *= 2;
    std::unique_ptr<char[]> grown(new char[cap]);
    std::memcpy(grown.get(), buf_.get(), len_);
    buf_ = std::move(grown);
    cap_ = cap;
}

const std::string& TCsvOut::Text() const {
    text_.assign(buf_.get(), len_);
    return text_;
}

void TCsvOut::Field(std::string_view utf8) {
    Sep();
    if (!NeedsQuotes(utf8)) {
        Append(utf8);
        return;
    }
    // The worst case is a field of quotes alone, each doubled, plus the outer pair.
    char* o = Room(2 * utf8.size() + 2);
    *o++ = '"';
    for (char c : utf8) {
        if (c == '"')
            *o++ = '"';
        *o++ = c;
    }
    *o++ = '"';
    len_ = static_cast<size_t>(o - buf_.get());
}

void TCsvOut::Field1251(std::string_view text) {
    // The characters that force quotes are ASCII, the same bytes in both encodings.
    if (NeedsQuotes(text)) {
        // Field writes the separator itself, so Sep must not have run yet.
        Field(cp::ToUtf8(text));
        return;
    }
    Sep();
    const auto& table = Utf8Table().Bytes;
    char* o = Room(3 * text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            *o++ = c;
        } else {
            const auto& b = table[u];
            // Three bytes are copied whatever the length, but o advances by the true length; the
            // next character overwrites the surplus, and the room asked for covers it after the
            // last one.
            std::memcpy(o, b.data() + 1, 3);
            o += b[0];
        }
    }
    len_ = static_cast<size_t>(o - buf_.get());
}

void TCsvOut::Num(int64_t v) {
    Sep();
    // The longest int64_t takes 20 characters with its sign.
    char* o = Room(24);
    len_ = static_cast<size_t>(std::to_chars(o, o + 24, v).ptr - buf_.get());
}

void TCsvOut::Empty() {
    Sep();
}

void TCsvOut::Plain(std::string_view s) {
    Sep();
    Append(s);
}

void TCsvOut::EndRow() {
    *Room(1) = '\n';
    ++len_;
    rowStart_ = true;
    MaybeFlush();
}

void TCsvOut::Header(std::string_view names) {
    Append(names);
    EndRow();
}

void TCsvOut::MaybeFlush() {
    if (f_ && len_ >= kBlock)
        Flush();
}

bool TCsvOut::Flush() {
    if (!f_)
        return !failed_;
    if (len_ && !failed_) {
        if (std::fwrite(buf_.get(), 1, len_, f_) != len_)
            failed_ = true;
    }
    // The buffer is emptied even after a failure, so that later rows do not pile up in memory.
    len_ = 0;
    if (!failed_ && std::fflush(f_) != 0)
        failed_ = true;
    return !failed_;
}
