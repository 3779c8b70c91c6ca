/*
 * Builds a quoted, shortened form of a value for messages, walking it one UTF-8 sequence at a
 * time.
 */
#include "io/shown.h"

#include "text/utf8.h"

std::string Shown(std::string_view v) {
    constexpr size_t kShown = 40;
    std::string s = "\"";
    size_t i = 0;
    while (i < v.size() && i < kShown) {
        const auto c = static_cast<unsigned char>(v[i]);
        const size_t n = utf8::SequenceLength(v, i);
        if (c == '\n' || c == '\r') {
            s += ' ';
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            s += "\\x";
            s += digits[c >> 4];
            s += digits[c & 15];
        } else {
            // Copies a sequence whole, so a character starting at byte 39 may run past the limit
            // but is never split.
            s.append(v, i, n);
            i += n;
            continue;
        }
        ++i;
    }
    if (i < v.size())
        s += "...";
    return s + '"';
}
