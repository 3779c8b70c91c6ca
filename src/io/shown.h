#pragma once
// A field's value as a message quotes it.
#include <string>
#include <string_view>

// Short, on one line, readable UTF-8, in double quotes: line breaks become blanks; other
// control bytes and broken UTF-8 show as \xNN (a NUL would end the message there); a long
// value is cut after 40 bytes with "...".
std::string Shown(std::string_view v);
