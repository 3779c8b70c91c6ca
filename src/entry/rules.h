#pragma once
// Field rules of the application form and the check of one value against its rule.
// Levels: 1 passes; 2 and 3 are errors.
#include <string>

// The rule of one field; an empty string means the rule has no such part.
struct TTest {
    std::string Level; // level of an empty value, then optionally of a failing value, joined by Sep
    std::string Chars; // pattern of the characters allowed anywhere
    std::string Mask;  // positional pattern, one character per position, repeated cyclically
    std::string Min;   // lower bound: an integer, or a date (day.month.year) when it holds "."
    std::string Max;   // upper bound, likewise
};

// The rule under "Поля" + Sep + name in the attached catalogue; the empty rule for a field
// without node, and for a name that is no plain node text (empty, or holding Sep or "[").
TTest ReadTest(const std::string& name);
// The level of value under rule. A level-list element that is no integer counts as level 3,
// so a broken rule never lets input through unnoticed.
int TestValue(const TTest& rule, const std::string& value);
// TestValue(ReadTest(name), value).
int TestField(const std::string& name, const std::string& value);
