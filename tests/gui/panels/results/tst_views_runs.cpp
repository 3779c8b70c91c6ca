// The three competition runs started from the window over the embedded dataset: what the
// grids, the reserve list, the statistics, the status bar and the message show after each.
#include "views_fixture.h"

#include "gui/panels/results/colordraw.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/statusbar.h"
#include "konk/mode.h"

#include <QAction>
#include <QCursor>
#include <QPushButton>
#include <QTabWidget>

#include <set>

using namespace vx;

namespace {

// The mode of a row, in its int column.
constexpr int kPrikazOr = int(TMode::PrikazOr), kPrikazKop = int(TMode::PrikazKop),
              kKonk = int(TMode::Konk);

// Gives the text expected in the status bar for a mode. A value outside the three cases gets an
// empty string, so it matches no run's text.
QString StatusText(int mode) {
    switch (mode) {
    case kPrikazOr:
        return Qs("Сформирована конкурсная ситуация по оригиналам (приказ о зачислении)");
    case kPrikazKop:
        return Qs("Сформирована конкурсная ситуация по оригиналам и копиям");
    case kKonk:
        return Qs("Сформированы списки заявлений по специальностям (зеленый цвет соответствует "
                  "плану приема)");
    }
    return {};
}

// Reads the figure from column 1 of the given row. toInt() turns text that is not a number into 0,
// so a blank cell reads the same as a zero.
int StatValue(const TFormMain& w, int row) {
    return Cell(Ctl<TStringGrid>(w, "sgStat"), 1, row).toInt();
}

} // namespace

// One window serves all the tests, and the lists, widths, front page and search hit left by one
// test are still there for the next. A test that looks at lists therefore starts its own run
// first, and one that changes something a run does not reset has to put it back.
class TestViewsRuns : public QObject {
    Q_OBJECT

    TWindowFixture Fx;
    // An alias and not a second owner: resetting it in cleanupTestCase() empties the fixture's own
    // pointer.
    std::unique_ptr<TFormMain>& Form = Fx.Form;
    std::vector<int> CursorDuringRun; // override cursor shapes seen while the views changed

    // Clicks a run's button with the first page in front, or triggers its menu item.
    void Run(const QString& sender) {
        TFormMain& w = *Form;
        // The component may be a button or a menu action, and its type decides how it is set off.
        // A failed QVERIFY here returns from Run() only, so the calling test carries on with
        // whatever the views held before.
        QObject* o = w.FindComponent(sender.toStdString());
        QVERIFY(o);
        if (auto* b = qobject_cast<QPushButton*>(o)) {
            // The simulated click needs a visible button, hence the page switch. It also means
            // that a run by button ends with TabShow in front, while a run by menu item does not
            // touch the page here.
            Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            auto* a = qobject_cast<QAction*>(o);
            QVERIFY(a);
            a->trigger();
        }
    }

private slots:
    void initTestCase() {
        Fx.Make();
        Form->show();
        // Mouse events are sent to this window later, so the tests wait until it is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        // Whatever a run changes in the grids happens under the hourglass.
        std::vector<TStringGrid*> grids = KonkGrids(*Form);
        grids.push_back(Ctl<TStringGrid>(*Form, "sgOB"));
        for (TStringGrid* g : grids) {
            // Notes the shape of the override cursor at the moment of a change, or -1 when there
            // is none, so that a change made outside the hourglass shows up in modes() as a wrong
            // value.
            auto seen = [this] {
                const QCursor* c = QApplication::overrideCursor();
                CursorDuringRun.push_back(c ? int(c->shape()) : -1);
            };
            // The three signals cover rows taken away, rows added and cells rewritten. They are
            // connected once for the whole class, so the runs must go on using these same models.
            // The window is the context object, and its destruction ends the connections.
            QAbstractItemModel* m = g->Model();
            QObject::connect(m, &QAbstractItemModel::rowsRemoved, Form.get(), seen);
            QObject::connect(m, &QAbstractItemModel::rowsInserted, Form.get(), seen);
            QObject::connect(m, &QAbstractItemModel::dataChanged, Form.get(), seen);
        }
    }
    void cleanupTestCase() { Form.reset(); }
    // Clears only the records, not the window, so that the counts of messages and cursors in a
    // test come from its own runs.
    void init() {
        Fx.Messages.clear();
        Fx.Cursors.clear();
        CursorDuringRun.clear();
    }

