/*
 * Shows a table of byte strings through a model, a delegate and a view. Writes go to the model,
 * which keeps the texts in one array and reports what changed; the delegate then hands the cells
 * to be repainted to PaintCell, after which a caller's handler may draw over them. A mark per row
 * tells whether its stored texts count, so emptying or removing rows can leave old strings behind,
 * and the next write to such a row must overwrite or clear them all. Dragging a column border is
 * handled in the mouse events before the base class sees them.
 */
#include "gui/widgets/stringgrid.h"

#include "gui/widgets/qtext.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdlib>

namespace {

// Cell returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoText;

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kTextOffset = 2; // text at 2 pixels right of and below the cell's corner
constexpr int kBorderGrip = 3; // how near a column border the mouse grabs it

// Hands every cell to the grid's own painter.
class TGridDelegate final : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), Grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        Grid_->PaintCell(*painter, option.rect, index.column(), index.row(),
                         option.state & QStyle::State_Selected);
        // Drawn after PaintCell, so the focus frame lies on top of whatever the handler painted.
        if ((option.state & QStyle::State_HasFocus) && Grid_->hasFocus()) {
            QStyleOptionFocusRect focus;
            // Copies only the base part, which is all that the item option and the focus option
            // have in common.
            focus.QStyleOption::operator=(option);
            focus.rect = option.rect.adjusted(1, 1, -1, -1);
            focus.backgroundColor = option.palette.color(QPalette::Base);
            Grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, Grid_);
        }
    }

private:
    TStringGrid* Grid_;
};

} // namespace

// --- TGridModel ---

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {
    // 5 rows by 5 columns make 25 strings and 5 marks. Cells_ holds Cols_ strings for each entry
    // of Filled_, and both SetRows and SetCols keep it so.
    Cells_.resize(static_cast<size_t>(Rows_) * static_cast<size_t>(Cols_));
    Filled_.resize(static_cast<size_t>(Rows_), 0);
}

int TGridModel::rowCount(const QModelIndex& parent) const {
    // A table cell has no children: a valid parent must give 0, or the model would look like a
    // tree.
    return parent.isValid() ? 0 : Rows_;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Cols_;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !Inside(index.column(), index.row()))
        return {};
    return Q(Cell(index.column(), index.row()));
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || IsFixed(index.column(), index.row()))
        return Qt::NoItemFlags; // fixed cells take neither the cursor nor a selection
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TGridModel::SetRows(int rows) {
    rows = std::max(rows, 1);
    if (rows == Rows_)
        return;
    const int oldFixedRows = FixedRows_;
    const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(Cols_);
    if (rows > Rows_) {
        beginInsertRows(QModelIndex(), Rows_, rows - 1);
        // Storage grows only when the kept rows do not suffice. Cut from 100 rows to 10, the array
        // still holds 100 rows; going back to 60 allocates nothing, and rows 10 to 59 read as
        // empty because their marks are 0.
        if (Cells_.size() < size) {
            Cells_.resize(size);
            Filled_.resize(static_cast<size_t>(rows), 0);
        }
        // The count must change between the begin and end calls: views ask for the new size as
        // soon as the end call tells them.
        Rows_ = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, Rows_ - 1);
        // The rows removed keep their cells for the next growth, unused: a list grid shrinks
        // to its plan and grows back to the whole list on every run, and its rows are then
        // written over.
        std::fill(Filled_.begin() + rows, Filled_.begin() + Rows_, 0);
        Rows_ = rows;
        // At least one row stays unfixed: 5 rows with 3 fixed, cut to 2 rows, end up with 1 fixed.
        FixedRows_ = std::min(FixedRows_, Rows_ - 1);
        endRemoveRows();
    }
    // Comes after the removal is finished, as the indexes it reports must be valid in the new
    // size.
    NotifyFixedChange(oldFixedRows, FixedCols_);
}

