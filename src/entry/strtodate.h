#pragma once
// Dates of the field rules, written day.month.year as in the Russian short date format
// "dd.mm.yyyy".
#include <cstdint>
#include <string_view>

// Reads "d.m.yyyy" / "dd.mm.yyyy": day and month of one or two digits, a four-digit year,
// separated by single dots, nothing around them. The date must exist in the Gregorian
// calendar (year 1 to 9999). On success day holds a number that orders dates by their day
// (year * 10000 + month * 100 + day); false, and day untouched, otherwise.
bool StrToDate(std::string_view text, int32_t& day);
