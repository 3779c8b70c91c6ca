// What a screen reader hears: every control that takes the focus, in the main window and in
// the windows it opens, has a name of its own, and the fields are named by their labels.
#include "window_fixture.h"

#include "gui/chances/formchances.h"
#include "gui/charts/formcharts.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/whatsnew.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QMap>
#include <QWidget>

namespace {

QString NameOf(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QString();
}

// The controls of a window that Tab or a click can give the focus to.
QList<QWidget*> Focusable(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            out << w;
    return out;
}

QString Describe(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
}

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT
    TWindowFixture Fx;
    TFormMain& F() { return *Fx.Form; }

    static void CheckNames(QWidget* window) {
        QMap<QString, QString> seen; // name -> the control that has it
        const QList<QWidget*> controls = Focusable(window);
        QVERIFY(!controls.isEmpty());
        for (QWidget* w : controls) {
            const QString name = NameOf(w);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(Describe(w) + " has no name"));
            QVERIFY2(!seen.contains(name), qPrintable(Describe(w) + " and " + seen.value(name) +
                                                      " are both called " + name));
            seen.insert(name, Describe(w));
        }
    }

private slots:
    void initTestCase() { Fx.Make(); }
    void cleanupTestCase() { Fx.Drop(); }

    // With each page in front: a tab bar is named by its front tab.
    void mainWindowNamesUnique() {
        auto* pages = Ctl<QTabWidget>(F(), "PageControl");
        for (int k = 0; k < pages->count(); ++k) {
            pages->setCurrentIndex(k);
            CheckNames(&F());
        }
        pages->setCurrentIndex(0);
    }

    void newWindowsNamesUnique() {
        F().mChancesClick(nullptr);
        QVERIFY(F().FormChances());
        CheckNames(F().FormChances());
        F().mWhatsNewClick(nullptr);
        CheckNames(F().FormWhatsNew());
        F().mChartsClick(nullptr);
        QVERIFY(FormCharts);
        auto* pages = Ctl<QTabWidget>(*FormCharts, "PageCharts");
        for (int k = 0; k < pages->count(); ++k) {
            pages->setCurrentIndex(k);
            CheckNames(FormCharts);
        }
    }

    void fieldNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("e101a") << "e101a" << Qs("Фамилия");
        QTest::newRow("e103i") << "e103i" << Qs("Отчество");
        QTest::newRow("c171u") << "c171u" << Qs("Документ об образовании");
        QTest::newRow("c185i") << "c185i" << Qs("Льготы");
        QTest::newRow("c116i") << "c116i" << Qs("Приоритет 1: группа");
        QTest::newRow("c121r") << "c121r" << Qs("Приоритет 1: специальность");
        QTest::newRow("c120i") << "c120i" << Qs("Приоритет 5: группа");
        QTest::newRow("c125r") << "c125r" << Qs("Приоритет 5: специальность");
        QTest::newRow("sbDelSpec3") << "sbDelSpec3" << Qs("Удалить приоритет 3");
        QTest::newRow("e140n") << "e140n" << Qs("Математика");
        QTest::newRow("e161n") << "e161n" << Qs("Иностранный язык");
        QTest::newRow("e175n") << "e175n" << Qs("Количество оценок \"4\"");
        QTest::newRow("eFind") << "eFind" << Qs("Поиск");
        QTest::newRow("sbFind") << "sbFind" << Qs("Поиск в открытом списке");
        QTest::newRow("sbFindAll") << "sbFindAll" << Qs("Поиск по всем спискам");
        QTest::newRow("sgOB") << "sgOB" << Qs("Таблица «Резервный список»");
        QTest::newRow("sgStat") << "sgStat" << Qs("Статистика");
    }
    void fieldNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(NameOf(Ctl<QWidget>(F(), control.toLatin1().constData())), name);
    }

    // A box keeps its name whatever it shows; what it shows is its value.
    void boxNameStaysWithChoice() {
        auto* box = Ctl<QComboBox>(F(), "c171u");
        box->setCurrentIndex(1);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(a->text(QAccessible::Name), Qs("Документ об образовании"));
        QCOMPARE(a->text(QAccessible::Value), box->currentText());
        QCOMPARE(a->role(), QAccessible::ComboBox);
        box->setCurrentIndex(0);
    }

    // A specialty's grid is named after its list.
    void specialtyGridNames() {
        const QString name = NameOf(F().GridBySpec(Cp("140101")));
        QVERIFY2(name.contains("140101"), qPrintable(name));
    }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
