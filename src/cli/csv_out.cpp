#include "cli/csv_out.h"

#include "text/cp1251.h"

#include <charconv>

namespace {
constexpr size_t kBlock = 1 << 20; // written out once the buffer holds this much
}

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

TCsvOut::TCsvOut(std::FILE* f) : F_(f) {
    Buf_.reserve(f ? 2 * kBlock : 4096);
}

void TCsvOut::Sep() {
    if (!RowStart_)
        Buf_ += ',';
    RowStart_ = false;
}

void TCsvOut::Field(std::string_view utf8) {
    Sep();
    if (!NeedsQuotes(utf8)) {
        Buf_ += utf8;
        return;
    }
    Buf_ += '"';
    for (char c : utf8) {
        if (c == '"')
            Buf_ += '"';
        Buf_ += c;
    }
    Buf_ += '"';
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
    Buf_.append(b, r.ptr);
}

void TCsvOut::Empty() {
    Sep();
}

void TCsvOut::Plain(std::string_view s) {
    Sep();
    Buf_ += s;
}

void TCsvOut::EndRow() {
    Buf_ += '\n';
    RowStart_ = true;
    MaybeFlush();
}

void TCsvOut::Header(std::string_view names) {
    Buf_ += names;
    EndRow();
}

void TCsvOut::MaybeFlush() {
    if (F_ && Buf_.size() >= kBlock)
        Flush();
}

bool TCsvOut::Flush() {
    if (!F_)
        return !Failed_;
    if (!Buf_.empty() && !Failed_) {
        if (std::fwrite(Buf_.data(), 1, Buf_.size(), F_) != Buf_.size())
            Failed_ = true;
    }
    Buf_.clear();
    if (!Failed_ && std::fflush(F_) != 0)
        Failed_ = true;
    return !Failed_;
}
