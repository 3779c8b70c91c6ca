#pragma once
// Windows-1251, the one single-byte encoding of every text inside the program.
// Source files are UTF-8; texts pass through here once on their way in or out.
#include <string>
#include <string_view>

namespace cp {

// Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+0098).
char32_t ToUnicode(unsigned char c);
// Windows-1251 byte of a code point, or -1 when the encoding cannot hold it.
int FromUnicode(char32_t u);

// UTF-8 to Windows-1251; characters the encoding cannot hold become '?', and so does each
// byte of UTF-8 that is not well-formed (text/utf8.h).
std::string FromUtf8(std::string_view utf8);
// True when the UTF-8 text is well-formed and every character has a Windows-1251 byte.
bool Representable(std::string_view utf8);
// Windows-1251 to UTF-8.
std::string ToUtf8(std::string_view text);

} // namespace cp

// A program text written in the source as UTF-8, in the program's own encoding.
inline std::string W(std::string_view utf8) {
    return cp::FromUtf8(utf8);
}
