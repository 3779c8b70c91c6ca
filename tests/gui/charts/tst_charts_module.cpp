// The program's own way to the charts window: the module beside it, loaded only when the window
// is first opened. Built like the program, beside the module.
#include "window_fixture.h"

#include "support/mapped.h"

#include "gui/charts/chartswindow.h"

#include <QAction>
#include <QtTest>

class TestChartsModule final : public QObject {
    Q_OBJECT
    TWindowFixture Fx;

private slots:
    void loadsOnFirstOpen() {
        TFormMain& f = Fx.Make();
        f.show();
        QVERIFY(!ChartsWindow);
        QVERIFY(!Mapped("libQt6Charts"));
        Ctl<QAction>(f, "mCharts")->trigger();
        QVERIFY(ChartsWindow);
        QVERIFY(Mapped("abitron-charts.so"));
        QVERIFY(Mapped("libQt6Charts"));
        auto* window = f.findChild<QWidget*>(QStringLiteral("FormCharts"));
        QVERIFY(window && window->isVisible() && window->isWindow());
        QCOMPARE(window->windowTitle(), Qs("Графики"));
        // Opened again: the same window; after a run it follows the lists.
        TChartsWindow* first = ChartsWindow;
        Ctl<QAction>(f, "mCharts")->trigger();
        QCOMPARE(ChartsWindow, first);
        QVERIFY(Fx.Messages.empty());
        Fx.Drop();
        QVERIFY(!ChartsWindow);
    }
};

QTEST_MAIN(TestChartsModule)
#include "tst_charts_module.moc"