    void modes_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("mode");
        QTest::newRow("bPrikazOr") << "bPrikazOr" << int(kPrikazOr);
        QTest::newRow("mPrikazOr") << "mPrikazOr" << int(kPrikazOr);
        QTest::newRow("bPrikazKop") << "bPrikazKop" << int(kPrikazKop);
        QTest::newRow("mPrikazKop") << "mPrikazKop" << int(kPrikazKop);
        QTest::newRow("bKonk") << "bKonk" << int(kKonk);
        QTest::newRow("mKonk") << "mKonk" << int(kKonk);
    }
    void modes() {
        QFETCH(QString, sender);
        QFETCH(int, mode);
        TFormMain& w = *Form;
        Run(sender);

        // Exactly one message per run. The check also guards the reading of element 0 below, since
        // a failed QCOMPARE leaves the test.
        QCOMPARE(Fx.Messages.size(), size_t(1));
        QCOMPARE(Utf(Fx.Messages[0]), Qs("Списки сформированы!"));
        QCOMPARE(Fx.Cursors[0], -1); // the default cursor is back before the message
        QCOMPARE(Utf(Ctl<TStatusBar>(w, "Status")->PanelText(1)), StatusText(mode));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The loop below would pass on an empty record, so at least one change must have been seen
        // first.
        QVERIFY(!CursorDuringRun.empty());
        for (int shape : CursorDuringRun)
            QCOMPARE(shape, int(Qt::WaitCursor));
        // The two flags together tell the modes apart: true and false for kPrikazOr, false and
        // true for kKonk, both false for kPrikazKop.
        QCOMPARE(OnlyOrig, mode == kPrikazOr);
        QCOMPARE(AllApps, mode == kKonk);

        // Every grid shows its list in rank order, numbered, marked beyond the plan.
        const std::vector<TStringGrid*> grids = KonkGrids(w);
        // Lists and grids are paired by index: MC[k] is shown in grids[k].
        for (size_t k = 0; k < MC.size(); ++k) {
            const TMC& list = MC[k];
            const TStringGrid* g = grids[k];
            // The two placement modes never fill a list beyond its plan; the listing of all
            // applications may.
            if (mode != kKonk)
                QVERIFY(list.Count <= list.Plan);
            // An empty list has no items to compare, so only the header and the height of the rows
            // under it are checked.
            if (list.Count == 0) {
                QCOMPARE(g->FixedRows(), 1);
                for (int r = 1; r < g->RowCount(); ++r)
                    QCOMPARE(g->RowHeight(r), -1);
                continue;
            }
            QCOMPARE(g->RowCount(), int(list.Count) + 1);
            for (uint32_t j = 0; j < list.Count; ++j) {
                const int r = int(j) + 1;
                // An item is an index into MB, and Abit in that record is an index into MA: the
                // application gives priority and points, the applicant gives name, number and
                // document.
                const int32_t i = list.Items[j];
                const TMB& b = MB[i];
                const TMA& a = MA[b.Abit];
                // Comparing each item with the next is enough to prove the order. The last one has
                // no neighbour, and the condition keeps the index inside the list.
                if (j + 1 < list.Count)
                    QVERIFY2(!RanksBelow(i, list.Items[j + 1]), qPrintable(g->objectName()));
                // The mark is a space after the number. With a plan of 25, j = 24 gives "25" and j
                // = 25 gives "26 ".
                QCOMPARE(Cell(g, 0, r), QString::number(r) + (j < list.Plan ? "" : " "));
                QCOMPARE(g->Cell(1, r), a.RegNom);
                QCOMPARE(g->Cell(2, r), a.FIO);
                QCOMPARE(g->Cell(3, r), list.Code);
                QCOMPARE(Cell(g, 4, r), a.Orig ? Qs("Оригинал") : Qs("Копия"));
                QCOMPARE(Cell(g, 5, r), QString::number(b.Prior));
                QCOMPARE(Cell(g, 6, r), QString::number(b.SumBal));
                QCOMPARE(Cell(g, 7, r), QString::number(b.ProfBal));
                QCOMPARE(g->Cell(9, r), LgotaName(a.Lgota));
                if (mode == kPrikazOr)
                    QCOMPARE(a.Orig, uint8_t(1));
            }
        }

        // The reserve list: exactly the unplaced applicants, in their order.
        std::vector<int32_t> unplaced;
        // A negative Place means that the applicant holds no place. Walking MA from the start
        // gives the order expected in the grid.
        for (size_t a = 0; a < MA.size(); ++a)
            if (MA[a].Place < 0)
                unplaced.push_back(int32_t(a));
        const TStringGrid* ob = Ctl<TStringGrid>(w, "sgOB");
        // With nobody left over the grid still keeps one blank row under the header, hence two
        // rows.
        if (unplaced.empty()) {
            QCOMPARE(ob->RowCount(), 2);
            for (int c = 0; c < 10; ++c)
                QVERIFY(ob->Cell(c, 1).empty());
        } else {
            QCOMPARE(ob->RowCount(), int(unplaced.size()) + 1);
            for (size_t n = 0; n < unplaced.size(); ++n) {
                QCOMPARE(Cell(ob, 0, int(n) + 1), QString::number(n + 1));
                QCOMPARE(ob->Cell(1, int(n) + 1), MA[unplaced[n]].RegNom);
                QCOMPARE(ob->Cell(2, int(n) + 1), MA[unplaced[n]].FIO);
            }
        }

        // The statistics of the run.
        int originals = 0, withApps = 0, vacant = 0;
        // A set, because an applicant with several applications must count once.
        std::set<int32_t> applying;
        for (const TMB& b : MB)
            applying.insert(b.Abit);
        for (const TMA& a : MA)
            originals += a.Orig != 0;
        withApps = int(applying.size());
        // Only shortfalls add up. A plan of 20 with 15 in the list gives 5, and with 30 gives 0,
        // so an overfull list does not hide vacancies elsewhere.
        for (const TMC& l : MC)
            vacant += l.Count < l.Plan ? l.Plan - int(l.Count) : 0;
        // The totals of the embedded dataset, 702 places and 1948 applicants. No test here
        // registers anyone, so they hold after every run.
        QCOMPARE(StatValue(w, 1), 702);
        QCOMPARE(StatValue(w, 2), 1948);
        QCOMPARE(StatValue(w, 3), originals);
        QCOMPARE(StatValue(w, 10), vacant);
        const int passed = StatValue(w, 8), failed = StatValue(w, 9);
        switch (mode) {
        case kPrikazOr:
            QCOMPARE(passed + failed, StatValue(w, 3));
            // Copies are in the reserve list but counted in neither figure.
            QCOMPARE(int(unplaced.size()), failed + StatValue(w, 4));
            QVERIFY(passed > 0 && failed > 0);
            break;
        case kPrikazKop:
            // Copies compete too in this mode, so the two figures cover all applicants and not
            // just the originals.
            QCOMPARE(passed + failed, StatValue(w, 2));
            QCOMPARE(int(unplaced.size()), failed);
            // Each filled place is one applicant passed: 12 vacancies would leave 690.
            QCOMPARE(passed, 702 - vacant);
            break;
        case kKonk:
            // Nobody is placed in this mode; having at least one application counts as passed.
            QCOMPARE(passed, withApps);
            QCOMPARE(failed, 1948 - withApps);
            break;
        }
        QCOMPARE(w.Find().Grid, nullptr);
    }

    // A button and the menu item of its mode give the same views, whatever ran before.
    void buttonAndMenuAgree_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item");
        // A run of another mode in between, so that the last snapshot cannot match merely because
        // nothing was redrawn.
        QTest::addColumn<QString>("between");
        QTest::newRow("PrikazOr") << "bPrikazOr"
                                  << "mPrikazOr"
                                  << "bKonk";
        QTest::newRow("PrikazKop") << "bPrikazKop"
                                   << "mPrikazKop"
                                   << "mKonk";
        QTest::newRow("Konk") << "bKonk"
                              << "mKonk"
                              << "bPrikazOr";
    }
    void buttonAndMenuAgree() {
        QFETCH(QString, button);
        QFETCH(QString, item);
        QFETCH(QString, between);
        Run(button);
        const QStringList byButton = ViewSnapshot(*Form);
        const QString status = Utf(Ctl<TStatusBar>(*Form, "Status")->PanelText(1));
        Run(between);
        QVERIFY(ViewSnapshot(*Form) != byButton);
        Run(item);
        QCOMPARE(ViewSnapshot(*Form), byButton);
        QCOMPARE(Utf(Ctl<TStatusBar>(*Form, "Status")->PanelText(1)), status);
        // Three runs, one message each.
        QCOMPARE(Fx.Messages.size(), size_t(3));
    }

    // The user's column widths in the reserve list last until the next run; the specialty
    // grids keep the widths they were created with.
    void runRestoresReserveWidths() {
        TFormMain& w = *Form;
        TStringGrid* spec = KonkGrids(w)[3];
        for (int c = 0; c < 10; ++c)
            Ctl<TStringGrid>(w, "sgOB")->SetColWidth(c, 44);
        spec->SetColWidth(2, 200);
        Run("bPrikazKop");
        const QList<int> widths{30, 60, 130, 90, 70, 70, 100, 100, 100, 100};
        for (int c = 0; c < 10; ++c)
            QCOMPARE(Ctl<TStringGrid>(w, "sgOB")->ColWidth(c), widths[c]);
        QCOMPARE(spec->ColWidth(2), 200);
        // A run leaves this width alone, so the test puts it back itself for those that follow.
        spec->SetColWidth(2, 130);
    }

    // In the mode of all applications rows within the plan are light green, those beyond it
    // light red; the header row and the number column are not painted over.
    void listingColoursRowsByPlan() {
        TFormMain& w = *Form;
        Run("mKonk");
        const std::vector<TStringGrid*> grids = KonkGrids(w);
        int over = 0;
        for (size_t k = 0; k < MC.size(); ++k) {
            const TMC& l = MC[k];
            for (uint32_t j = 0; j < l.Count; ++j)
                for (int c = 1; c < 10; ++c)
                    QCOMPARE(w.ListCellFill(grids[k], c, int(j) + 1),
                             VclColor(j < l.Plan ? clLightGreen : clLightRed));
            over += l.Count > l.Plan;
        }
        // Without a list longer than its plan the light red branch above would never have been
        // tried.
        QVERIFY(over > 0);
        QVERIFY(!ListCellPainted(0, 3));
        QVERIFY(!ListCellPainted(4, 0));
        QVERIFY(ListCellPainted(1, 1));
        // The reserve list has no marker: green throughout.
        QCOMPARE(w.ListCellFill(Ctl<TStringGrid>(w, "sgOB"), 1, 1), VclColor(clLightGreen));
    }

    void placementLeavesWindowColour() {
        TFormMain& w = *Form;
        Run("bPrikazOr");
        // At most rows 1 to 59 of each grid are looked at; std::min also stops at the end of a
        // shorter one.
        for (TStringGrid* g : {KonkGrids(w)[0], Ctl<TStringGrid>(w, "sgOB")})
            for (int r = 1; r < std::min(g->RowCount(), 60); ++r)
                for (int c = 1; c < 10; ++c)
                    QCOMPARE(w.ListCellFill(g, c, r), clWindow());
    }

    // The last search hit is light blue while its grid is the one in front; a run forgets it.
    void searchHitIsLightBlue() {
        TFormMain& w = *Form;
        Run("bKonk");
        TStringGrid* g = KonkGrids(w)[2];
        // The hit is set by hand, without a search, so that its cell is known: column 2, row 3 of
        // the third specialty grid.
        w.Find().Grid = g;
        w.Find().Row = 3;
        w.Find().Col = 2;
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        QCOMPARE(w.ListCellFill(g, 2, 3), VclColor(clLightGreen)); // its page is not in front
        // Both levels of pages have to be turned, the specialty tab and the page that holds it,
        // before ActiveGrid() gives this grid.
        Ctl<TButtonPages>(w, "PageKonk")->SetActivePageIndex(2);
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabKonk"));
        QCOMPARE(w.ActiveGrid(), g);
        QCOMPARE(w.ListCellFill(g, 2, 3), VclColor(clLightBlue));
        // The neighbours to the right and below keep the colour of the plan: the hit is a single
        // cell, not a row or a column.
        QCOMPARE(w.ListCellFill(g, 3, 3), VclColor(clLightGreen));
        QCOMPARE(w.ListCellFill(g, 2, 4), VclColor(clLightGreen));
        Run("bKonk");
        QCOMPARE(w.Find().Grid, nullptr);
        QCOMPARE(w.ListCellFill(g, 2, 3), VclColor(clLightGreen));
    }

    void activeGridFollowsThePages() {
        TFormMain& w = *Form;
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        // Pages without a list give no active grid, even though a specialty tab stays selected
        // behind them.
        QCOMPARE(w.ActiveGrid(), nullptr);
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabHelp"));
        QCOMPARE(w.ActiveGrid(), nullptr);
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabOB"));
        QCOMPARE(w.ActiveGrid(), Ctl<TStringGrid>(w, "sgOB"));
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabKonk"));
        for (int i : {0, 17, 45}) {
            Ctl<TButtonPages>(w, "PageKonk")->SetActivePageIndex(i);
            QCOMPARE(w.ActiveGrid(), KonkGrids(w)[i]);
        }
    }
};

QTEST_MAIN(TestViewsRuns)
#include "tst_views_runs.moc"
