// The string grid: its model, cell storage across count changes, fixed cells, hidden rows and
// columns, the current cell, the draw-cell hook and column sizing by the user.
#include "views/stringgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text differs for each cell and gives the column first: column 3, row 1 yields "3:1". A value
// that lands in a wrong cell therefore cannot compare equal.
std::string Text(int col, int row) {
    return std::to_string(col) + ":" + std::to_string(row);
}

void FillAll(TStringGrid& g) {
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            g.SetCell(c, r, Text(c, r));
}

// The model index takes row before column, the reverse of the grid's own methods. The point is in
// viewport coordinates: right for clicks on the viewport, but in need of an offset on an image of
// the whole widget.
QPoint CellCentre(const TStringGrid& g, int col, int row) {
    return g.visualRect(g.model()->index(row, col)).center();
}

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void modelPassesTheTester() {
        TStringGrid g;
        // The tester listens to the model's signals and turns a broken sequence into a test
        // failure, so the count changes below need no comparisons of their own.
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
        // One row leaves no room for a fixed one, so the fixed count has to fall together with the
        // row count here, and likewise for the columns on the next step.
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
        // The sizing tests below build on these defaults of 64 and 24 pixels.
        QCOMPARE(g.ColWidth(3), 64);
        QCOMPARE(g.RowHeight(3), 24);
        // The fixed cells are ordinary cells of the model, so both of Qt's own headers stay
        // hidden.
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
                // Only the overlap of the old 5 by 4 grid with the new size keeps its text. With 9
                // columns, cell (4, 3) still holds "4:3", while (5, 0) is new and empty.
                const std::string want = c < 5 && r < 4 ? Text(c, r) : std::string();
                QCOMPARE(g.Cell(c, r), want);
            }
        // What was cut off stays gone when the grid grows again.
        g.SetColCount(6);
        g.SetRowCount(5);
        // Column 4 is the last of the original five, so a count below 5 has cut it off; row 3
        // plays the same part for the rows.
        if (cols < 5)
            QCOMPARE(g.Cell(4, 0), std::string());
        if (rows < 4)
            QCOMPARE(g.Cell(0, 3), std::string());
    }

    void outsideTheGrid() {
        TStringGrid g;
        // A new grid has 5 columns and 5 rows, so index 5 is the first one past the end. Writes
        // there are dropped and reads give an empty string.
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
        // The fixed count stays below the row count: with a single row, a request for 5 ends as 0.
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
                // Row 0 is fixed by the default of one fixed row. With two fixed columns, cell (1,
                // 2) is fixed and (2, 2) is not.
                const bool fixed = r == 0 || c < fixedCols;
                QCOMPARE(g.IsFixed(c, r), fixed);
                QCOMPARE(bool(g.Model()->flags(g.Model()->index(r, c)) & Qt::ItemIsSelectable),
                         !fixed);
            }
        // Cell (3, 2) is a data cell with one fixed column as well as with two, so the same clicks
        // serve both data rows.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 3, 2));
        QCOMPARE(g.Col(), 3);
        QCOMPARE(g.Row(), 2);
        // Clicks on a fixed column and on the header row must leave the current cell where the
        // first click put it.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 0, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 2, 0));
        QCOMPARE(g.Col(), 3);
        QCOMPARE(g.Row(), 2);
        // Exactly one index: the clicks on fixed cells neither cleared the selection nor added to
        // it.
        QCOMPARE(g.selectionModel()->selectedIndexes().size(), 1);
    }

    void minusOneHides() {
        TStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(3);
        // The grid has to report -1 back itself, since Qt gives a hidden section the size 0.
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
        // Row 0 still has the default height, so copying it shows row 1 again at 24 pixels.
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
        // At the default sizes column 8 starts around pixel 512 and row 470 around pixel 11280,
        // far outside a window of 300 by 200, so the cell is visible only if the call scrolls.
        g.SetCurrentCell(8, 470);
        QCOMPARE(g.Col(), 8);
        QCOMPARE(g.Row(), 470);
        const QRect cell = g.visualRect(g.model()->index(470, 8));
        QVERIFY(g.viewport()->rect().intersects(cell));
        // Row 3 exists but column 99 does not; the call is refused as a whole and the valid row is
        // not taken over.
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
            // On a mismatch QCOMPARE leaves only the lambda. The failure is recorded, and the call
            // is then missing from the list searched below.
            QCOMPARE(sender, &g);
            calls.push_back({{col, row}, r});
            if (col == 1 && row == 1)
                p.fillRect(r, mark);
        });
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Showing the window has already painted the cells; clearing the list makes sure that the
        // calls checked below come from the grab.
        calls.clear();
        const QImage shot = g.grab().toImage();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                const auto it = std::find_if(calls.begin(), calls.end(), [&](const auto& x) {
                    return x.first == QPoint(c, r);
                });
                QVERIFY2(it != calls.end(), qPrintable(QString("cell %1,%2").arg(c).arg(r)));
                const QRect cell = g.visualRect(g.model()->index(r, c));
                // The hook's rectangle may be smaller than the cell but must not reach beyond it.
                QVERIFY(cell.contains(it->second));
            }
        // The grab covers the whole widget with its frame, while the cell positions are relative
        // to the viewport; the offset converts between the two.
        const QPoint offset = g.viewport()->mapTo(&g, QPoint(0, 0));
        QCOMPARE(shot.pixelColor(CellCentre(g, 1, 1) + offset), mark);
        // The hook leaves cell (2, 2) alone, so the base colour must show. In a column of 64
        // pixels the point 20 right of the centre, at about 52, is still inside the cell.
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
        // No cell has any text in this test, so the pixel at the centre shows the bare background.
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
        // The last pixel that belongs to column 1: a column that starts at 64 and is 64 wide has
        // its border at 127.
        const int border = g.columnViewportPosition(1) + g.columnWidth(1) - 1;
        const int y = g.rowViewportPosition(row) + 5;
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, QPoint(border, y));
        // The drag goes in two moves to show that the width follows the distance from the press:
        // it ends at 64 + 30 = 94, not at 64 + 15 + 30 = 109.
        QTest::mouseMove(g.viewport(), QPoint(border + 15, y));
        QTest::mouseMove(g.viewport(), QPoint(border + 30, y));
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, QPoint(border + 30, y));
        QCOMPARE(g.ColWidth(1), expected);
        // The neighbour keeps its width; the dragged column does not take its pixels from it.
        QCOMPARE(g.ColWidth(2), 64);
    }
};

// Widgets need a QApplication, which this macro creates. The class with Q_OBJECT is defined in a
// .cpp file, so the generated moc file has to be included after it.
QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
