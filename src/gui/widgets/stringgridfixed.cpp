// TStringGrid: the fixed rows and columns that stay in view while the other cells scroll.
//
// The table view lays every cell out at its scrolled place. The fixed rows keep a strip at the
// top of the viewport and the fixed columns one at its left; the table paints only the rest of
// the viewport, and the grid paints the fixed cells in the strips itself, at their unscrolled
// places along the fixed direction, with the same delegate and grid lines. A fixed cell is thus
// painted once per paint of it, and a cell scrolled wholly under a strip is not painted at all.
#include "gui/widgets/stringgrid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <functional>

namespace {

// Scrolls back until the cell edge at edge() is clear of a strip of the given size.
void Uncover(QScrollBar* bar, QAbstractItemView::ScrollMode mode, int strip,
             const std::function<int()>& edge) {
    while (edge() < strip && bar->value() > bar->minimum()) {
        const int step = mode == QAbstractItemView::ScrollPerPixel ? strip - edge() : 1;
        bar->setValue(bar->value() - step);
    }
}

} // namespace

int TStringGrid::FixedHeight() const {
    int height = 0;
    for (int r = 0; r < FixedRows(); ++r)
        if (!isRowHidden(r))
            height += rowHeight(r);
    return height;
}

int TStringGrid::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < FixedCols(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

int TStringGrid::CellLeft(int col) const {
    return col < FixedCols() ? horizontalHeader()->sectionPosition(col)
                             : columnViewportPosition(col);
}

int TStringGrid::CellTop(int row) const {
    return row < FixedRows() ? verticalHeader()->sectionPosition(row) : rowViewportPosition(row);
}

QRegion TStringGrid::FixedRegion() const {
    const QRect view = viewport()->rect();
    QRegion region;
    if (const int height = FixedHeight(); height > 0)
        region += QRect(0, 0, view.width(), height);
    if (const int width = FixedWidth(); width > 0)
        region += QRect(0, 0, width, view.height());
    return region;
}

QRect TStringGrid::visualRect(const QModelIndex& index) const {
    QRect rect = QTableView::visualRect(index);
    if (rect.isNull() || !index.isValid())
        return rect;
    // The scrolled place, moved back by the scrolling along each fixed direction.
    if (index.column() < FixedCols())
        rect.translate(horizontalHeader()->offset(), 0);
    if (index.row() < FixedRows())
        rect.translate(0, verticalHeader()->offset());
    return rect;
}

QModelIndex TStringGrid::indexAt(const QPoint& pos) const {
    const bool inFixedRows = pos.y() >= 0 && pos.y() < FixedHeight();
    const bool inFixedCols = pos.x() >= 0 && pos.x() < FixedWidth();
    if (!inFixedRows && !inFixedCols)
        return QTableView::indexAt(pos);
    // logicalIndexAt adds the scroll offset; a strip has none along its fixed direction.
    const int row = inFixedRows
                        ? verticalHeader()->logicalIndexAt(pos.y() - verticalHeader()->offset())
                        : rowAt(pos.y());
    const int col = inFixedCols
                        ? horizontalHeader()->logicalIndexAt(pos.x() - horizontalHeader()->offset())
                        : columnAt(pos.x());
    if (row < 0 || col < 0)
        return {};
    return Model_->index(row, col);
}

void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    const int wasAcross = across->value();
    const int wasDown = down->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    const int col = index.column();
    const int row = index.row();
    // A fixed cell is in view along its fixed direction whatever the scrolling there.
    if (col < FixedCols())
        across->setValue(wasAcross);
    else
        Uncover(across, horizontalScrollMode(), FixedWidth(),
                [&] { return columnViewportPosition(col); });
    if (row < FixedRows())
        down->setValue(wasDown);
    else
        Uncover(down, verticalScrollMode(), FixedHeight(),
                [&] { return rowViewportPosition(row); });
}

void TStringGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The viewport was moved as a whole: the strips moved with it, and what they covered
    // came out next to them.
    const QRect view = viewport()->rect();
    QRegion dirty;
    if (const int height = FixedHeight(); height > 0)
        dirty += QRect(0, 0, view.width(), height + std::max(dy, 0));
    if (const int width = FixedWidth(); width > 0)
        dirty += QRect(0, 0, width + std::max(dx, 0), view.height());
    if (!dirty.isEmpty())
        viewport()->update(dirty);
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    const int width = FixedWidth();
    const int height = FixedHeight();
    if (width <= 0 && height <= 0) {
        QTableView::paintEvent(event);
        return;
    }
    const QRect view = viewport()->rect();
    const QRect corner(0, 0, width, height);
    const QRect top(width, 0, view.width() - width, height);
    const QRect left(0, height, width, view.height() - height);
    const QRegion& region = event->region();

    const QRegion scrolled = region - corner - top - left;
    if (!scrolled.isEmpty()) {
        QPaintEvent inner(scrolled);
        QTableView::paintEvent(&inner);
    }
    QPainter painter(viewport());
    const int cols = ColCount();
    const int rows = RowCount();
    PaintFixedCells(painter, region & corner, 0, FixedCols() - 1, 0, FixedRows() - 1);
    PaintFixedCells(painter, region & top, FixedCols(), cols - 1, 0, FixedRows() - 1);
    PaintFixedCells(painter, region & left, 0, FixedCols() - 1, FixedRows(), rows - 1);
}

void TStringGrid::PaintFixedCells(QPainter& painter, const QRegion& area, int col0, int col1,
                                  int row0, int row1) const {
    if (area.isEmpty() || col0 > col1 || row0 > row1)
        return;
    const QRect bounds = area.boundingRect();
    // Along a scrolled direction only the rows or columns in the area are looked at (thousands
    // of rows in the fixed columns); the fixed ones are few.
    if (row0 >= FixedRows()) {
        const int first = rowAt(bounds.top());
        if (first < 0)
            return;
        const int last = rowAt(bounds.bottom());
        row0 = std::max(row0, first);
        row1 = last < 0 ? row1 : std::min(row1, last);
    }
    if (col0 >= FixedCols()) {
        const int first = columnAt(bounds.left());
        if (first < 0)
            return;
        const int last = columnAt(bounds.right());
        col0 = std::max(col0, first);
        col1 = last < 0 ? col1 : std::min(col1, last);
    }

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int grid = showGrid() ? 1 : 0;
    const int gridColor = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
    const QPen gridPen(QColor::fromRgba(static_cast<QRgb>(gridColor)), 1, gridStyle());
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus() || viewport()->hasFocus();
    QItemSelectionModel* selection = selectionModel();

    QStyleOptionViewItem cell = option;
    painter.save();
    painter.setClipRegion(area);
    for (int r = row0; r <= row1; ++r) {
        if (isRowHidden(r))
            continue;
        const int y = CellTop(r);
        const int h = rowHeight(r);
        if (y >= bounds.bottom() + 1 || y + h <= bounds.top())
            continue;
        for (int c = col0; c <= col1; ++c) {
            if (isColumnHidden(c))
                continue;
            const int x = CellLeft(c);
            const int w = columnWidth(c);
            if (x >= bounds.right() + 1 || x + w <= bounds.left())
                continue;
            const QModelIndex index = Model_->index(r, c);
            cell.rect = QRect(x, y, w - grid, h - grid);
            cell.state = option.state;
            if (selection && selection->isSelected(index))
                cell.state |= QStyle::State_Selected;
            if (focus && index == current)
                cell.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, cell, index);
            if (grid) {
                // The table's own grid: a line along the bottom and the right of each cell.
                const int bottom = y + h - 1;
                const int right = x + w - 1;
                painter.setPen(gridPen);
                painter.drawLine(QLineF(x, bottom, right, bottom).translated(0.5, 0.5));
                painter.drawLine(QLineF(right, y, right, bottom).translated(0.5, 0.5));
            }
        }
    }
    painter.restore();
}
