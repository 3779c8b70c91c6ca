/*
 * Sizes, empties and numbers the string grids of the lists, and copies headers between them; a
 * null grid is skipped throughout. PrepareGrid empties the data rows with their number column, so
 * NumberRows has to follow it. NumberRows writes its cells inside a TGridBatch, which holds the
 * change notices back until it goes out of scope.
 */
#include "gui/panels/results/gridops.h"

#include "gui/panels/results/celltexts.h"
#include "gui/widgets/stringgrid.h"

#include <QLayout>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr int kNumberColWidth = 30;

// The grid takes the whole of its parent: the only widget of the parent's layout.
void FillParent(TStringGrid* grid) {
    QWidget* parent = grid->parentWidget();
    if (!parent)
        return;
    QLayout* layout = parent->layout();
    if (!layout) {
        layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // A grid prepared again is in the layout already and is not added twice.
    if (layout->indexOf(grid) < 0)
        layout->addWidget(grid);
}

} // namespace

TGridBatch::TGridBatch(TStringGrid* grid) : Grid_(grid) {
    if (Grid_)
        Grid_->Model()->BeginBatch();
}

TGridBatch::~TGridBatch() {
    if (Grid_)
        Grid_->Model()->EndBatch();
}

void PrepareGrid(TStringGrid* grid, uint16_t rows, uint16_t cols) {
    if (!grid)
        return;
    FillParent(grid);
    grid->SetColCount(cols);
    if (cols > 1) {
        grid->SetFixedCols(1);
        grid->SetColWidth(0, kNumberColWidth);
    }
    if (rows > 1) {
        grid->SetRowCount(rows);
        grid->SetFixedRows(1);
    } else {
        // With rows 0 or 1 the grid still has two rows; height -1 below hides row 1.
        grid->SetRowCount(2);
    }
    const int count = grid->RowCount();
    grid->ClearRows(1, count);
    // Only rows whose height differs are touched: resizing thousands of rows one by one costs.
    const int height = rows > 1 ? grid->RowHeight(0) : -1;
    // This also brings back a row hidden by an earlier empty list, as its -1 differs from the
    // header's height.
    for (int r = 1; r < count; ++r)
        if (grid->RowHeight(r) != height)
            grid->SetRowHeight(r, height);
    if (rows > 0 && cols > 0)
        grid->SetCell(0, 0, ColumnCaption(0));
}

void CopyHeader(TStringGrid* dest, const TStringGrid* source) {
    if (!dest || !source)
        return;
    // The column count comes first so that every column c written below exists in dest.
    dest->SetColCount(source->ColCount());
    for (int c = 0; c < source->ColCount(); ++c) {
        dest->SetColWidth(c, source->ColWidth(c));
        dest->SetCell(c, 0, source->Cell(c, 0));
    }
}

void NumberRows(TStringGrid* grid) {
    if (!grid || grid->ColCount() < 1 || grid->RowCount() < 2)
        return;
    TGridBatch batch(grid);
    TCellText text;
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->SetCell(0, r, text.Number(static_cast<uint32_t>(r)));
}