void TGridModel::SetCols(int cols) {
    cols = std::max(cols, 1);
    if (cols == Cols_)
        return;
    const int oldFixedCols = FixedCols_;
    // Row-major storage: every row moves to its new place.
    std::vector<std::string> cells(static_cast<size_t>(Rows_) * static_cast<size_t>(cols));
    // Going from 3 to 5 columns, the cell at row 2, column 1 moves from index 7 to index 11.
    // Unused rows are skipped, so their old strings are dropped and they start with empty ones.
    const int keep = std::min(cols, Cols_);
    for (int r = 0; r < Rows_; ++r)
        if (Filled_[r])
            for (int c = 0; c < keep; ++c)
                cells[static_cast<size_t>(r) * cols + c] =
                    std::move(Cells_[static_cast<size_t>(r) * Cols_ + c]);
    // The new array has no spare rows, so the marks of removed rows go too.
    Filled_.resize(static_cast<size_t>(Rows_));
    if (cols > Cols_) {
        beginInsertColumns(QModelIndex(), Cols_, cols - 1);
        Cells_ = std::move(cells);
        Cols_ = cols;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), cols, Cols_ - 1);
        Cells_ = std::move(cells);
        Cols_ = cols;
        FixedCols_ = std::min(FixedCols_, Cols_ - 1);
        endRemoveColumns();
    }
    NotifyFixedChange(FixedRows_, oldFixedCols);
}

void TGridModel::SetFixedRows(int n) {
    const int old = FixedRows_;
    // Rows_ is at least 1, so the upper bound is never below 0, as std::clamp requires.
    FixedRows_ = std::clamp(n, 0, Rows_ - 1);
    NotifyFixedChange(old, FixedCols_);
}

void TGridModel::SetFixedCols(int n) {
    const int old = FixedCols_;
    FixedCols_ = std::clamp(n, 0, Cols_ - 1);
    NotifyFixedChange(FixedRows_, old);
}

// The flags and look of the cells between the old and the new fixed bounds change.
void TGridModel::NotifyFixedChange(int oldRows, int oldCols) {
    if (oldRows != FixedRows_) {
        // The old bound may lie beyond a grid that has just shrunk. With 4 of 5 rows fixed and a
        // cut to 3, FixedRows_ is 2 and last is min(4, 3) - 1 = 2, so row 2 alone is reported.
        const int last = std::min(std::max(oldRows, FixedRows_), Rows_) - 1;
        if (last >= 0)
            emit dataChanged(index(std::min(oldRows, FixedRows_), 0), index(last, Cols_ - 1));
    }
    if (oldCols != FixedCols_) {
        const int last = std::min(std::max(oldCols, FixedCols_), Cols_) - 1;
        if (last >= 0)
            emit dataChanged(index(0, std::min(oldCols, FixedCols_)), index(Rows_ - 1, last));
    }
}

const std::string& TGridModel::Cell(int col, int row) const {
    // The mark is tested before the text is read, since an unused row may still hold old strings.
    if (!Inside(col, row) || !Filled_[row])
        return kNoText;
    return Cells_[static_cast<size_t>(row) * Cols_ + col];
}

// The pointer holds only until SetRows or SetCols resizes or replaces Cells_.
std::string* TGridModel::TakeRow(int row) {
    std::string* cells = &Cells_[static_cast<size_t>(row) * Cols_];
    if (!Filled_[row]) {
        // The whole row is cleared, not just the cell about to be written: once the mark is 1
        // every cell shows, and old texts would come back.
        for (int c = 0; c < Cols_; ++c)
            cells[c].clear();
        Filled_[row] = 1;
    }
    return cells;
}

