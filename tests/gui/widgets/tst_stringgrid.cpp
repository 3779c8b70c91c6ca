// The string grid: its model, cell storage across count changes, fixed cells, hidden rows and
// columns, the current cell, the draw-cell hook, column sizing by the user, and the fixed row
// and column staying in view while the rest scrolls.
#include "gui/widgets/stringgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Text(int col, int row) {
    return std::to_string(col) + ":" + std::to_string(row);
}

void FillAll(TStringGrid& g) {
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            g.SetCell(c, r, Text(c, r));
}

QPoint CellCentre(const TStringGrid& g, int col, int row) {
    return g.visualRect(g.model()->index(row, col)).center();
}

// What changes in a scrolled grid's strips.
enum TChange { HeaderText, NumberText, FixedColWidth, TwoFixedRows, NoFixedCol, HeaderBatch };

// How a row that is no longer in use is written again.
enum TTake { OneCell, RowFromCol1, RowWithGaps, EmptyTexts, MoreColumns };

// A grid far taller and wider than its window, shown, every cell holding its "col:row".
std::unique_ptr<TStringGrid> BigGrid() {
    auto g = std::make_unique<TStringGrid>();
    g->SetColCount(10);
    g->SetRowCount(2000);
    FillAll(*g);
    g->resize(320, 240);
    g->show();
    if (!QTest::qWaitForWindowExposed(g.get()))
        qFatal("the grid was not shown");
    return g;
}

QModelIndex At(const TStringGrid& g, int col, int row) {
    return g.model()->index(row, col);
}

// How often the draw hook saw each cell.
using TDrawCount = std::map<std::pair<int, int>, int>;

void CountDraws(TStringGrid& g, TDrawCount& count) {
    g.SetOnDrawCell([&count](TStringGrid*, int col, int row, QPainter&, const QRect&) {
        ++count[{col, row}];
    });
}

