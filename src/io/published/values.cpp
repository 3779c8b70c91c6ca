/*
 * Turns the text of a list's cell into a value. The yes/no parsers compare the cell, normalised by
 * NormTitle, with two word lists, so an entry matches only if spelled as NormTitle returns it.
 * ParseWhole reads the raw bytes itself and sets its result only on success.
 */
#include "io/published/values.h"

#include "io/published/columns.h"

#include <string>

namespace published {

namespace {

constexpr std::string_view kYes[] = {"да",       "+", "1", "есть", "подано",
                                     "оригинал", "✓", "✔", "true", "yes"};
constexpr std::string_view kNo[] = {"нет", "-", "0", "копия", "", "false", "no"};

} // namespace

TYesNo ParseYesNo(std::string_view cell) {
    const std::string v = NormTitle(cell);
    for (const std::string_view y : kYes)
        if (v == y)
            return TYesNo::Yes;
    for (const std::string_view n : kNo)
        if (v == n)
            return TYesNo::No;
    return TYesNo::Neither;
}

bool ParseBvi(std::string_view cell) {
    return ParseYesNo(cell) != TYesNo::No;
}

bool ParseWhole(std::string_view cell, uint32_t& value) {
    size_t b = 0, e = cell.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (b < e && blank(cell[b]))
        ++b;
    while (e > b && blank(cell[e - 1]))
        --e;
    const std::string_view s = cell.substr(b, e - b);
    size_t i = 0;
    uint64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + static_cast<uint64_t>(s[i] - '0');
        // Checking after each digit keeps v at or below 1,000,000,000 before the next
        // multiplication, so neither the 64-bit sum nor the final 32-bit cast can overflow.
        if (v > 1000000000)
            return false;
        ++i;
    }
    if (i == 0)
        return false;
    if (i < s.size()) {
        if (s[i] != ',' && s[i] != '.')
            return false;
        // A separator needs at least one zero after it: "245," is refused.
        if (++i == s.size())
            return false;
        for (; i < s.size(); ++i)
            if (s[i] != '0')
                return false;
    }
    value = static_cast<uint32_t>(v);
    return true;
}

} // namespace published
