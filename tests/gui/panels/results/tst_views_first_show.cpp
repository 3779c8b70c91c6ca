// The pages behind the first one as the user first reaches them: each page brought to the
// front right after the window is shown, before the program has had a moment to itself, holds
// all it shows; once the window is on screen the specialty grids are there unasked; and tabs
// made again before anyone looked at their grids leave one set of grids, named as ever; the
// window's icon comes once it is on screen.
#include "views_fixture.h"

#include "gui/widgets/glyphs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWindow>

using namespace vx;

namespace {

QStringList Header(const TStringGrid* g) {
    QStringList out;
    for (int c = 0; c < g->ColCount(); ++c)
        out << Cell(g, c, 0);
    return out;
}

// The grids on a page, found as Qt lists them: no lookup of the window's that makes them.
QList<TStringGrid*> GridsOn(const QWidget* page) {
    return page->findChildren<TStringGrid*>();
}

} // namespace

class TestViewsFirstShow : public QObject {
    Q_OBJECT

    TWindowFixture Fx;

private slots:
    void cleanup() { Fx.Drop(); }

    void pageRightAfterShow_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("TabShow") << "TabShow";
        QTest::newRow("TabKonk") << "TabKonk";
        QTest::newRow("TabOB") << "TabOB";
        QTest::newRow("TabHelp") << "TabHelp";
    }
    void pageRightAfterShow() {
        QFETCH(QString, page);
        TFormMain& w = Fx.Make();
        w.show();
        auto* pages = Ctl<QTabWidget>(w, "PageControl");
        QWidget* tab = Ctl<QWidget>(w, page.toLatin1().constData());
        pages->setCurrentWidget(tab);
        QVERIFY(tab->isVisible());
        if (page == "TabShow") {
            QVERIFY(Ctl<QWidget>(w, "e101a")->isVisible());
            QVERIFY(Ctl<QWidget>(w, "sgStat")->isVisible());
            QVERIFY(Ctl<QWidget>(w, "bPrikazOr")->isVisible());
        } else if (page == "TabKonk") {
            const QList<TStringGrid*> grids = GridsOn(tab);
            QCOMPARE(grids.size(), 46);
            const TStringGrid* ob = Ctl<TStringGrid>(w, "sgOB");
            int visible = 0;
            for (const TStringGrid* g : grids) {
                visible += g->isVisible() ? 1 : 0;
                QCOMPARE(Header(g), Header(ob));
            }
            // The grid of the first tab, in front, and none behind it.
            QCOMPARE(visible, 1);
            const TStringGrid* front = w.GridBySpec(MC[0].Code);
            QVERIFY(front && front->isVisible());
            QCOMPARE(front->RowCount(), MC[0].Plan + 1);
            QCOMPARE(Cell(front, 0, MC[0].Plan), QString::number(MC[0].Plan));
            QVERIFY(front->width() > 0 && front->height() > 0);
        } else if (page == "TabOB") {
            const TStringGrid* ob = Ctl<TStringGrid>(w, "sgOB");
            QVERIFY(ob->isVisible());
            QVERIFY(ob->RowCount() > 1);
            QVERIFY(!ob->Cell(2, 1).empty());
        } else {
            auto* help = Ctl<QPlainTextEdit>(w, "Help");
            QVERIFY(help->isVisible());
            QVERIFY(help->toPlainText().size() > 100);
        }
    }

    // A specialty tab chosen right after the window is shown shows its own grid.
    void specialtyTabRightAfterShow() {
        TFormMain& w = Fx.Make();
        w.show();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabKonk"));
        auto* konk = Ctl<TButtonPages>(w, "PageKonk");
        konk->TabButton(5)->click();
        QCOMPARE(konk->ActivePageIndex(), 5);
        const QList<TStringGrid*> grids = GridsOn(konk->Page(5));
        QCOMPARE(grids.size(), 1);
        QVERIFY(grids[0]->isVisible());
        QCOMPARE(grids[0], w.GridBySpec(MC[5].Code));
    }

    // Nobody asks: once the window has been painted the grids are made, and the page in front
    // stays so.
    void gridsMadeOnceOnScreen() {
        TFormMain& w = Fx.Make();
        QWidget* konk = Ctl<QWidget>(w, "TabKonk");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(GridsOn(konk).size(), 46);
        QVERIFY(Ctl<QTabWidget>(w, "PageControl")->currentWidget() != konk);
        QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->ActivePageIndex(), 0);
    }

    // The icon, at every size, is the window's once it is on screen, and the application's
    // for the program's other windows.
    void iconOnceOnScreen() {
        TFormMain& w = Fx.Make();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<QSize> sizes{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                 {64, 64}, {128, 128}, {256, 256}};
        QTRY_COMPARE(w.windowHandle()->icon().availableSizes(), sizes);
        QCOMPARE(w.windowIcon().availableSizes(), sizes);
        QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
        QCOMPARE(w.windowHandle()->icon().pixmap(32, 32).toImage(),
                 ProgramIcon().pixmap(32, 32).toImage());
    }

    // Tabs made again before their grids were: one grid per tab, each right after its sheet
    // in the component list and named by the count there.
    void tabsMadeAgainBeforeGrids() {
        TFormMain& w = Fx.Make();
        QWidget* konk = Ctl<QWidget>(w, "TabKonk");
        w.CreateKonkTabs();
        w.CreateKonkTabs();
        const std::vector<QObject*>& comps = w.Components();
        QCOMPARE(GridsOn(konk).size(), 46);
        auto* pages = Ctl<TButtonPages>(w, "PageKonk");
        QCOMPARE(pages->PageCount(), 46);
        for (int i = 0; i < 46; ++i) {
            QWidget* sheet = pages->Page(i);
            const auto at = std::find(comps.begin(), comps.end(), sheet) - comps.begin();
            QVERIFY(size_t(at + 1) < comps.size());
            auto* grid = qobject_cast<TStringGrid*>(comps[size_t(at + 1)]);
            QVERIFY(grid);
            QCOMPARE(grid->parentWidget(), sheet);
            QCOMPARE(sheet->objectName(), QString("Tab%1").arg(at + 1));
            QCOMPARE(grid->objectName(), QString("sgT%1").arg(at + 2));
            QCOMPARE(w.GridBySpec(MC[i].Code), grid);
        }
    }
};

QTEST_MAIN(TestViewsFirstShow)
#include "tst_views_first_show.moc"