void TGridModel::SetCell(int col, int row, const std::string& text) {
    // An empty text in an unused row changes nothing, and returning here keeps the row unused.
    if (!Inside(col, row) || (!Filled_[row] && text.empty()))
        return;
    std::string& cell = TakeRow(row)[col];
    if (cell == text)
        return;
    cell = text;
    if (Batch_ > 0) {
        BatchChanged_ = true;
        return;
    }
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void TGridModel::SetRowCells(int row, int col, std::initializer_list<const std::string*> texts) {
    if (row < 0 || row >= Rows_ || col < 0 || col >= Cols_)
        return;
    const int n = std::min(static_cast<int>(texts.size()), Cols_ - col);
    const std::string* const* text = texts.begin();
    std::string* cells = &Cells_[static_cast<size_t>(row) * Cols_];
    // Offsets from col of the first and last changed cell; -1 means no change. With col 2 and
    // changes at offsets 1 and 3, columns 3 to 5 are reported as one range, the unchanged one
    // between them included.
    int first = -1;
    int last = -1;
    if (Filled_[row]) {
        cells += col;
        for (int k = 0; k < n; ++k) {
            if (!text[k] || cells[k] == *text[k])
                continue;
            cells[k] = *text[k];
            if (first < 0)
                first = k;
            last = k;
        }
    } else {
        // An unused row reads as empty: it changes where a text is not, and its cells are
        // written over without looking at what they still hold; the others are emptied.
        for (int k = 0; k < n; ++k)
            if (text[k] && !text[k]->empty()) {
                if (first < 0)
                    first = k;
                last = k;
            }
        // Only empty or null texts were given, so the row can stay unused.
        if (first < 0)
            return;
        // Runs over all columns, not only those given, because the mark set below makes every cell
        // visible. A null text clears its cell here: the row read as empty before, so that leaves
        // it as it was.
        for (int c = 0; c < Cols_; ++c) {
            const std::string* t = c >= col && c < col + n ? text[c - col] : nullptr;
            if (t)
                cells[c] = *t;
            else
                cells[c].clear();
        }
        Filled_[row] = 1;
    }
    if (first < 0)
        return;
    if (Batch_ > 0) {
        BatchChanged_ = true;
        return;
    }
    emit dataChanged(index(row, col + first), index(row, col + last), {Qt::DisplayRole});
}

void TGridModel::ClearRows(int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, Rows_);
    bool changed = false;
    for (int r = from; r < to; ++r) {
        if (!Filled_[r])
            continue;
        // Dropping the mark is what empties the row. The strings are read only until the first
        // non-empty one proves a visible change; later rows are just unmarked.
        Filled_[r] = 0;
        const std::string* cells = &Cells_[static_cast<size_t>(r) * Cols_];
        for (int c = 0; c < Cols_ && !changed; ++c)
            changed = !cells[c].empty();
    }
    if (!changed)
        return;
    if (Batch_ > 0) {
        BatchChanged_ = true;
        return;
    }
    // Some row has changed, so from is below to and both corners lie inside the grid.
    emit dataChanged(index(from, 0), index(to - 1, Cols_ - 1), {Qt::DisplayRole});
}

void TGridModel::EndBatch() {
    // A call without an open batch is ignored. With two nested batches the count goes 2, 1, 0, and
    // only the step to 0 can report.
    if (Batch_ == 0 || --Batch_ > 0 || !BatchChanged_)
        return;
    // Cleared before the signal, so that a batch opened by a receiver starts with a clean flag.
    BatchChanged_ = false;
    emit dataChanged(index(0, 0), index(Rows_ - 1, Cols_ - 1), {Qt::DisplayRole});
}

// --- TStringGrid ---

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), Model_(new TGridModel(this)),
      FixedColor_(QApplication::palette().color(QPalette::Button)) {
    // Hidden before the model comes: the view then never measures headers it does not show.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(Model_);
    setItemDelegate(new TGridDelegate(this));
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // Lets a column or row shrink to 1 pixel instead of stopping at the style's minimum.
        h->setMinimumSectionSize(1);
        h->setHighlightSections(false);
    }
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Without tracking, moves arrive only while a button is down, and the resize cursor could not
    // show on hover.
    viewport()->setMouseTracking(true);
    // Qt repaints a range of changed cells at its scrolled place; fixed ones are in the strips.
    connect(Model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) {
                // The top-left corner is enough to test: a range that touches a fixed row or
                // column must start in one.
                if (topLeft.row() < FixedRows() || topLeft.column() < FixedCols())
                    viewport()->update(FixedRegion());
            });
}

void TStringGrid::SetRowCount(int rows) {
    Model_->SetRows(rows);
}

void TStringGrid::SetColCount(int cols) {
    Model_->SetCols(cols);
}

// The strips change with the fixed counts, and what was beneath them shows or hides.
void TStringGrid::SetFixedRows(int n) {
    Model_->SetFixedRows(n);
    viewport()->update();
}

void TStringGrid::SetFixedCols(int n) {
    Model_->SetFixedCols(n);
    viewport()->update();
}

int TStringGrid::ColWidth(int col) const {
    if (col < 0 || col >= ColCount())
        return 0;
    // Qt reports a hidden column as 0 wide, so hiding is tested on its own to give back -1.
    return isColumnHidden(col) ? -1 : columnWidth(col);
}

void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount())
        return;
    if (width < 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

int TStringGrid::RowHeight(int row) const {
    if (row < 0 || row >= RowCount())
        return 0;
    return isRowHidden(row) ? -1 : rowHeight(row);
}

void TStringGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount())
        return;
    if (height < 0) {
        setRowHidden(row, true);
        return;
    }
    setRowHidden(row, false);
    setRowHeight(row, height);
}

int TStringGrid::DefaultColWidth() const {
    return horizontalHeader()->defaultSectionSize();
}

void TStringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
}

int TStringGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

int TStringGrid::Col() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.column() : -1;
}

int TStringGrid::Row() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() : -1;
}

void TStringGrid::SetCurrentCell(int col, int row) {
    // A position outside the grid gives an invalid index, and the call then leaves the current
    // cell alone.
    const QModelIndex at = Model_->index(row, col);
    if (!at.isValid())
        return;
    setCurrentIndex(at);
    scrollTo(at);
    viewport()->update();
}

void TStringGrid::SetColSizing(bool on) {
    ColSizing_ = on;
    // Switching sizing off in mid-drag ends the drag; the column keeps the width reached so far.
    if (!on && SizingCol_ >= 0) {
        SizingCol_ = -1;
        viewport()->unsetCursor();
    }
}

void TStringGrid::SetFixedColor(const QColor& color) {
    FixedColor_ = color;
    viewport()->update();
}

void TStringGrid::SetFlat(bool flat) {
    Flat_ = flat;
    setFrameShape(flat ? QFrame::NoFrame : QFrame::StyledPanel);
    viewport()->update();
}

void TStringGrid::PaintCell(QPainter& painter, const QRect& rect, int col, int row,
                            bool selected) const {
    const QPalette& pal = palette();
    const bool fixed = IsFixed(col, row);
    QColor back = pal.color(QPalette::Base);
    QColor text = pal.color(QPalette::Text);
    // Fixed is tested first, so a fixed cell keeps its look even if it is passed in as selected.
    if (fixed) {
        back = FixedColor_;
        text = pal.color(QPalette::WindowText);
    } else if (selected) {
        back = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    }

    painter.save();
    painter.fillRect(rect, back);
    if (fixed && !Flat_) {
        // The raised look of a fixed cell: light top and left edges, dark bottom and right.
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    const std::string& cell = Cell(col, row);
    if (!cell.empty()) {
        // Keeps a long text from running into the next cell; the restore below lifts the clip
        // again.
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setPen(text);
        painter.setFont(font());
        const QRect area = rect.adjusted(kTextOffset, kTextOffset, 0, 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Q(cell));
    }
    painter.restore();

    // The handler gets its own saved state, without the text clip, and whatever it sets on the
    // painter is undone before the next cell.
    if (OnDrawCell_) {
        painter.save();
        painter.setPen(text);
        painter.setBrush(back);
        painter.setFont(font());
        // Painting is const, but the handler's signature takes a grid it may change.
        OnDrawCell_(const_cast<TStringGrid*>(this), col, row, painter, rect);
        painter.restore();
    }
}

int TStringGrid::BorderColumnAt(const QPoint& pos) const {
    // Borders can be grabbed only beside the fixed rows; with none the strip has height 0 and
    // nothing matches.
    if (pos.y() < 0 || pos.y() >= FixedHeight())
        return -1;
    const int fixedWidth = FixedWidth();
    for (int c = 0; c < ColCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int right = CellLeft(c) + columnWidth(c);
        if (c >= FixedCols() && right <= fixedWidth)
            continue; // scrolled under the fixed columns
        // A border at x = 64 is caught from 61 to 67. Where two borders are that close, the lower
        // column number wins, as the scan runs upwards.
        if (std::abs(pos.x() - right) <= kBorderGrip)
            return c;
    }
    return -1;
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    if (ColSizing_ && event->button() == Qt::LeftButton) {
        const int col = BorderColumnAt(event->position().toPoint());
        if (col >= 0) {
            SizingCol_ = col;
            // Position and width are kept from the press, so each move is worked out from the
            // start and the 1 pixel limit adds no drift.
            SizingStartX_ = event->position().toPoint().x();
            SizingStartWidth_ = columnWidth(col);
            event->accept();
            // The base class does not see this press, so grabbing a border leaves the current cell
            // and the selection alone.
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (SizingCol_ >= 0) {
        // Pressed at x = 100 on a column 64 wide, x = 90 gives 54; x = 20 would give -16 and is
        // held at 1, so a drag cannot hide the column.
        setColumnWidth(SizingCol_, std::max(1, SizingStartWidth_ + pos.x() - SizingStartX_));
        event->accept();
        return;
    }
    if (ColSizing_ && BorderColumnAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button ends a drag; releasing another one goes to the base class and the drag
    // continues.
    if (SizingCol_ >= 0 && event->button() == Qt::LeftButton) {
        SizingCol_ = -1;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}
