#include "cli/csv_out.h"

#include "text/cp1251.h"

#include <charconv>

namespace {
constexpr size_t kBlock = 1 << 20; // written out once the buffer holds this much
}

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

TCsvOut::TCsvOut(std::FILE* f) : f_(f) {
    buf_.reserve(f ? 2 * kBlock : 4096);
}

void TCsvOut::Sep() {
    if (!rowStart_)
        buf_ += ',';
    rowStart_ = false;
}

void TCsvOut::Field(std::string_view utf8) {
    Sep();
    if (!NeedsQuotes(utf8)) {
        buf_ += utf8;
        return;
    }
    buf_ += '"';
    for (char c : utf8) {
        if (c == '"')
            buf_ += '"';
        buf_ += c;
    }
    buf_ += '"';
}

void TCsvOut::Field1251(std::string_view text) {
    // Plain ASCII needs no conversion (registration numbers, most codes).
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        Field(text);
    else
        Field(cp::ToUtf8(text));
}

void TCsvOut::Num(int64_t v) {
    Sep();
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    buf_.append(b, r.ptr);
}

void TCsvOut::Empty() {
    Sep();
}

void TCsvOut::Plain(std::string_view s) {
    Sep();
    buf_ += s;
}

void TCsvOut::EndRow() {
    buf_ += '\n';
    rowStart_ = true;
    MaybeFlush();
}

void TCsvOut::Header(std::string_view names) {
    buf_ += names;
    EndRow();
}

void TCsvOut::MaybeFlush() {
    if (f_ && buf_.size() >= kBlock)
        Flush();
}

bool TCsvOut::Flush() {
    if (!f_)
        return !failed_;
    if (!buf_.empty() && !failed_) {
        if (std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size())
            failed_ = true;
    }
    buf_.clear();
    if (!failed_ && std::fflush(f_) != 0)
        failed_ = true;
    return !failed_;
}
