// The search on grids that the tests fill themselves: stepping, wrapping, the order of the
// lists, the matching rule, the cells that are never searched, and the quiet cases.
#include "search_fixture.h"

#include "entry/textnorm.h"
#include "gui/panels/results/search.h"
#include "gui/widgets/colors.h"

#include <QTest>

using sx::CellColor;
using sx::TCell;
using sx::TWindow;

Q_DECLARE_METATYPE(std::vector<QPoint>)

namespace {

const QString kNotFound = QStringLiteral("Не найдено");

} // namespace

class TestSearch final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TWindowFixture::InitOnce(); }

    void stepsThroughTheGridInFront_data();
    void stepsThroughTheGridInFront();
    void visitsAllListsInOrder_data();
    void visitsAllListsInOrder();
    void matching_data();
    void matching();
    void matcherIsTheNormalForm_data();
    void matcherIsTheNormalForm();
    void neverSearchesFixedCellsOrStatistics();
    void notFoundAfterTheWrap();
    void noGridInFrontKeepsTheHit();
    void blankTextDoesNothing_data();
    void blankTextDoesNothing();
    void newTextGoesOnAfterTheHit();
    void anotherTabIsSearchedFromItsTop();
    void hitIsPaintedLightBlue();
    void forgottenHitLosesItsColour_data();
    void forgottenHitLosesItsColour();
};

void TestSearch::stepsThroughTheGridInFront_data() {
    QTest::addColumn<std::vector<QPoint>>("cells"); // (col, row), in the expected order
    QTest::newRow("row by row, left to right")
        << std::vector<QPoint>{{3, 2}, {1, 5}, {9, 5}, {2, 7}};
    QTest::newRow("first and last data cells") << std::vector<QPoint>{{1, 1}, {9, 20}};
    QTest::newRow("single hit") << std::vector<QPoint>{{4, 3}};
}

// sbFind steps through the hits of the grid in front and wraps to its first hit; the other
// lists are not searched.
void TestSearch::stepsThroughTheGridInFront() {
    QFETCH(std::vector<QPoint>, cells);
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    TStringGrid* grid = w.Konk(5);
    grid->SetRowCount(21);
    for (const QPoint& p : cells)
        grid->SetCell(p.x(), p.y(), "E001");
    w.Konk(6)->SetCell(1, 1, "E001");
    Ctl<TStringGrid>(w.F(), "sgOB")->SetCell(1, 1, "E001");
    w.ShowKonk(5);
    w.Type("E001");
    const size_t n = cells.size();
    for (size_t k = 0; k < 2 * n + 1; ++k) {
        w.ClickFind();
        const QPoint p = cells[k % n];
        QCOMPARE(w.CheckHit({grid, p.x(), p.y()}), QString());
    }
    QCOMPARE(w.Shown(), QStringList());
}

void TestSearch::visitsAllListsInOrder_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter in eFind") << true;
    QTest::newRow("sbFindAll") << false;
}

// The reserve list first, then the specialty grids in tab order, each page and tab brought
// to the front; after the last hit the search wraps to the first.
void TestSearch::visitsAllListsInOrder() {
    QFETCH(bool, byEnter);
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    const int last = w.KonkCount() - 1;
    w.Konk(last)->SetCell(2, 1, "E001");
    w.Konk(7)->SetCell(1, 3, "E001");
    w.Konk(7)->SetCell(1, 1, "E001");
    w.Konk(0)->SetCell(1, 2, "E001");
    Ctl<TStringGrid>(w.F(), "sgOB")->SetCell(1, 4, "E001");
    const std::vector<TCell> order = {{Ctl<TStringGrid>(w.F(), "sgOB"), 1, 4},
                                      {w.Konk(0), 1, 2},
                                      {w.Konk(7), 1, 1},
                                      {w.Konk(7), 1, 3},
                                      {w.Konk(last), 2, 1}};
    w.ShowApplication();
    w.Type("E001");
    for (size_t k = 0; k < 2 * order.size(); ++k) {
        if (byEnter)
            w.Enter();
        else
            w.ClickFindAll();
        QCOMPARE(w.CheckHit(order[k % order.size()]), QString());
    }
    QCOMPARE(w.Shown(), QStringList());
}

