#pragma once
// The painting of the list grids' cells: rows coloured against the plan in the mode of all
// applications, and the cell of the last search hit.
#include <QColor>

class TFormMain;
class TStringGrid;

// The fill colour ColorDrawCell picks for a cell of a list grid: light green, or light red for
// a row whose number carries the beyond-the-plan space, while the lists show all applications;
// the window colour otherwise; light blue for the cell of the last search hit while its grid is
// the one in front.
QColor ListCellFill(TFormMain& form, const TStringGrid* grid, int col, int row);
// ColorDrawCell paints only the data cells: the header row and the number column keep the
// fixed look.
inline bool ListCellPainted(int col, int row) {
    return col > 0 && row > 0;
}
