#pragma once
// Grid routines of the result views, shared with the competition runs and the search.
#include <cstdint>

class TStringGrid;

// Prepares a grid for a list: it fills its parent; cols columns, the first one fixed and 30
// pixels wide when there are several; with rows above 1, that many rows under one fixed header
// row, every row below the header emptied and given the header's height; with fewer rows, two
// rows, the second emptied and hidden. The corner reads "NN". The header's other texts and the
// widths of the other columns stay.
void PrepareGrid(TStringGrid* grid, uint16_t rows, uint16_t cols);

// Gives dest the column count, the column widths and the header texts of source.
void CopyHeader(TStringGrid* dest, const TStringGrid* source);

// Numbers the rows below the header 1, 2, ... in the first column.
void NumberRows(TStringGrid* grid);

// Holds back the change notices of a grid's cells while many of them are written, and reports
// the whole grid changed once at the end (when anything changed), so that a list of thousands
// of rows is not repainted cell by cell. Count changes inside are still reported as they come.
class TGridBatch final {
public:
    explicit TGridBatch(TStringGrid* grid);
    ~TGridBatch();
    TGridBatch(const TGridBatch&) = delete;
    TGridBatch& operator=(const TGridBatch&) = delete;

private:
    TStringGrid* Grid_;
};