void TestSearch::matching_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("hit");
    QTest::newRow("small letters, start of a word") << "конкурса"
                                                    << "Вне конкурса" << true;
    QTest::newRow("capitals, start of a word") << "КОНКУРСА"
                                               << "Вне конкурса" << true;
    QTest::newRow("inside a word") << "курса"
                                   << "Вне конкурса" << false;
    QTest::newRow("cell in capitals") << "конкурса"
                                      << "ВНЕ КОНКУРСА" << true;
    QTest::newRow("word after a hyphen") << "запад"
                                         << "Северо-Запад" << true;
    QTest::newRow("start of a surname") << "иван"
                                        << "Иванов И.П." << true;
    QTest::newRow("inside a surname") << "ванов"
                                      << "Иванов И.П." << false;
    QTest::newRow("blanks folded on both sides") << "  вне   конкурса "
                                                 << "Вне  конкурса" << true;
    QTest::newRow("digits, whole code") << "1401"
                                        << "140101" << true;
    QTest::newRow("digits, code with a suffix") << "1401"
                                                << "140106 УВЦ" << true;
    QTest::newRow("digits, inside joined codes") << "1401"
                                                 << "230101/140106/210201" << true;
    QTest::newRow("digits absent") << "1402"
                                   << "140101" << false;
    QTest::newRow("digits inside a number") << "01"
                                            << "E001" << true;
    QTest::newRow("Latin, same case") << "E001"
                                      << "E001" << true;
    QTest::newRow("Latin, small for capital") << "e001"
                                              << "E001" << false;
    QTest::newRow("Latin, capital for small") << "E001"
                                              << "e001" << false;
    QTest::newRow("sign first") << ",5"
                                << "4,5" << true;
}

// The matcher looks for the needle in the normal form of CapWords, also on the cells it reads
// without a copy (ASCII without blanks and dashes): the two answers never differ.
void TestSearch::matcherIsTheNormalForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    const QStringList typed{"1401", "01", "E001", "e",   "4,5",  " 5",
                            "-",    "A",  "A B",  "a-b", "Иван", ""};
    const QStringList cells{"140101",      " 140101", "140101 ", "230101/140106", "E001",
                            "e001",        "4,5",     "a-b",     "A  B",          "",
                            "Иванов И.П.", "ABC",     "7\t8",    "x--y"};
    for (const QString& t : typed)
        for (const QString& c : cells)
            QTest::addRow("'%s' in '%s'", qPrintable(t), qPrintable(c)) << t << c;
}

void TestSearch::matcherIsTheNormalForm() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    const TCellMatcher matcher(FromQ(typed));
    const bool normal = CapWords(FromQ(cell)).find(CapWords(FromQ(typed))) != std::string::npos;
    QCOMPARE(matcher.Matches(FromQ(cell)), normal);
}

// A text that begins with a Cyrillic letter matches where a word begins, digits and signs
// anywhere; Latin letters keep their case.
void TestSearch::matching() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(bool, hit);
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    TStringGrid* grid = w.Konk(3);
    grid->SetCell(9, 2, FromQ(cell));
    Ctl<QLineEdit>(w.F(), "eFind")->setText(typed);
    w.Enter();
    if (hit) {
        QCOMPARE(w.CheckHit({grid, 9, 2}), QString());
        QCOMPARE(w.Shown(), QStringList());
    } else {
        QVERIFY(w.NoHit());
        QCOMPARE(w.Shown(), QStringList{kNotFound});
    }
}

