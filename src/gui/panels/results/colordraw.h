#pragma once
// ColorDrawCell paints only the data cells: the header row and the number column keep the
// fixed look.
inline bool ListCellPainted(int col, int row) {
    return col > 0 && row > 0;
}
