/*
 * Decodes, checks and writes UTF-8. SequenceLength holds all the validity rules; Next and Valid
 * rely on its answer, so Next can assemble the bits without checking them again.
 */
#include "text/utf8.h"

namespace utf8 {

size_t SequenceLength(std::string_view s, size_t i) {
    if (i >= s.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return 1;
    size_t extra = 0;
    // The smallest code point that needs this length; anything lower is an overlong form.
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        least = 0x10000;
    } else {
        return 0; // a continuation byte, or F8 to FF
    }
    // The lead byte and its extra bytes must all fit: extra 2 needs 3 bytes left.
    if (s.size() - i <= extra)
        return 0;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes.
    char32_t u = b0 & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | (b & 0x3F);
    }
    if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return 0;
    return extra + 1;
}

char32_t Next(std::string_view s, size_t& i) {
    const size_t n = SequenceLength(s, i);
    if (n == 0) {
        // Moves on even when nothing decodes, so a caller's loop always ends.
        ++i;
        return kBroken;
    }
    const auto b0 = static_cast<unsigned char>(s[i]);
    // E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
    char32_t u = n == 1 ? b0 : b0 & (0x3F >> (n - 1));
    for (size_t k = 1; k < n; ++k)
        u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return u;
}

bool Valid(std::string_view s) {
    for (size_t i = 0, n = 0; i < s.size(); i += n)
        if ((n = SequenceLength(s, i)) == 0)
            return false;
    return true;
}

// Does not check u; the caller must keep to its range.
void Append(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

} // namespace utf8