// The header row, the number column and the statistics table hold the text but never yield a
// hit, neither in the search of all lists nor in the grid in front.
void TestSearch::neverSearchesFixedCellsOrStatistics() {
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    std::vector<TStringGrid*> grids = {Ctl<TStringGrid>(w.F(), "sgOB"), w.Konk(0), w.Konk(1)};
    for (TStringGrid* g : grids) {
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCell(c, 0, "E001");
        for (int r = 0; r < g->RowCount(); ++r)
            g->SetCell(0, r, "E001");
    }
    TStringGrid* stat = Ctl<TStringGrid>(w.F(), "sgStat");
    for (int r = 0; r < stat->RowCount(); ++r)
        for (int c = 0; c < stat->ColCount(); ++c)
            stat->SetCell(c, r, "E001");
    w.Type("E001");

    w.ShowApplication();
    w.Enter();
    QVERIFY(w.NoHit());
    w.ClickFind();
    w.ShowReserve();
    w.ClickFind();
    w.ShowKonk(1);
    w.ClickFind();
    QVERIFY(w.NoHit());
    QCOMPARE(w.Shown(), QStringList(4, kNotFound));
}

// After the wrap without a hit the message comes once and the position is empty, also when a
// hit was pending and the text has changed since.
void TestSearch::notFoundAfterTheWrap() {
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    w.Konk(2)->SetCell(2, 3, "E001");
    w.Type("E001");
    w.Enter();
    QCOMPARE(w.CheckHit({w.Konk(2), 2, 3}), QString());

    w.Type("E002");
    w.Enter();
    QVERIFY(w.NoHit());
    QCOMPARE(w.Shown(), QStringList{kNotFound});

    w.Type("E001");
    w.Enter();
    QCOMPARE(w.CheckHit({w.Konk(2), 2, 3}), QString());
    w.Type("E002");
    w.ClickFind();
    QVERIFY(w.NoHit());
    QCOMPARE(w.Shown(), (QStringList{kNotFound, kNotFound}));
}

// With "Личный кабинет" in front there is no grid to search: the message comes and the last
// hit stays where it was, so the search of all lists goes on after it.
void TestSearch::noGridInFrontKeepsTheHit() {
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    Ctl<TStringGrid>(w.F(), "sgOB")->SetCell(5, 2, "E001");
    w.Konk(4)->SetCell(1, 1, "E001");
    w.Type("E001");
    w.Enter();
    QCOMPARE(w.CheckHit({Ctl<TStringGrid>(w.F(), "sgOB"), 5, 2}), QString());
    w.ShowApplication();
    w.ClickFind();
    QCOMPARE(w.Shown(), QStringList{kNotFound});
    QVERIFY(w.Hit().Grid == Ctl<TStringGrid>(w.F(), "sgOB") && w.Hit().Col == 5 &&
            w.Hit().Row == 2);
    w.Enter();
    QCOMPARE(w.CheckHit({w.Konk(4), 1, 1}), QString());
}

void TestSearch::blankTextDoesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("one blank") << " ";
    QTest::newRow("blanks and a tab") << "  \t  ";
}

// Nothing but blanks: no search, no message, the hit and the page in front stay.
void TestSearch::blankTextDoesNothing() {
    QFETCH(QString, typed);
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    w.Konk(1)->SetCell(1, 1, "E001");
    w.Konk(1)->SetCell(1, 2, "E001");
    w.Type("E001");
    w.Enter();
    QCOMPARE(w.CheckHit({w.Konk(1), 1, 1}), QString());
    Ctl<QLineEdit>(w.F(), "eFind")->setText(typed);
    w.ShowReserve();
    w.Enter();
    w.ClickFind();
    w.ClickFindAll();
    QCOMPARE(w.Shown(), QStringList());
    QVERIFY(w.Hit().Grid == w.Konk(1) && w.Hit().Col == 1 && w.Hit().Row == 1);
    QVERIFY(Ctl<QTabWidget>(w.F(), "PageControl")->currentWidget() == Ctl<QWidget>(w.F(), "TabOB"));
}

