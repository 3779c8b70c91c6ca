#pragma once
// Decimal text to a 32-bit integer, as the catalogue's numbers are read.
#include <cstdint>
#include <string>

// True when the whole text is an optional sign and decimal digits within 32 bits; no blanks.
bool DecimalToInt32(const std::string& text, int32_t& value);