// What the window system shows of a widget: what it was last painted with, scrolled pixels
// included (a grab() would paint it anew). It runs a few passes of the event loop first: a
// resized column is repainted from a zero timer, and its update request comes in a later pass.
QImage OnScreen(QWidget& w) {
    for (int pass = 0; pass < 5; ++pass)
        QApplication::processEvents();
    const QPoint at = w.mapTo(w.window(), QPoint(0, 0));
    return w.screen()->grabWindow(w.window()->winId()).toImage().copy(QRect(at, w.size()));
}

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void modelPassesTheTester() {
        TStringGrid g;
        QAbstractItemModelTester tester(g.Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        g.SetColCount(10);
        g.SetRowCount(200);
        FillAll(g);
        g.SetRowCount(2);
        g.SetColCount(3);
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetRowCount(1);
        g.SetColCount(1);
        g.SetCell(0, 0, "NN");
        g.SetRowCount(50);
        QCOMPARE(g.Cell(0, 0), std::string("NN"));
    }

    void defaultsOfAVclGrid() {
        TStringGrid g;
        QCOMPARE(g.RowCount(), 5);
        QCOMPARE(g.ColCount(), 5);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.FixedCols(), 1);
        QCOMPARE(g.ColWidth(3), 64);
        QCOMPARE(g.RowHeight(3), 24);
        QVERIFY(g.horizontalHeader()->isHidden());
        QVERIFY(g.verticalHeader()->isHidden());
        QCOMPARE(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Cells keep their row and column when the counts change.
    void cellsStayInPlace_data() {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::newRow("more columns") << 9 << 4;
        QTest::newRow("fewer columns") << 2 << 4;
        QTest::newRow("more rows") << 5 << 300;
        QTest::newRow("fewer rows") << 5 << 2;
        QTest::newRow("both fewer") << 1 << 1;
        QTest::newRow("columns up, rows down") << 12 << 3;
    }
    void cellsStayInPlace() {
        QFETCH(int, cols);
        QFETCH(int, rows);
        TStringGrid g;
        g.SetColCount(5);
        g.SetRowCount(4);
        FillAll(g);
        g.SetColCount(cols);
        g.SetRowCount(rows);
        QCOMPARE(g.ColCount(), cols);
        QCOMPARE(g.RowCount(), rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const std::string want = c < 5 && r < 4 ? Text(c, r) : std::string();
                QCOMPARE(g.Cell(c, r), want);
            }
        // What was cut off stays gone when the grid grows again.
        g.SetColCount(6);
        g.SetRowCount(5);
        if (cols < 5)
            QCOMPARE(g.Cell(4, 0), std::string());
        if (rows < 4)
            QCOMPARE(g.Cell(0, 3), std::string());
    }

    // A row emptied (ClearRows) or removed and grown back keeps its old cells unused; the
    // first write that takes it again must leave every other cell of it empty, and report once.
    void unusedRowsAreTakenEmpty_data() {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("take");
        for (bool removed : {false, true}) {
            const QByteArray how = removed ? "regrown, " : "cleared, ";
            QTest::newRow(how + "one cell") << removed << int(OneCell);
            QTest::newRow(how + "a row from column 1") << removed << int(RowFromCol1);
            QTest::newRow(how + "a row with cells left alone") << removed << int(RowWithGaps);
            QTest::newRow(how + "only empty texts") << removed << int(EmptyTexts);
            QTest::newRow(how + "after more columns") << removed << int(MoreColumns);
        }
    }
    void unusedRowsAreTakenEmpty() {
        QFETCH(bool, removed);
        QFETCH(int, take);
        TStringGrid g;
        g.SetColCount(5);
        g.SetRowCount(6);
        FillAll(g);
        if (removed) {
            g.SetRowCount(2);
            g.SetRowCount(6);
        } else {
            g.ClearRows(2, 6);
        }
        QSignalSpy changes(g.Model(), &QAbstractItemModel::dataChanged);
        const std::string x = "x";
        const std::string empty;
        std::map<int, std::string> row3; // the texts row 3 must show, by column
        QPoint from, to;                 // the one change report
        switch (take) {
        case OneCell:
            g.SetCell(2, 3, x);
            row3 = {{2, x}};
            from = to = {2, 3};
            break;
        case RowFromCol1: // texts beyond the last column are ignored
            g.SetRowCells(3, 1, {&x, &x, &x, &x, &x, &x});
            row3 = {{1, x}, {2, x}, {3, x}, {4, x}};
            from = {1, 3};
            to = {4, 3};
            break;
        case RowWithGaps:
            g.SetRowCells(3, 0, {nullptr, &x, nullptr, &empty, &x});
            row3 = {{1, x}, {4, x}};
            from = {1, 3};
            to = {4, 3};
            break;
        case EmptyTexts:
            g.SetRowCells(3, 0, {&empty, nullptr, &empty});
            g.SetCell(1, 3, empty);
            break;
        case MoreColumns:
            g.SetColCount(7);
            g.SetCell(6, 3, x);
            row3 = {{6, x}};
            from = to = {6, 3};
            break;
        }
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c) {
                std::string want = r < 2 && c < 5 ? Text(c, r) : std::string();
                if (r == 3 && row3.count(c))
                    want = row3[c];
                QCOMPARE(g.Cell(c, r), want);
            }
        QCOMPARE(changes.count(), take == EmptyTexts ? 0 : 1);
        if (!changes.isEmpty()) {
            const QModelIndex a = changes[0][0].value<QModelIndex>();
            const QModelIndex b = changes[0][1].value<QModelIndex>();
            QCOMPARE(QPoint(a.column(), a.row()), from);
            QCOMPARE(QPoint(b.column(), b.row()), to);
        }
    }

    // Emptying rows reports once, and only when a cell held a text; in a batch not at all
    // until the batch closes.
    void clearRowsReportsWhatChanged() {
        TStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(10);
        g.SetCell(1, 4, "a");
        g.SetCell(0, 6, "t"); // a row written and emptied again
        g.SetCell(0, 6, "");
        QSignalSpy changes(g.Model(), &QAbstractItemModel::dataChanged);
        g.ClearRows(5, 10);
        QCOMPARE(changes.count(), 0);
        g.ClearRows(2, 40);
        QCOMPARE(changes.count(), 1);
        const QModelIndex a = changes[0][0].value<QModelIndex>();
        const QModelIndex b = changes[0][1].value<QModelIndex>();
        QCOMPARE(QPoint(a.column(), a.row()), QPoint(0, 2));
        QCOMPARE(QPoint(b.column(), b.row()), QPoint(2, 9));
        QCOMPARE(g.Cell(1, 4), std::string());
        g.ClearRows(2, 40);
        QCOMPARE(changes.count(), 1);

        g.SetCell(2, 7, "b");
        changes.clear();
        g.Model()->BeginBatch();
        g.ClearRows(1, 9);
        g.ClearRows(1, 9);
        QCOMPARE(changes.count(), 0);
        g.Model()->EndBatch();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(g.Cell(2, 7), std::string());
    }

    void outsideTheGrid() {
        TStringGrid g;
        g.SetCell(5, 0, "x");
        g.SetCell(0, 5, "x");
        g.SetCell(-1, 0, "x");
        QCOMPARE(g.Cell(5, 0), std::string());
        QCOMPARE(g.Cell(0, -1), std::string());
        g.SetRowCount(0); // a grid keeps one row and one column, and no more fixed ones
        g.SetColCount(-3);
        QCOMPARE(g.RowCount(), 1);
        QCOMPARE(g.ColCount(), 1);
        QCOMPARE(g.FixedRows(), 0);
        QCOMPARE(g.FixedCols(), 0);
        g.SetFixedRows(5);
        QCOMPARE(g.FixedRows(), 0);
    }

    void fixedCellsCannotBeSelected_data() {
        QTest::addColumn<int>("fixedCols");
        QTest::newRow("one fixed column") << 1;
        QTest::newRow("two fixed columns") << 2;
    }
    void fixedCellsCannotBeSelected() {
        QFETCH(int, fixedCols);
        TStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(4);
        g.SetFixedCols(fixedCols);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                const bool fixed = r == 0 || c < fixedCols;
                QCOMPARE(g.IsFixed(c, r), fixed);
                QCOMPARE(bool(g.Model()->flags(g.Model()->index(r, c)) & Qt::ItemIsSelectable),
                         !fixed);
            }
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 3, 2));
        QCOMPARE(g.Col(), 3);
        QCOMPARE(g.Row(), 2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 0, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 2, 0));
        QCOMPARE(g.Col(), 3);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.selectionModel()->selectedIndexes().size(), 1);
    }

    void minusOneHides() {
        TStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(3);
        g.SetColWidth(2, -1);
        g.SetRowHeight(1, -1);
        QCOMPARE(g.ColWidth(2), -1);
        QCOMPARE(g.RowHeight(1), -1);
        QVERIFY(g.isColumnHidden(2));
        QVERIFY(g.isRowHidden(1));
        // Rows added later do not disturb the hidden one; a width brings a column back.
        g.SetRowCount(10);
        QCOMPARE(g.RowHeight(1), -1);
        QCOMPARE(g.RowHeight(9), 24);
        g.SetColWidth(2, 50);
        QCOMPARE(g.ColWidth(2), 50);
        g.SetRowHeight(1, g.RowHeight(0));
        QCOMPARE(g.RowHeight(1), 24);
        // Widths survive a change of the column count.
        g.SetColWidth(0, 30);
        g.SetColCount(10);
        QCOMPARE(g.ColWidth(0), 30);
        QCOMPARE(g.ColWidth(2), 50);
        QCOMPARE(g.ColWidth(9), 64);
    }

    void currentCellScrollsIntoView() {
        TStringGrid g;
        g.SetColCount(10);
        g.SetRowCount(500);
        g.resize(300, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.SetCurrentCell(8, 470);
        QCOMPARE(g.Col(), 8);
        QCOMPARE(g.Row(), 470);
        const QRect cell = g.visualRect(g.model()->index(470, 8));
        QVERIFY(g.viewport()->rect().intersects(cell));
        g.SetCurrentCell(99, 3); // no such cell: nothing changes
        QCOMPARE(g.Col(), 8);
        QCOMPARE(g.Row(), 470);
    }

    // The hook runs after the default drawing of every cell, fixed ones included, with the
    // cell's rectangle, and what it paints stays.
    void drawCellHook() {
        TStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        g.resize(300, 150);
        FillAll(g);
        std::vector<std::pair<QPoint, QRect>> calls;
        const QColor mark(10, 200, 30);
        g.SetOnDrawCell([&](TStringGrid* sender, int col, int row, QPainter& p, const QRect& r) {
            QCOMPARE(sender, &g);
            calls.push_back({{col, row}, r});
            if (col == 1 && row == 1)
                p.fillRect(r, mark);
        });
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        calls.clear();
        const QImage shot = g.grab().toImage();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                const auto it = std::find_if(calls.begin(), calls.end(), [&](const auto& x) {
                    return x.first == QPoint(c, r);
                });
                QVERIFY2(it != calls.end(), qPrintable(QString("cell %1,%2").arg(c).arg(r)));
                const QRect cell = g.visualRect(g.model()->index(r, c));
                QVERIFY(cell.contains(it->second));
            }
        const QPoint offset = g.viewport()->mapTo(&g, QPoint(0, 0));
        QCOMPARE(shot.pixelColor(CellCentre(g, 1, 1) + offset), mark);
        QCOMPARE(shot.pixelColor(CellCentre(g, 2, 2) + QPoint(20, 0) + offset),
                 g.palette().color(QPalette::Base));
    }

    void fixedCellLook() {
        TStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        g.resize(300, 150);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QPoint offset = g.viewport()->mapTo(&g, QPoint(0, 0));
        const QPoint inFixed = CellCentre(g, 0, 1) + offset;
        QCOMPARE(g.grab().toImage().pixelColor(inFixed), g.FixedColor());
        g.SetFixedColor(QColor(255, 255, 255));
        QCOMPARE(g.grab().toImage().pixelColor(inFixed), QColor(255, 255, 255));
    }

    void columnSizingByDrag_data() {
        QTest::addColumn<bool>("sizing");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        QTest::newRow("on, in the header row") << true << 0 << 64 + 30;
        QTest::newRow("on, in a data row") << true << 2 << 64;
        QTest::newRow("off") << false << 0 << 64;
    }
    void columnSizingByDrag() {
        QFETCH(bool, sizing);
        QFETCH(int, row);
        QFETCH(int, expected);
        TStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(4);
        g.SetColSizing(sizing);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const int border = g.columnViewportPosition(1) + g.columnWidth(1) - 1;
        const int y = g.rowViewportPosition(row) + 5;
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, QPoint(border, y));
        QTest::mouseMove(g.viewport(), QPoint(border + 15, y));
        QTest::mouseMove(g.viewport(), QPoint(border + 30, y));
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, QPoint(border + 30, y));
        QCOMPARE(g.ColWidth(1), expected);
        QCOMPARE(g.ColWidth(2), 64);
    }

    // Scrolled down, across or both ways, the header row keeps the top of the viewport and the
    // number column its left: painted as before the scrolling, found there by indexAt and
    // visualRect, each of their cells drawn once with the hook seeing it.
    void fixedRowAndColumnStayInView_data() {
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("across");
        QTest::newRow("to the bottom") << true << false;
        QTest::newRow("to the right") << false << true;
        QTest::newRow("to the bottom right") << true << true;
    }
    void fixedRowAndColumnStayInView() {
        QFETCH(bool, down);
        QFETCH(bool, across);
        auto g = BigGrid();
        QCOMPARE(g->FixedHeight(), 24);
        QCOMPARE(g->FixedWidth(), 64);
        const QImage before = g->viewport()->grab().toImage();
        if (down)
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        if (across)
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        QCOMPARE(g->rowAt(g->FixedHeight()) > 1900, down);
        QCOMPARE(g->columnAt(g->FixedWidth()) > 3, across);

        TDrawCount draws;
        CountDraws(*g, draws);
        const QImage after = g->viewport()->grab().toImage();
        const QRect view = g->viewport()->rect();
        QRect still; // the part of the strips that must look exactly as before
        if (!across)
            still = QRect(0, 0, view.width(), g->FixedHeight());
        else if (!down)
            still = QRect(0, 0, g->FixedWidth(), view.height());
        else
            still = QRect(0, 0, g->FixedWidth(), g->FixedHeight());
        QCOMPARE(after.copy(still), before.copy(still));
        QCOMPARE(after.pixelColor(5, 20), g->FixedColor());

        // The header row across the top: the corner, then the columns in view.
        QCOMPARE(g->indexAt(QPoint(5, 5)), At(*g, 0, 0));
        QCOMPARE(g->visualRect(At(*g, 0, 0)).topLeft(), QPoint(0, 0));
        const int firstCol = g->columnAt(g->FixedWidth() + 1);
        const int lastCol = g->columnAt(view.width() - 1);
        QVERIFY(firstCol > 0 && lastCol >= firstCol);
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRect cell = g->visualRect(At(*g, c, 0));
            QCOMPARE(cell.top(), 0);
            const QPoint inside(std::clamp(cell.center().x(), g->FixedWidth(), view.width() - 1),
                                cell.center().y());
            QCOMPARE(g->indexAt(inside), At(*g, c, 0));
            QCOMPARE(draws[std::make_pair(c, 0)], 1);
        }
        // The number column down the left, beside the rows in view.
        const int firstRow = g->rowAt(g->FixedHeight() + 1);
        const int lastRow = g->rowAt(view.height() - 1);
        QVERIFY(firstRow > 0 && lastRow >= firstRow);
        for (int r = firstRow; r <= lastRow; ++r) {
            const QRect cell = g->visualRect(At(*g, 0, r));
            QCOMPARE(cell.left(), 0);
            QCOMPARE(cell.top(), g->visualRect(At(*g, firstCol, r)).top());
            QCOMPARE(g->indexAt(QPoint(5, std::max(cell.center().y(), g->FixedHeight()))),
                     At(*g, 0, r));
            QCOMPARE(draws[std::make_pair(0, r)], 1);
        }
        QCOMPARE(draws[std::make_pair(0, 0)], 1);
        for (const auto& [cell, count] : draws)
            QVERIFY2(count == 1, qPrintable(QString("cell %1,%2 drawn %3 times")
                                                .arg(cell.first)
                                                .arg(cell.second)
                                                .arg(count)));
        // Cells scrolled wholly under a strip are not drawn at all.
        if (down)
            QCOMPARE(draws.count(std::make_pair(firstCol, firstRow - 2)), size_t(0));
        if (across)
            QCOMPARE(draws.count(std::make_pair(firstCol - 2, firstRow)), size_t(0));
    }

    // Scrolling moves the viewport's pixels; the strips must not move with them.
    void scrollingStepByStepKeepsTheStrips() {
        auto g = BigGrid();
        const QImage before = OnScreen(*g->viewport());
        for (int i = 0; i < 5; ++i) {
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 1);
            QApplication::processEvents();
        }
        for (int i = 0; i < 3; ++i) {
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->value() + 1);
            QApplication::processEvents();
        }
        QCOMPARE(g->rowAt(g->FixedHeight()), 6);
        const QImage after = OnScreen(*g->viewport());
        const QRect corner(0, 0, g->FixedWidth(), g->FixedHeight());
        QCOMPARE(after.copy(corner), before.copy(corner));
        // Everything else shows what a fresh painting shows.
        QCOMPARE(after, g->viewport()->grab().toImage());
    }

    // What changes in the strips of a scrolled grid reaches the screen: a header text, a width,
    // the fixed counts.
    void changesShowInTheScrolledStrips_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("header text") << int(HeaderText);
        QTest::newRow("number text") << int(NumberText);
        QTest::newRow("fixed column width") << int(FixedColWidth);
        QTest::newRow("two fixed rows") << int(TwoFixedRows);
        QTest::newRow("no fixed column") << int(NoFixedCol);
        QTest::newRow("header texts in one batch") << int(HeaderBatch);
    }
    void changesShowInTheScrolledStrips() {
        QFETCH(int, change);
        auto g = BigGrid();
        g->SetCurrentCell(8, 1500);
        (void)OnScreen(*g->viewport());
        const int row = g->rowAt(g->FixedHeight() + 1);
        switch (TChange(change)) {
        case HeaderText:
            g->SetCell(8, 0, "new caption");
            break;
        case NumberText:
            g->SetCell(0, row, "new number");
            break;
        case FixedColWidth:
            g->SetColWidth(0, 90);
            break;
        case TwoFixedRows:
            g->SetFixedRows(2);
            break;
        case NoFixedCol:
            g->SetFixedCols(0);
            break;
        case HeaderBatch: {
            TGridModel* model = g->Model();
            model->blockSignals(true);
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCell(c, 0, "batch " + std::to_string(c));
            model->blockSignals(false);
            emit model->dataChanged(model->index(0, 0), model->index(0, g->ColCount() - 1));
            break;
        }
        }
        QCOMPARE(OnScreen(*g->viewport()), g->viewport()->grab().toImage());
    }

    // A click in a strip meets the fixed cell there, not the cell scrolled beneath it.
    void clickInAStripKeepsTheCurrentCell_data() {
        QTest::addColumn<QPoint>("where"); // in the header row, the number column, the corner
        QTest::newRow("header row") << QPoint(150, 10);
        QTest::newRow("number column") << QPoint(20, 150);
        QTest::newRow("corner") << QPoint(20, 10);
    }
    void clickInAStripKeepsTheCurrentCell() {
        QFETCH(QPoint, where);
        auto g = BigGrid();
        g->SetCurrentCell(9, 1999);
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() - 3);
        const QModelIndex beneath = g->QTableView::indexAt(where);
        QVERIFY(beneath.isValid() && !g->IsFixed(beneath.column(), beneath.row()));
        QVERIFY(g->IsFixed(g->indexAt(where).column(), g->indexAt(where).row()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, where);
        QCOMPARE(g->Col(), 9);
        QCOMPARE(g->Row(), 1999);
    }

    // The current cell comes into view clear of the strips, going down or back up, by
    // SetCurrentCell and by the arrow keys, whether the grid scrolls by cells or by pixels.
    void currentCellClearOfTheStrips_data() {
        QTest::addColumn<bool>("perPixel");
        QTest::newRow("scrolling by cells") << false;
        QTest::newRow("scrolling by pixels") << true;
    }
    void currentCellClearOfTheStrips() {
        QFETCH(bool, perPixel);
        auto g = BigGrid();
        if (perPixel) {
            g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        }
        const auto clear = [&](int col, int row) {
            const QRect cell = g->visualRect(At(*g, col, row));
            return cell.top() >= g->FixedHeight() && cell.left() >= g->FixedWidth() &&
                   cell.bottom() < g->viewport()->height() &&
                   cell.right() < g->viewport()->width() &&
                   g->indexAt(cell.center()) == At(*g, col, row);
        };
        g->SetCurrentCell(8, 1999);
        QVERIFY(clear(8, 1999));
        g->SetCurrentCell(1, 1000);
        QCOMPARE(g->Row(), 1000);
        QVERIFY(clear(1, 1000));
        g->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(g.get(), Qt::Key_Up);
        QCOMPARE(g->Row(), 997);
        QVERIFY(clear(1, 997));
        QTest::keyClick(g.get(), Qt::Key_End);
        QTest::keyClick(g.get(), Qt::Key_Home);
        QCOMPARE(g->Col(), 1);
        QVERIFY(clear(1, g->Row()));
        g->SetCurrentCell(2, 1);
        QVERIFY(clear(2, 1));
        QCOMPARE(g->verticalScrollBar()->value(), 0);
    }

    // Column borders can be dragged in the header row wherever the grid is scrolled, the fixed
    // column's border included; a column scrolled under the fixed column is out of reach.
    void columnSizingOnTheScrolledHeaderRow_data() {
        QTest::addColumn<int>("col"); // -1: the column whose right border is under the fixed one
        QTest::addColumn<int>("expected");
        QTest::newRow("a scrolled column") << 8 << 64 + 30;
        QTest::newRow("the fixed column") << 0 << 64 + 30;
        QTest::newRow("under the fixed column") << -1 << 64;
    }
    void columnSizingOnTheScrolledHeaderRow() {
        QFETCH(int, col);
        QFETCH(int, expected);
        auto g = BigGrid();
        g->SetColSizing(true);
        g->SetCurrentCell(9, 1999);
        const int firstInView = g->columnAt(g->FixedWidth());
        QVERIFY(firstInView > 2);
        if (col < 0)
            col = firstInView - 1;
        // The border where the column's header cell ends: the fixed column's at its unscrolled
        // place, the others at their scrolled ones.
        const int border = g->visualRect(At(*g, col, 0)).right() + 1;
        QVERIFY(border > 0 && border < g->viewport()->width());
        const int y = 5;
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, QPoint(border, y));
        QTest::mouseMove(g->viewport(), QPoint(border + 15, y));
        QTest::mouseMove(g->viewport(), QPoint(border + 30, y));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(border + 30, y));
        QCOMPARE(g->ColWidth(col), expected);
        QCOMPARE(g->Row(), 1999);
    }

    // A grid without fixed rows or columns scrolls as a whole; changing the fixed counts
    // moves the strips.
    void fixedCountsDecideTheStrips() {
        auto g = BigGrid();
        g->SetCurrentCell(5, 1500);
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        QCOMPARE(g->FixedHeight(), 0);
        QCOMPARE(g->FixedWidth(), 0);
        QCOMPARE(g->indexAt(QPoint(5, 5)), g->QTableView::indexAt(QPoint(5, 5)));
        QCOMPARE(g->visualRect(At(*g, 0, 0)), g->QTableView::visualRect(At(*g, 0, 0)));
        g->SetFixedCols(2);
        g->SetFixedRows(1);
        QCOMPARE(g->FixedWidth(), 128);
        QCOMPARE(g->indexAt(QPoint(100, 5)), At(*g, 1, 0));
        QCOMPARE(g->indexAt(QPoint(100, 100)).column(), 1);
        // A hidden fixed column takes no room.
        g->SetColWidth(0, -1);
        QCOMPARE(g->FixedWidth(), 64);
        QCOMPARE(g->indexAt(QPoint(10, 5)), At(*g, 1, 0));
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