// The position does not remember the text: a new text is searched after the last hit's cell,
// and wraps.
void TestSearch::newTextGoesOnAfterTheHit() {
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    TStringGrid* grid = w.Konk(4);
    grid->SetCell(2, 1, Cp("Иванов И.И."));
    grid->SetCell(1, 3, "E001");
    grid->SetCell(2, 3, Cp("Иванова А.А."));
    grid->SetCell(2, 5, Cp("Иванов П.П."));
    w.ShowKonk(4);
    w.Type("E001");
    w.ClickFind();
    QCOMPARE(w.CheckHit({grid, 1, 3}), QString());
    w.Type("иванов");
    w.ClickFind();
    QCOMPARE(w.CheckHit({grid, 2, 3}), QString());
    w.ClickFind();
    QCOMPARE(w.CheckHit({grid, 2, 5}), QString());
    w.ClickFind();
    QCOMPARE(w.CheckHit({grid, 2, 1}), QString());
    QCOMPARE(w.Shown(), QStringList());
}

// A grid in front other than the last hit's is searched from its top, once: no message when it
// has a hit, one message and an empty position when it has none.
void TestSearch::anotherTabIsSearchedFromItsTop() {
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    for (int row : {2, 6})
        w.Konk(2)->SetCell(1, row, "E001");
    for (int row : {1, 4})
        w.Konk(8)->SetCell(3, row, "E001");
    Ctl<TStringGrid>(w.F(), "sgOB")->SetCell(7, 9, "E001");
    w.Type("E001");
    w.ShowKonk(2);
    w.ClickFind();
    w.ClickFind();
    QCOMPARE(w.CheckHit({w.Konk(2), 1, 6}), QString());
    w.ShowKonk(8);
    w.ClickFind();
    QCOMPARE(w.CheckHit({w.Konk(8), 3, 1}), QString());
    w.ShowKonk(2);
    w.ClickFind();
    QCOMPARE(w.CheckHit({w.Konk(2), 1, 2}), QString());
    w.ShowReserve();
    w.ClickFind();
    QCOMPARE(w.CheckHit({Ctl<TStringGrid>(w.F(), "sgOB"), 7, 9}), QString());
    QCOMPARE(w.Shown(), QStringList());
    w.ShowKonk(9);
    w.ClickFind();
    QVERIFY(w.NoHit());
    QCOMPARE(w.Shown(), QStringList{kNotFound});
}

// The hit's cell shows light blue while its grid is in front; the neighbours keep the window
// colour, and the previous hit loses the colour.
void TestSearch::hitIsPaintedLightBlue() {
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    TStringGrid* grid = w.Konk(0);
    grid->SetCell(2, 1, "E001");
    grid->SetCell(2, 2, "E001");
    w.ShowKonk(0);
    w.Type("E001");
    w.ClickFind();
    QCOMPARE(CellColor(grid, 2, 1), VclColor(clLightBlue));
    QCOMPARE(CellColor(grid, 3, 1), clWindow());
    w.ClickFind();
    QCOMPARE(CellColor(grid, 2, 2), VclColor(clLightBlue));
    QCOMPARE(CellColor(grid, 2, 1), clWindow());
}

void TestSearch::forgottenHitLosesItsColour_data() {
    QTest::addColumn<int>("how"); // 0 sbFind, 1 sbFindAll, 2 Enter
    QTest::newRow("sbFind") << 0;
    QTest::newRow("sbFindAll") << 1;
    QTest::newRow("Enter") << 2;
}

// A search that finds nothing more empties the position: the cell of the forgotten hit, still
// in front, no longer shows light blue on the screen.
void TestSearch::forgottenHitLosesItsColour() {
    QFETCH(int, how);
    TWindow w;
    QVERIFY(w.Active);
    w.EmptyLists();
    TStringGrid* grid = w.Konk(3);
    grid->SetCell(4, 2, "E001");
    w.ShowKonk(3);
    w.Type("E001");
    w.ClickFind();
    QCOMPARE(w.CheckHit({grid, 4, 2}), QString());
    QCOMPARE(sx::ShownColor(grid, 4, 2), VclColor(clLightBlue));
    w.Type("E002");
    if (how == 0)
        w.ClickFind();
    else if (how == 1)
        w.ClickFindAll();
    else
        w.Enter();
    QCOMPARE(w.Shown(), QStringList{kNotFound});
    QVERIFY(w.NoHit());
    QCOMPARE(sx::ShownColor(grid, 4, 2), clWindow());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
