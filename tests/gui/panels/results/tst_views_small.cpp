// The result views over small hand-made datasets laid over the first lists of the catalogue:
// rows that show the rules of a run, the reserve rows of applicants without applications, the
// formats of the cells and of the statistics, and the grid routines.
#include "views_fixture.h"

#include "gui/panels/results/celltexts.h"
#include "gui/panels/results/colordraw.h"
#include "gui/panels/results/gridops.h"
#include "gui/widgets/colors.h"

#include <QAction>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

using namespace vx;

class TestViewsSmall : public QObject {
    Q_OBJECT

    TWindowFixture Fx;
    std::unique_ptr<TFormMain>& Form = Fx.Form;

    void Run(QAction* item) {
        item->trigger();
        QCOMPARE(Fx.Messages.back(), W("Списки сформированы!"));
    }
    TStringGrid* Grid(int k) { return Form->GridBySpec(MC[k].Code); }
    // Column c of every row below the header.
    static QStringList Column(const TStringGrid* g, int c) {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r)
            out << Cell(g, c, r);
        return out;
    }

private slots:
    void initTestCase() { TWindowFixture::InitOnce(); }
    void init() { Fx.Make(); }
    void cleanup() { Form.reset(); }

    // A better newcomer displaces the holder of the only place; the displaced applicant finds
    // his second choice. The grids show the outcome, the reserve list nobody.
    void placementShownInGrids() {
        SmallLists({1, 1});
        const int32_t a0 = AddAbit("A000"), a1 = AddAbit("A001"), a2 = AddAbit("A002", 0);
        AddApp(a0, 1, 0, 150);
        AddApp(a0, 2, 1, 150);
        AddApp(a1, 1, 0, 200);
        AddApp(a2, 1, 1, 250); // a copy: out of the enrolment order, first otherwise
        Run(Ctl<QAction>(*Form, "mPrikazOr"));
        QCOMPARE(Column(Grid(0), 1), QStringList{"A001"});
        QCOMPARE(Column(Grid(1), 1), QStringList{"A000"});
        QCOMPARE(Column(Grid(1), 5), QStringList{"2"});
        QCOMPARE(Column(Ctl<TStringGrid>(*Form, "sgOB"), 1),
                 QStringList{"A002"}); // the copy waits in reserve
        QCOMPARE(Column(Ctl<TStringGrid>(*Form, "sgOB"), 0), QStringList{"1"});

        Run(Ctl<QAction>(*Form, "mPrikazKop"));
        QCOMPARE(Column(Grid(0), 1), QStringList{"A001"});
        QCOMPARE(Column(Grid(1), 1), QStringList{"A002"});
        QCOMPARE(Column(Ctl<TStringGrid>(*Form, "sgOB"), 1), QStringList{"A000"});

        // With everybody placed the reserve list keeps its header and one empty row.
        MC[1].Plan = 2;
        Run(Ctl<QAction>(*Form, "mPrikazKop"));
        QCOMPARE(Column(Grid(1), 1), (QStringList{"A002", "A000"}));
        QCOMPARE(Ctl<TStringGrid>(*Form, "sgOB")->RowCount(), 2);
        for (int c = 0; c < 10; ++c)
            QVERIFY(Ctl<TStringGrid>(*Form, "sgOB")->Cell(c, 1).empty());
    }

    // Priorities that placement never takes are listed by the mode of all applications, where
    // a list runs past its plan.
    void listingExceedsThePlan() {
        SmallLists({2, 1});
        const int32_t a = AddAbit("A000"), b = AddAbit("A001"), c = AddAbit("A002");
        AddApp(a, 1, 0, 100);
        AddApp(b, 1, 0, 200);
        AddApp(c, 0, 0, 300);
        AddApp(c, 6, 1, 300);
        AddApp(c, 7, 0, 290);
        Run(Ctl<QAction>(*Form, "mPrikazKop"));
        QCOMPARE(Column(Grid(0), 1), (QStringList{"A001", "A000"}));
        QCOMPARE(Column(Ctl<TStringGrid>(*Form, "sgOB"), 1), QStringList{"A002"});

        Run(Ctl<QAction>(*Form, "mKonk"));
        const TStringGrid* g = Grid(0);
        QCOMPARE(Column(g, 1), (QStringList{"A002", "A002", "A001", "A000"}));
        QCOMPARE(Column(g, 5), (QStringList{"0", "7", "1", "1"}));
        QCOMPARE(Column(g, 0), (QStringList{"1", "2", "3 ", "4 "}));
        QCOMPARE(Column(Grid(1), 0), QStringList{"1"});
        QCOMPARE(Column(Grid(1), 5), QStringList{"6"});
        QCOMPARE(Ctl<TStringGrid>(*Form, "sgOB")->RowCount(), 2); // everybody has an application
        QCOMPARE(Form->ListCellFill(Ctl<TStringGrid>(*Form, "sgOB"), 1, 1), VclColor(clLightGreen));
    }

    // What a user sees: grab the grid of a list past its plan and read the painted cells.
    void listingPaintsRowsAgainstThePlan() {
        SmallLists({2});
        for (const char* reg : {"A000", "A001", "A002", "A003"})
            AddApp(AddAbit(reg), 1, 0, 200 - int(MA.size()));
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Run(Ctl<QAction>(*Form, "mKonk"));
        TStringGrid* g = Grid(0);
        Ctl<TButtonPages>(*Form, "PageKonk")->SetActivePageIndex(0);
        Ctl<QTabWidget>(*Form, "PageControl")->setCurrentWidget(Ctl<QWidget>(*Form, "TabKonk"));
        Form->Find().Grid = g; // a search hit on row 4, column 6
        Form->Find().Row = 4;
        Form->Find().Col = 6;
        QApplication::processEvents();
        const QImage image = g->viewport()->grab().toImage();
        // A point inside a cell, clear of its text.
        auto at = [&](int col, int row) {
            const QRect r = g->visualRect(g->Model()->index(row, col));
            return image.pixelColor(r.right() - 3, r.bottom() - 3).rgb();
        };
        for (int c = 1; c < 10; ++c) {
            QCOMPARE(at(c, 1), VclColor(clLightGreen).rgb());
            QCOMPARE(at(c, 2), VclColor(clLightGreen).rgb());
            QCOMPARE(at(c, 3), VclColor(clLightRed).rgb());
            if (c != 6)
                QCOMPARE(at(c, 4), VclColor(clLightRed).rgb());
        }
        QCOMPARE(at(6, 4), VclColor(clLightBlue).rgb());
        // The header row and the number column keep the fixed look.
        QCOMPARE(at(0, 3), g->FixedColor().rgb());
        QCOMPARE(at(3, 0), g->FixedColor().rgb());
    }

    // A list that nobody entered shows its header alone, still in the fixed look.
    void emptyListShowsItsHeader() {
        SmallLists({2, 3});
        AddApp(AddAbit("A000"), 1, 0);
        Run(Ctl<QAction>(*Form, "mPrikazKop"));
        const TStringGrid* g = Grid(1);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(Cell(g, 2, 0), Qs("ФИО"));
        for (int r = 1; r < g->RowCount(); ++r) {
            QCOMPARE(g->RowHeight(r), -1);
            for (int c = 0; c < 10; ++c)
                QVERIFY(g->Cell(c, r).empty());
        }
        // The next reset brings back the numbered rows of the plan.
        Form->ResetKonk();
        QCOMPARE(Column(g, 0), (QStringList{"1", "2", "3"}));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(g->RowHeight(r), g->RowHeight(0));
    }

    // An applicant without any application has a reserve row of his own data, wherever he
    // stands, and never the leftovers of another applicant's row.
    void applicantWithoutApplications_data() {
        QTest::addColumn<bool>("runFirst");
        QTest::newRow("after a run") << true;
        QTest::newRow("without a run") << false;
    }
    void applicantWithoutApplications() {
        QFETCH(bool, runFirst);
        SmallLists({1, 1});
        const int32_t a0 = AddAbit("A000", 1, 450, 2, "First A.A.");
        AddAbit("A001", 0, 400, 1, "Nothing N.N."); // no application
        const int32_t a2 = AddAbit("A002", 1, 433, 0, "Third C.C.");
        AddApp(a0, 1, 0, 130);
        AddApp(a0, 2, 1, 110);
        AddApp(a2, 1, 0, 120);
        if (runFirst) {
            Run(Ctl<QAction>(*Form, "mPrikazKop"));
        } else {
            // As a registration leaves it: lists emptied, the reserve list and the figures
            // rewritten over what the start left in them.
            Form->ResetKonk();
            Form->ShowOB();
            Form->ShowStat();
        }
        const TStringGrid* ob = Ctl<TStringGrid>(*Form, "sgOB");
        const QStringList regs = Column(ob, 1);
        if (runFirst) {
            QCOMPARE(regs, (QStringList{"A002", "A001"})); // A000 took the place
        } else {
            QCOMPARE(ob->RowCount(), 4);
            QCOMPARE(regs, (QStringList{"A000", "A002", "A001"}));
            QCOMPARE(Cell(ob, 3, 1), QString("%1/%2").arg(Q(MC[0].Code), Q(MC[1].Code)));
            QCOMPARE(Cell(ob, 6, 2), QString("120"));
        }
        const int r = int(regs.indexOf("A001")) + 1;
        QCOMPARE(Cell(ob, 0, r), QString::number(r));
        QCOMPARE(Cell(ob, 2, r), QString("Nothing N.N."));
        QCOMPARE(Cell(ob, 4, r), Qs("Копия"));
        QCOMPARE(Cell(ob, 8, r), QString("4"));
        QCOMPARE(Cell(ob, 9, r), Qs("Преимущество"));
        for (int c : {3, 5, 6, 7})
            QVERIFY2(ob->Cell(c, r).empty(), qPrintable(Cell(ob, c, r)));
        QCOMPARE(ob->RowCount(), regs.size() + 1);
    }

    // The user registers without a specialty after a run: the last reserve row is his.
    void registeredWithoutApplicationsOnTheDataset() {
        Run(Ctl<QAction>(*Form,
                         "mPrikazOr")); // the reserve list now holds far fewer rows than applicants
        TMA me;
        me.RegNom = "E001";
        me.FIO = W("Иванов И.И.");
        me.Orig = 1;
        me.AttBal = 500;
        MA.push_back(me);
        Form->ResetKonk();
        Form->ShowOB();
        const TStringGrid* ob = Ctl<TStringGrid>(*Form, "sgOB");
        QCOMPARE(ob->RowCount(), int(MA.size()) + 1);
        for (int r = 1; r < ob->RowCount(); ++r)
            QCOMPARE(ob->Cell(1, r), MA[r - 1].RegNom);
        const int last = ob->RowCount() - 1;
        QCOMPARE(Cell(ob, 2, last), Qs("Иванов И.И."));
        QCOMPARE(Cell(ob, 8, last), QString("5"));
        for (int c : {3, 5, 6, 7})
            QVERIFY(ob->Cell(c, last).empty());
    }

    void cellFormats_data() {
        QTest::addColumn<int>("attBal");
        QTest::addColumn<int>("lgota");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("benefit");
        QTest::newRow("4.33") << 433 << 0 << "4.33"
                              << "";
        QTest::newRow("4.5") << 450 << 1 << "4.5" << Qs("Преимущество");
        QTest::newRow("4") << 400 << 2 << "4" << Qs("Вне конкурса");
        QTest::newRow("2.6") << 260 << 3 << "2.6" << Qs("Без экзаменов");
        QTest::newRow("5.15, unknown benefit") << 515 << 4 << "5.15"
                                               << "";
    }
    void cellFormats() {
        QFETCH(int, attBal);
        QFETCH(int, lgota);
        QFETCH(QString, average);
        QFETCH(QString, benefit);
        SmallLists({1});
        AddApp(AddAbit("A000", 1, attBal, lgota), 1, 0);
        Form->ResetKonk();
        Form->ShowOB();
        // The separator is the system's: the tests run under the C locale.
        QCOMPARE(QLocale::system().decimalPoint(), QString("."));
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgOB"), 8, 1), average);
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgOB"), 9, 1), benefit);
        Run(Ctl<QAction>(*Form, "mPrikazOr"));
        QCOMPARE(Cell(Grid(0), 8, 1), average);
        QCOMPARE(Cell(Grid(0), 9, 1), benefit);
    }

    // Numbers keep Latin digits under every locale; the separator is the locale's when
    // Windows-1251 has it, "." otherwise (Arabic and Persian write U+066B, which it lacks).
    void decimalText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const struct {
            const char* Locale;
            const char* Sep;
        } locales[] = {{"C", "."},     {"ru_RU", ","}, {"de_DE", ","},
                       {"ar_EG", "."}, {"fa_IR", "."}, {"my_MM", "."}};
        const struct {
            double Value;
            const char* Text; // with "." for the separator
        } values[] = {{4.33, "4.33"}, {4.5, "4.5"},       {4, "4"},         {0.01, "0.01"},
                      {12.5, "12.5"}, {1234.5, "1234.5"}, {65535, "65535"}, {1.1, "1.1"}};
        for (const auto& l : locales)
            for (const auto& v : values)
                QTest::addRow("%s %s", l.Locale, v.Text)
                    << QString(l.Locale) << v.Value << QString(v.Text).replace('.', l.Sep);
    }
    void decimalText() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Q(DecimalText(value, QLocale(locale))), text);
    }

    // The default locale reaches the reserve list, the specialty grids and the statistics.
    void numbersUnderLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("C") << "C"
                           << "4.33"
                           << "0.5";
        QTest::newRow("Russian") << "ru_RU"
                                 << "4,33"
                                 << "0,5";
        QTest::newRow("German") << "de_DE"
                                << "4,33"
                                << "0,5";
        QTest::newRow("Arabic") << "ar_EG"
                                << "4.33"
                                << "0.5";
    }
    void numbersUnderLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, average);
        QFETCH(QString, ratio);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        SmallLists({2});
        AddApp(AddAbit("A000", 1, 433), 1, 0);
        Form->ResetKonk();
        Form->ShowOB();
        Form->ShowStat();
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgOB"), 8, 1), average);
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgStat"), 1, 11),
                 ratio); // one applicant on two places
        Run(Ctl<QAction>(*Form, "mPrikazOr"));
        QCOMPARE(Cell(Grid(0), 8, 1), average);
    }

    // Applicants per place, to hundredths with exact halves to the even neighbour.
    void ratio_data() {
        QTest::addColumn<int>("applicants");
        QTest::addColumn<int>("plan");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("9 on 8") << 9 << 8 << "1.12";
        QTest::newRow("11 on 8") << 11 << 8 << "1.38";
        QTest::newRow("16 on 8") << 16 << 8 << "2";
        QTest::newRow("2 on 3") << 2 << 3 << "0.67";
        QTest::newRow("25 on 2") << 25 << 2 << "12.5";
    }
    void ratio() {
        QFETCH(int, applicants);
        QFETCH(int, plan);
        QFETCH(QString, ratio);
        SmallLists({plan});
        for (int i = 0; i < applicants; ++i)
            AddApp(AddAbit(QString("A%1").arg(100 + i).toStdString()), 1, 0);
        AddAbit("C000", 0); // a copy: not counted while only originals take part
        Form->ShowStat();
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgStat"), 1, 1), QString::number(plan));
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgStat"), 1, 9), QString::number(applicants));
        QCOMPARE(Cell(Ctl<TStringGrid>(*Form, "sgStat"), 1, 11), ratio);
    }

    // The statistics table as the user sees it: the header row in the button face, every
    // other row in the window colour, each cell with its text written over the fill.
    void statisticsPainting() {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Ctl<QTabWidget>(*Form, "PageControl")->setCurrentWidget(Ctl<QWidget>(*Form, "TabShow"));
        TStringGrid* s = Ctl<TStringGrid>(*Form, "sgStat");
        QApplication::processEvents();
        QVERIFY(clBtnFace() != clWindow());
        const QImage image = s->viewport()->grab().toImage();
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 2; ++c) {
                const QRect rect = s->visualRect(s->Model()->index(r, c));
                const QColor fill = r == 0 ? clBtnFace() : clWindow();
                QCOMPARE(image.pixelColor(rect.right() - 2, rect.bottom() - 2), fill);
                int ink = 0; // pixels of the text, in neither fill colour
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        ink +=
                            image.pixelColor(x, y) != fill && image.pixelColor(x, y) != clBtnFace();
                QVERIFY2(ink > 0, qPrintable(QString("row %1, column %2").arg(r).arg(c)));
            }
    }

    // The grid routines on a grid of their own.
    void prepareGrid_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<bool>("rowOneHidden");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<int>("fixedBefore"); // fixed rows of the grid before
        QTest::newRow("header and 3 rows") << 4 << 10 << 4 << false << "NN" << 1;
        QTest::newRow("1 row") << 1 << 10 << 2 << true << "NN" << 1;
        QTest::newRow("0 rows") << 0 << 10 << 2 << true << "old" << 1;
        QTest::newRow("1 column") << 3 << 1 << 3 << false << "NN" << 1;
        // Only a grid given rows gets its fixed header row; otherwise the count stays.
        QTest::newRow("3 rows, none fixed before") << 3 << 10 << 3 << false << "NN" << 0;
        QTest::newRow("1 row, none fixed before") << 1 << 10 << 2 << true << "NN" << 0;
    }
    void prepareGrid() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, rowCount);
        QFETCH(bool, rowOneHidden);
        QFETCH(QString, corner);
        QFETCH(int, fixedBefore);
        QWidget parent;
        parent.resize(400, 300);
        auto* g = new TStringGrid(&parent);
        g->SetColCount(10);
        g->SetRowCount(6);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 10; ++c)
                g->SetCell(c, r, "old");
        g->SetColWidth(0, 55);
        g->SetColWidth(1, 77);
        g->SetRowHeight(2, 40);
        g->SetFixedRows(fixedBefore);
        PrepareGrid(g, uint16_t(rows), uint16_t(cols));
        QCOMPARE(g->ColCount(), cols);
        QCOMPARE(g->RowCount(), rowCount);
        QCOMPARE(Cell(g, 0, 0), corner);
        if (cols > 1) {
            QCOMPARE(g->FixedCols(), 1);
            QCOMPARE(g->ColWidth(0), 30);
            QCOMPARE(g->ColWidth(1), 77);            // the other widths stay
            QCOMPARE(Cell(g, 1, 0), QString("old")); // and so do the header's other texts
        }
        QCOMPARE(g->FixedRows(), rows > 1 ? 1 : fixedBefore);
        for (int r = 1; r < g->RowCount(); ++r) {
            QCOMPARE(g->RowHeight(r), rowOneHidden ? -1 : g->RowHeight(0));
            for (int c = 0; c < g->ColCount(); ++c)
                QVERIFY(g->Cell(c, r).empty());
        }
        // The grid fills its parent.
        QVERIFY(parent.layout() && parent.layout()->indexOf(g) >= 0);
        parent.layout()->activate();
        QCOMPARE(g->geometry(), parent.rect());
    }

    void numberRows() {
        TStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(1);
        NumberRows(&g);
        QCOMPARE(Cell(&g, 0, 0), QString());
        g.SetRowCount(4);
        NumberRows(&g);
        QCOMPARE(Column(&g, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(Cell(&g, 0, 0), QString());
    }

    void batchReportsOnceAtTheEnd_data() {
        QTest::addColumn<int>("writes");   // cells written inside
        QTest::addColumn<bool>("nested");  // a second batch inside the first
        QTest::addColumn<bool>("changed"); // the writes change a text
        QTest::newRow("many cells") << 500 << false << true;
        QTest::newRow("nested") << 500 << true << true;
        QTest::newRow("same texts") << 500 << false << false;
        QTest::newRow("nothing written") << 0 << false << false;
    }
    // Inside a batch a write makes no change notice; the outermost batch reports the whole
    // grid once, and only when a text changed. Count changes are still reported at once.
    void batchReportsOnceAtTheEnd() {
        QFETCH(int, writes);
        QFETCH(bool, nested);
        QFETCH(bool, changed);
        TStringGrid g;
        g.SetColCount(5);
        g.SetRowCount(101);
        QSignalSpy cells(g.Model(), &QAbstractItemModel::dataChanged);
        QSignalSpy rows(g.Model(), &QAbstractItemModel::rowsInserted);
        {
            TGridBatch outer(&g);
            std::optional<TGridBatch> inner;
            if (nested)
                inner.emplace(&g);
            for (int k = 0; k < writes; ++k)
                g.SetCell(k % 5, 1 + k / 5 % 100,
                          changed ? QString("x%1").arg(k).toStdString() : std::string());
            inner.reset();
            QCOMPARE(cells.count(), 0);
            g.SetRowCount(111);
            QCOMPARE(rows.count(), 1);
        }
        QCOMPARE(cells.count(), changed ? 1 : 0);
        if (changed) {
            const QModelIndex from = cells[0][0].value<QModelIndex>();
            const QModelIndex to = cells[0][1].value<QModelIndex>();
            QCOMPARE(QPoint(from.column(), from.row()), QPoint(0, 0));
            QCOMPARE(QPoint(to.column(), to.row()), QPoint(4, 110));
            QCOMPARE(Cell(&g, 4, 100), QString("x499"));
        }
        g.SetCell(1, 1, "after");
        QCOMPARE(cells.count(), changed ? 2 : 1); // one notice per write again
    }

    // Rows removed and added again come back empty, however their cells are kept meanwhile.
    void regrownRowsAreEmpty() {
        TStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(50);
        for (int r = 0; r < 50; ++r)
            for (int c = 0; c < 3; ++c)
                g.SetCell(c, r, QString("long text of row %1 col %2").arg(r).arg(c).toStdString());
        g.SetRowCount(5);
        g.SetRowCount(60);
        QCOMPARE(Cell(&g, 2, 4), QString("long text of row 4 col 2"));
        for (int r = 5; r < 60; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(Cell(&g, c, r), QString());
        g.SetRowCount(2);
        g.SetColCount(4);
        g.SetRowCount(30);
        for (int r = 2; r < 30; ++r)
            QCOMPARE(Cell(&g, 1, r), QString());
        QCOMPARE(Cell(&g, 1, 1), QString("long text of row 1 col 1"));
    }

    void copyHeader() {
        TStringGrid from, to;
        from.SetColCount(3);
        for (int c = 0; c < 3; ++c) {
            from.SetCell(c, 0, QString("h%1").arg(c).toStdString());
            from.SetColWidth(c, 20 + c);
        }
        from.SetColWidth(2, -1);
        to.SetColCount(7);
        CopyHeader(&to, &from);
        QCOMPARE(to.ColCount(), 3);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(Cell(&to, c, 0), QString("h%1").arg(c));
        QCOMPARE(to.ColWidth(1), 21);
        QCOMPARE(to.ColWidth(2), -1);
    }
};

QTEST_MAIN(TestViewsSmall)
#include "tst_views_small.moc"
