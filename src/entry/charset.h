#pragma once
// Character patterns: a compact notation for sets of allowed characters.
//   "#", "%"  the digits
//   "$"       the Latin letters, capitals first
//   "&"       the Cyrillic letters of the program's alphabets, capitals first
//   "*", "?"  every character with a code from 32 to 255 (drops what was gathered before)
//   other     the character itself
#include <array>
#include <string>

// The characters with codes 32 to 255 in ascending order (224 characters).
std::string AllChars();
// The set string a pattern allows; membership is occurrence in it.
std::string ExpandChars(const std::string& pattern);
// The characters of text that the pattern allows, in order.
std::string FilterChars(const std::string& text, const std::string& pattern);

// Membership table of a set string, indexed by the unsigned byte.
using TCharTable = std::array<bool, 256>;
TCharTable CharTable(const std::string& set);
// CharTable(ExpandChars(pattern)), without building the set string.
TCharTable PatternTable(const std::string& pattern);
inline bool InTable(const TCharTable& t, char c) {
    return t[static_cast<unsigned char>(c)];
}
