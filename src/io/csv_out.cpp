#include "io/csv_out.h"

#include "text/cp1251.h"

#include <array>
#include <cstring>

namespace {

// For every Windows-1251 byte: its UTF-8 form (up to three bytes, then the length), so that one
// four-byte copy writes any byte and the length moves on past it; length 0 for the bytes that
// make a field need quotes.
struct TUtf8Table {
    std::array<std::array<char, 4>, 256> Bytes{};
    TUtf8Table() {
        for (int c = 0; c < 256; ++c) {
            const std::string u = cp::ToUtf8(std::string(1, static_cast<char>(c)));
            for (size_t k = 0; k < u.size() && k < 3; ++k)
                Bytes[c][k] = u[k];
            Bytes[c][3] = static_cast<char>(u.size());
        }
        for (const char c : {',', '"', '\r', '\n'})
            Bytes[static_cast<unsigned char>(c)][3] = 0;
    }
};

const TUtf8Table kUtf8;

// The same for every pair of bytes: both forms (up to six bytes), the length in the last byte.
struct TPairTable {
    std::array<std::array<char, 8>, 65536> Bytes{};
    TPairTable() {
        for (int c0 = 0; c0 < 256; ++c0)
            for (int c1 = 0; c1 < 256; ++c1) {
                auto& p = Bytes[static_cast<size_t>(c0 | c1 << 8)];
                const auto& a = kUtf8.Bytes[c0];
                const auto& b = kUtf8.Bytes[c1];
                if (a[3] == 0 || b[3] == 0)
                    continue;
                std::memcpy(p.data(), a.data(), 3);
                std::memcpy(p.data() + a[3], b.data(), 3);
                p[7] = static_cast<char>(a[3] + b[3]);
            }
    }
};

// Made on first use: half a megabyte that programs writing no Windows-1251 text never touch.
const TPairTable& Pairs() {
    static const TPairTable pairs;
    return pairs;
}

} // namespace

bool NeedsQuotes(std::string_view field) {
    for (const char c : field)
        if (kUtf8.Bytes[static_cast<unsigned char>(c)][3] == 0)
            return true;
    return false;
}

TCsvOut::TCsvOut(std::FILE* f) : F_(f) {
    Cap_ = f ? 2 * kFlushAt : 4096;
    Buf_.reset(new char[Cap_]);
}

void TCsvOut::Grow(size_t n) {
    size_t cap = Cap_ * 2;
    while (cap - Len_ < n)
        cap *= 2;
    std::unique_ptr<char[]> grown(new char[cap]);
    std::memcpy(grown.get(), Buf_.get(), Len_);
    Buf_ = std::move(grown);
    Cap_ = cap;
}

const std::string& TCsvOut::Text() const {
    Text_.assign(Buf_.get(), Len_);
    return Text_;
}

void TCsvOut::Quoted(std::string_view utf8) {
    char* o = Room(2 * utf8.size() + 2);
    *o++ = '"';
    for (char c : utf8) {
        if (c == '"')
            *o++ = '"';
        *o++ = c;
    }
    *o++ = '"';
    Len_ = static_cast<size_t>(o - Buf_.get());
}

char* TCsvOut::PutUtf8(char* o, std::string_view utf8) {
    if (!NeedsQuotes(utf8)) {
        if (!utf8.empty()) // an empty view may hold no pointer at all
            std::memcpy(o, utf8.data(), utf8.size());
        return o + utf8.size();
    }
    *o++ = '"';
    for (char c : utf8) {
        if (c == '"')
            *o++ = '"';
        *o++ = c;
    }
    *o++ = '"';
    return o;
}

void TCsvOut::Field(std::string_view utf8) {
    Sep();
    if (NeedsQuotes(utf8))
        Quoted(utf8);
    else
        Append(utf8);
}

void TCsvOut::Field1251(std::string_view text) {
    Sep();
    char* o = Room(Room1251(text.size()));
    Len_ = static_cast<size_t>(Put1251(o, text) - Buf_.get());
}

char* TCsvOut::Put1251(char* o, std::string_view text) {
    // One pass converts the text two bytes at a time; a byte that needs quotes (the same ASCII
    // bytes in both encodings) starts it again, quoted. Each step writes eight bytes (the room
    // allows it), the ones past its own forms overwritten by what follows.
    char* const start = o;
    const auto& pairs = Pairs().Bytes;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t j = 0;
    for (; j + 2 <= text.size(); j += 2) {
        const auto& p = pairs[s[j] | size_t{s[j + 1]} << 8];
        if (p[7] == 0)
            return PutQuoted1251(start, text);
        std::memcpy(o, p.data(), 8);
        o += p[7];
    }
    if (j < text.size()) {
        const auto& b = kUtf8.Bytes[s[j]];
        if (b[3] == 0)
            return PutQuoted1251(start, text);
        std::memcpy(o, b.data(), 4);
        o += b[3];
    }
    return o;
}

char* TCsvOut::PutQuoted1251(char* o, std::string_view text) {
    *o++ = '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const auto& b = kUtf8.Bytes[u];
            std::memcpy(o, b.data(), 3);
            o += b[3];
        } else {
            if (c == '"')
                *o++ = '"';
            *o++ = c;
        }
    }
    *o++ = '"';
    return o;
}

void TCsvOut::Plain(std::string_view s) {
    Sep();
    Append(s);
}

void TCsvOut::Header(std::string_view names) {
    Append(names);
    EndRow();
}

void TCsvOut::MaybeFlush() {
    if (F_)
        Flush();
}

bool TCsvOut::Flush() {
    if (!F_)
        return !Failed_;
    if (Len_ && !Failed_) {
        if (std::fwrite(Buf_.get(), 1, Len_, F_) != Len_)
            Failed_ = true;
    }
    Len_ = 0;
    if (!Failed_ && std::fflush(F_) != 0)
        Failed_ = true;
    return !Failed_;
}
