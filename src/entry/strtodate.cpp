/*
 * Turns a day.month.year text into one integer that orders dates. The parts are read left to right
 * through one shared position, and the result is written only after the calendar check.
 */
#include "entry/strtodate.h"

#include <chrono>

namespace {

// Reads a run of 1..maxDigits digits at text[pos]; advances pos.
bool ReadDigits(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& out) {
    size_t n = 0;
    int v = 0;
    // The cap leaves a surplus digit unread, so "123.4.2020" fails at the dot test after "12".
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && n < maxDigits) {
        v = v * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    if (n < minDigits)
        return false;
    out = v;
    return true;
}

} // namespace

bool StrToDate(std::string_view text, int32_t& day) {
    size_t pos = 0;
    int d = 0, m = 0, y = 0;
    if (!ReadDigits(text, pos, 1, 2, d) || pos >= text.size() || text[pos++] != '.')
        return false;
    if (!ReadDigits(text, pos, 1, 2, m) || pos >= text.size() || text[pos++] != '.')
        return false;
    if (!ReadDigits(text, pos, 4, 4, y) || pos != text.size())
        return false;
    // chrono counts year 0 as valid, so ok() below would let "0000" through.
    if (y < 1)
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year{y},
                                          std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return false;
    // 31.12.2023 gives 20231231, below 20240101 for 01.01.2024.
    day = y * 10000 + m * 100 + d;
    return true;
}
