#pragma once
// The cell of the last search hit.
#include <cstdint>
#include <string>

class TStringGrid;

// The empty state is {none, 0, 0, ""}.
struct TFind {
    TStringGrid* Grid = nullptr;
    int32_t Row = 0;
    int32_t Col = 0;
    std::string Text;
};
