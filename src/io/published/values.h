#pragma once
// The values of a published list's cells, compared as titles are (io/published/columns.h).
#include <cstdint>
#include <string_view>

namespace published {

enum class TYesNo : uint8_t { Yes, No, Neither };

// Consent and ПП: "да", "+", "1", "есть", "подано", "оригинал", "✓", "✔", "true", "yes" are yes;
// "нет", "-", "0", "копия", "false", "no" and an empty cell are no.
TYesNo ParseYesNo(std::string_view cell);
// БВИ: any cell that is not a no (its ground, "олимпиада", ...) is yes.
bool ParseBvi(std::string_view cell);
// A whole number written "245", "245,0" or "245.0" (any zeros after the point), at most
// 1,000,000,000; false for anything else, an empty cell included.
bool ParseWhole(std::string_view cell, uint32_t& value);

} // namespace published
