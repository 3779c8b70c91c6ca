#pragma once
// TStringGrid: a string grid in the manner of a VCL TStringGrid.
//
// Cells hold Windows-1251 byte strings in one flat row-major array. Row and column numbers are
// those of the cells themselves: row 0 and column 0 are ordinary cells that are painted in the
// fixed-cell look and cannot be selected when FixedRows / FixedCols are 1 (Qt's own header views
// are hidden). Column widths and row heights follow the VCL rule that -1 hides the column or row.
//
// Painting: the grid's delegate paints each cell (fixed look, selection, text at 2 pixels right
// of and below the cell's top-left corner), then calls the OnDrawCell handler, if any, with a
// painter whose pen is the cell's text colour, whose brush is its background and whose font is
// the grid's; the handler may overpaint the cell.
#include <QAbstractTableModel>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TStringGrid;

// The cells of a TStringGrid. Count changes are reported as row and column insertions and
// removals, so the widths and heights of the other rows and columns stay as they are.
class TGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return Rows_; }
    int Cols() const { return Cols_; }
    void SetRows(int rows); // at least 1, as in a VCL grid
    void SetCols(int cols); // at least 1
    int FixedRows() const { return FixedRows_; }
    int FixedCols() const { return FixedCols_; }
    void SetFixedRows(int n); // 0 .. Rows() - 1
    void SetFixedCols(int n); // 0 .. Cols() - 1
    bool IsFixed(int col, int row) const { return row < FixedRows_ || col < FixedCols_; }

    // The empty text outside the grid; writes outside it are ignored.
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // Writes texts into row's cells from column col on, as SetCell would one by one; a null
    // text leaves its cell as it is, texts beyond the last column are ignored. One bounds check
    // and at most one change report for the row: a list grid is written a row at a time.
    void SetRowCells(int row, int col, std::initializer_list<const std::string*> texts);
    // Empties every cell of rows from .. to - 1 (those inside the grid), reporting the rows
    // changed once when any cell held a text; the cells are emptied as the rows are next
    // written.
    void ClearRows(int from, int to);

    // While a batch is open (they nest) SetCell reports nothing; closing the outermost one
    // reports the whole grid changed, once, when a cell changed inside.
    void BeginBatch() { ++Batch_; }
    void EndBatch();
    bool InBatch() const { return Batch_ > 0; }

private:
    bool Inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < Cols_ && row < Rows_;
    }
    void NotifyFixedChange(int oldRows, int oldCols);
    // The cells of row (inside the grid) for writing; an unused row's are emptied first.
    std::string* TakeRow(int row);

    int Rows_ = 5;
    int Cols_ = 5;
    int FixedRows_ = 1;
    int FixedCols_ = 1;
    // Rows_ * Cols_ cells, row by row, then the cells of removed rows, kept for regrowth.
    std::vector<std::string> Cells_;
    // Per row of Cells_: 1 when its cells hold what it shows; 0 when the row reads as empty
    // whatever its cells still hold (an emptied row, a removed one), so that emptying many
    // rows touches none of their cells.
    std::vector<uint8_t> Filled_;
    int Batch_ = 0;
    bool BatchChanged_ = false;
};

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    using DrawCellHandler =
        std::function<void(TStringGrid* grid, int col, int row, QPainter& painter, const QRect&)>;

    explicit TStringGrid(QWidget* parent = nullptr);

    int RowCount() const { return Model_->Rows(); }
    void SetRowCount(int rows);
    int ColCount() const { return Model_->Cols(); }
    void SetColCount(int cols);
    int FixedRows() const { return Model_->FixedRows(); }
    void SetFixedRows(int n);
    int FixedCols() const { return Model_->FixedCols(); }
    void SetFixedCols(int n);
    bool IsFixed(int col, int row) const { return Model_->IsFixed(col, row); }

    const std::string& Cell(int col, int row) const { return Model_->Cell(col, row); }
    void SetCell(int col, int row, const std::string& text) { Model_->SetCell(col, row, text); }
    void SetRowCells(int row, int col, std::initializer_list<const std::string*> texts) {
        Model_->SetRowCells(row, col, texts);
    }
    void ClearRows(int from, int to) { Model_->ClearRows(from, to); }

    // Width in pixels; -1 hides the column (and reads back as -1).
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // Height in pixels; -1 hides the row (and reads back as -1).
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    // The current cell; -1 when there is none.
    int Col() const;
    int Row() const;
    // Makes (col, row) the current cell and scrolls it into view.
    void SetCurrentCell(int col, int row);

    // Lets the user drag column borders in the fixed rows (off by default).
    void SetColSizing(bool on);
    bool ColSizing() const { return ColSizing_; }
    void SetGridLines(bool on) { setShowGrid(on); }
    // Background of the fixed cells (button face by default).
    void SetFixedColor(const QColor& color);
    QColor FixedColor() const { return FixedColor_; }
    // Flat: no frame around the grid and no bevel on the fixed cells.
    void SetFlat(bool flat);
    bool Flat() const { return Flat_; }

    void SetOnDrawCell(DrawCellHandler handler) { OnDrawCell_ = std::move(handler); }

    TGridModel* Model() const { return Model_; }

    // Paints one cell as the delegate does: default drawing, then the OnDrawCell handler.
    void PaintCell(QPainter& painter, const QRect& rect, int col, int row, bool selected) const;

    // Height of the strip the fixed rows keep at the top of the viewport, and width of the
    // strip the fixed columns keep at its left (0 without fixed rows or columns).
    int FixedHeight() const;
    int FixedWidth() const;

    // A fixed cell's rectangle is where it stays painted, whatever the scrolling.
    QRect visualRect(const QModelIndex& index) const override;
    // Within the fixed strips, the fixed cell there (never a cell scrolled beneath).
    QModelIndex indexAt(const QPoint& pos) const override;
    // Also keeps the cell clear of the fixed strips.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int BorderColumnAt(const QPoint& pos) const; // column whose right border is at pos, or -1
    // Viewport position of a column's left edge and of a row's top edge; fixed ones stay put.
    int CellLeft(int col) const;
    int CellTop(int row) const;
    QRegion FixedRegion() const;
    // Paints the cells of columns col0..col1 and rows row0..row1 that meet area (a part of one
    // fixed strip), clipped to it, with their grid lines.
    void PaintFixedCells(QPainter& painter, const QRegion& area, int col0, int col1, int row0,
                         int row1) const;

    TGridModel* Model_;
    DrawCellHandler OnDrawCell_;
    QColor FixedColor_;
    bool Flat_ = false;
    bool ColSizing_ = false;
    int SizingCol_ = -1;
    int SizingStartX_ = 0;
    int SizingStartWidth_ = 0;
};
