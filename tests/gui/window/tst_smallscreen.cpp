// Screens with less room than the fixed window (a netbook, a scale factor of 2): the window
// stays within the screen's free area and its pages scroll, so that every control can still be
// reached; the windows it opens stay within that area too. On a screen with room enough the
// window keeps its fixed size and nothing scrolls.
#include "window_fixture.h"

#include "gui/chances/formchances.h"
#include "gui/charts/formcharts.h"
#include "gui/window/whatsnew.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 685;

QRect Free() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool RoomForWindow() {
    return Free().width() >= kClientWidth + 50 && Free().height() >= kClientHeight + 100;
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
    TWindowFixture Fx;
    TFormMain& F() { return *Fx.Form; }

private slots:
    void init() {
        Fx.Make().show();
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
    }
    void cleanup() { Fx.Drop(); }

    void fixedWhereThereIsRoom() {
        if (!RoomForWindow())
            QSKIP("a small screen");
        auto* scroll = Ctl<QScrollArea>(F(), "ClientScroll");
        QCOMPARE(F().width(), kClientWidth);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QCOMPARE(Ctl<QWidget>(F(), "PageControl")->size(), scroll->viewport()->size());
    }

    void scrollsWithinTheScreen() {
        if (RoomForWindow())
            QSKIP("a screen with room for the window");
        QVERIFY2(Free().contains(F().frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                      .arg(F().x())
                                                                      .arg(F().y())
                                                                      .arg(F().width())
                                                                      .arg(F().height())));
        auto* scroll = Ctl<QScrollArea>(F(), "ClientScroll");
        auto* pages = Ctl<QWidget>(F(), "PageControl");
        // The pages keep their designed width and scroll inside the window.
        QCOMPARE(pages->width(), kClientWidth);
        QVERIFY(pages->height() > scroll->viewport()->height());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        // The registration button and the run buttons, out of sight at first, can be reached.
        Ctl<QTabWidget>(F(), "PageControl")->setCurrentWidget(Ctl<QWidget>(F(), "TabShow"));
        for (const char* name : {"bAdd", "bKonk"}) {
            auto* button = Ctl<QPushButton>(F(), name);
            scroll->ensureWidgetVisible(button, 0, 0);
            const QRect at(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(scroll->viewport()->rect().contains(at), name);
        }
    }

    // Enter walks the form as on a large screen, and the field it comes to is in sight.
    void focusScrolledIntoSight() {
        if (RoomForWindow())
            QSKIP("a screen with room for the window");
        QVERIFY(QTest::qWaitForWindowActive(&F()));
        Ctl<QTabWidget>(F(), "PageControl")->setCurrentWidget(Ctl<QWidget>(F(), "TabShow"));
        auto* scroll = Ctl<QScrollArea>(F(), "ClientScroll");
        QWidget* field = Ctl<QWidget>(F(), "e176n");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        auto* add = Ctl<QPushButton>(F(), "bAdd");
        QVERIFY(add->hasFocus());
        const QRect at(add->mapTo(scroll->viewport(), QPoint(0, 0)), add->size());
        QVERIFY(scroll->viewport()->rect().contains(at));
    }

    void newWindowsWithinTheScreen() {
        F().mChancesClick(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(F().FormChances()));
        QVERIFY(Free().contains(F().FormChances()->frameGeometry()));
        F().mWhatsNewClick(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(F().FormWhatsNew()));
        QVERIFY(Free().contains(F().FormWhatsNew()->frameGeometry()));
        F().mChartsClick(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(FormCharts));
        const QRect charts = FormCharts->frameGeometry();
        QVERIFY2(Free().contains(charts), qPrintable(QString("%1,%2 %3x%4")
                                                         .arg(charts.x())
                                                         .arg(charts.y())
                                                         .arg(charts.width())
                                                         .arg(charts.height())));
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
