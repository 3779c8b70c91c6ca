#pragma once
// Field rules of the application form and the check of one value against its rule.
// Levels: 1 passes; 2 and 3 are errors.
#include <cstdint>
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
// The check of a value against its rule that decided the level.
enum class TFieldFault : uint8_t {
    None,     // the value passes (or the rule checks nothing at its level)
    Missing,  // empty, and the rule's level for an empty value is an error
    Chars,    // a character the rule's Chars do not allow (Bad)
    Mask,     // the length or a character (Bad) does not fit the positional mask
    Min,      // below the lower bound
    Max,      // above the upper bound
    NoNumber, // the value (or a bound) does not read as an integer or a date
};
struct TFieldCheck {
    int Level = 1;
    TFieldFault Fault = TFieldFault::None;
    char Bad = 0;      // the refused character, for Chars and Mask
    std::string Value; // the value as the bounds read it (after the mask's filter)
};
// The level of value under rule, and which check decided it. A level-list element that is no
// integer counts as level 3, so a broken rule never lets input through unnoticed.
TFieldCheck CheckValue(const TTest& rule, const std::string& value);
// CheckValue(rule, value).Level.
int TestValue(const TTest& rule, const std::string& value);
// TestValue(ReadTest(name), value).
int TestField(const std::string& name, const std::string& value);
