/*
 * Interprets character patterns, in which a few signs stand for whole groups, as a string of
 * characters or as a table with a flag per byte value. PatternTable builds its group tables from
 * ExpandChars, so both forms share one definition of the groups, and FilterChars tests text
 * against the table.
 */
#include "entry/charset.h"

#include "entry/alphabet.h"

std::string AllChars() {
    std::string s;
    s.reserve(224);
    // 32 to 255 makes the 224 characters reserved; control characters are left out. An unsigned
    // char counter could never pass 255 and the loop would not end.
    for (int c = 32; c <= 255; ++c)
        s += static_cast<char>(c);
    return s;
}

// The result may hold repeats, as "##" gives the digits twice; CharTable flattens them.
std::string ExpandChars(const std::string& pattern) {
    static const std::string digits = "0123456789";
    static const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string set;
    for (const char c : pattern) {
        switch (c) {
        case '#':
        case '%':
            set += digits;
            break;
        case '$':
            set += latin;
            break;
        case '&':
            set += CapitalLetters();
            set += SmallLetters();
            break;
        case '*':
        case '?':
            set = AllChars();
            break;
        default:
            set += c;
            break;
        }
    }
    return set;
}

TCharTable CharTable(const std::string& set) {
    TCharTable t{};
    for (const char c : set)
        t[static_cast<unsigned char>(c)] = true;
    return t;
}

TCharTable PatternTable(const std::string& pattern) {
    // The group tables are built on the first call only; later calls just merge them.
    static const TCharTable digits = CharTable(ExpandChars("#"));
    static const TCharTable latin = CharTable(ExpandChars("$"));
    static const TCharTable cyrillic = CharTable(ExpandChars("&"));
    static const TCharTable all = CharTable(AllChars());
    TCharTable t{};
    const auto add = [&t](const TCharTable& more) {
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = t[i] || more[i];
    };
    for (const char c : pattern) {
        switch (c) {
        case '#':
        case '%':
            add(digits);
            break;
        case '$':
            add(latin);
            break;
        case '&':
            add(cyrillic);
            break;
        case '*':
        case '?':
            t = all;
            break;
        default:
            t[static_cast<unsigned char>(c)] = true;
            break;
        }
    }
    return t;
}

// Order and repeats of the kept characters survive: "a1b21" under "#" gives "121". An empty
// pattern removes everything.
std::string FilterChars(const std::string& text, const std::string& pattern) {
    const TCharTable allowed = PatternTable(pattern);
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (InTable(allowed, c))
            out += c;
    return out;
}
