/*
 * Changes the case of Cyrillic letters through two byte-indexed tables, built once on first use
 * from a pair of alphabets matched by position.
 */
#include "entry/alphabet.h"

#include "text/cp1251.h"

#include <array>

namespace {

struct TCaseMap {
    std::array<char, 256> Up;
    std::array<char, 256> Down;
};

const TCaseMap& CaseMap() {
    static const TCaseMap map = [] {
        TCaseMap m{};
        // Each byte first maps to itself, so characters outside the alphabets pass through
        // unchanged.
        for (int c = 0; c < 256; ++c)
            m.Up[c] = m.Down[c] = static_cast<char>(c);
        const std::string& small = SmallLetters();
        const std::string& capital = CapitalLetters();
        for (size_t k = 0; k < small.size() && k < capital.size(); ++k) {
            // Cyrillic bytes lie above 127 and would be negative indices where char is signed.
            m.Up[static_cast<unsigned char>(small[k])] = capital[k];
            m.Down[static_cast<unsigned char>(capital[k])] = small[k];
        }
        return m;
    }();
    return map;
}

} // namespace

// Must keep the order and length of CapitalLetters, or letters would pair wrongly.
const std::string& SmallLetters() {
    static const std::string s = W("абвгдеёжзийклмнопрстуфхцчшщьыъэюя");
    return s;
}

const std::string& CapitalLetters() {
    static const std::string s = W("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ");
    return s;
}

char ToCapital(char c) {
    return CaseMap().Up[static_cast<unsigned char>(c)];
}

char ToSmall(char c) {
    return CaseMap().Down[static_cast<unsigned char>(c)];
}
