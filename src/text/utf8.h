#pragma once
// The one strict UTF-8 decoder. Well-formed means what the Unicode standard says: no overlong
// forms (C0 AC is no comma), no surrogates (U+D800 to U+DFFF), nothing above U+10FFFF and no
// sequence cut short. Everything that reads UTF-8 from outside goes through here.
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// What Next returns for a byte that begins no well-formed sequence.
inline constexpr char32_t kBroken = 0xFFFFFFFF;

// Length (1 to 4) of the well-formed sequence that begins at s[i]; 0 when none begins there.
size_t SequenceLength(std::string_view s, size_t i);
// The code point of the sequence at s[i], i moved past it. A byte that begins no well-formed
// sequence gives kBroken and i moves by that one byte, so every broken byte counts once.
char32_t Next(std::string_view s, size_t& i);
// True when the whole text is well-formed.
bool Valid(std::string_view s);
// Appends the encoding of code point u (below U+110000, no surrogate).
void Append(std::string& out, char32_t u);

} // namespace utf8
