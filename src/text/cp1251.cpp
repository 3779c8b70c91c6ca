/*
 * Converts text between UTF-8 and Windows-1251 one character at a time, with Unicode code points
 * as the middle step. ASCII and the contiguous Cyrillic range are computed, and the rest goes
 * through one table, indexed one way and searched the other, so both directions agree.
 */
#include "text/cp1251.h"

#include "text/utf8.h"

#include <array>

namespace cp {
namespace {

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are the contiguous А..я.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

} // namespace

char32_t ToUnicode(unsigned char c) {
    if (c < 0x80)
        return c;
    if (c >= 0xC0)
        return 0x0410 + (c - 0xC0);
    return kHigh[c - 0x80];
}

int FromUnicode(char32_t u) {
    if (u < 0x80)
        return static_cast<int>(u);
    if (u >= 0x0410 && u <= 0x044F)
        return static_cast<int>(0xC0 + (u - 0x0410));
    // The position gives the byte: U+20AC is at index 8, hence 0x88.
    for (size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == u)
            return static_cast<int>(0x80 + k);
    return -1;
}

std::string FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const int b = FromUnicode(utf8::Next(text, i));
        // A broken byte arrives as kBroken, which no range or table entry matches, so it takes the
        // same -1 path as an unsupported character.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool Representable(std::string_view text) {
    size_t i = 0;
    while (i < text.size())
        if (FromUnicode(utf8::Next(text, i)) < 0)
            return false;
    return true;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    // Two bytes suffice for ASCII and Cyrillic letters; three-byte signs such as U+20AC may still
    // make the string grow.
    out.reserve(text.size() * 2);
    for (const char c : text)
        utf8::Append(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

} // namespace cp
