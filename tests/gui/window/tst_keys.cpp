// The keyboard alone: every menu and menu item has a mnemonic of its own within its menu, F10
// opens the menu bar, and the shortcuts of the runs, of the program's windows and of "Выход"
// trigger their items from anywhere in the window.
#include "window_fixture.h"

#include "gui/widgets/mnemonic.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>

class TestKeys : public QObject {
    Q_OBJECT
    TWindowFixture Fx;
    TFormMain& F() { return *Fx.Form; }

    static void CheckMnemonics(const QList<QAction*>& actions, const QString& where) {
        QSet<QKeySequence> seen;
        for (QAction* a : actions) {
            if (a->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            QVERIFY2(!key.isEmpty(), qPrintable(where + ": " + a->text()));
            QVERIFY2(!seen.contains(key),
                     qPrintable(where + ": " + a->text() + " repeats a letter"));
            seen.insert(key);
        }
    }

private slots:
    void init() { Fx.MakeShown(); }
    void cleanup() { Fx.Drop(); }

    void mnemonicsUnique() {
        auto* bar = Ctl<QMenuBar>(F(), "MainMenu");
        CheckMnemonics(bar->actions(), "menu bar");
        for (QAction* m : bar->actions())
            CheckMnemonics(m->menu()->actions(), VisibleCaption(m->text()));
    }

    void shortcuts_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("mPrikazOr") << "mPrikazOr" << QKeySequence(Qt::Key_F5);
        QTest::newRow("mPrikazKop") << "mPrikazKop" << QKeySequence(Qt::Key_F6);
        QTest::newRow("mKonk") << "mKonk" << QKeySequence(Qt::Key_F7);
        QTest::newRow("mChances") << "mChances" << QKeySequence(Qt::Key_F8);
        QTest::newRow("mCharts") << "mCharts" << QKeySequence(Qt::Key_F9);
        QTest::newRow("mHelpWork") << "mHelpWork" << QKeySequence(Qt::Key_F1);
        QTest::newRow("mOpen") << "mOpen" << QKeySequence(Qt::CTRL | Qt::Key_O);
    }
    void shortcuts() {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        auto* action = Ctl<QAction>(F(), item.toLatin1().constData());
        QCOMPARE(action->shortcut(), keys);
        // Typed in a form field, as a user at the keyboard would.
        QSignalSpy triggered(action, &QAction::triggered);
        bool asked = false;
        Fx.Dialogs->OnFolder = [&asked](const std::string&) {
            asked = true;
            return QString();
        };
        QTest::keySequence(Ctl<QWidget>(F(), "e101a"), keys);
        Fx.Dialogs->OnFolder = {};
        QCOMPARE(triggered.count(), 1);
        if (item == "mOpen")
            QVERIFY(asked);
    }

    // A run started by its key says so in the status bar, as its button does.
    void runByKey() {
        QTest::keyClick(Ctl<QWidget>(F(), "e101a"), Qt::Key_F7);
        QVERIFY(Fx.MessagesQ().contains(Qs("Списки сформированы!")));
    }

    void quitByKey() {
        QVERIFY(F().isVisible());
        QTest::keySequence(Ctl<QWidget>(F(), "e101a"), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!F().isVisible());
    }

    void f10OpensTheMenu() {
        auto* bar = Ctl<QMenuBar>(F(), "MainMenu");
        QTest::keyClick(Ctl<QWidget>(F(), "e101a"), Qt::Key_F10);
        QCOMPARE(bar->activeAction(), Ctl<QMenu>(F(), "mFile")->menuAction());
        Ctl<QMenu>(F(), "mFile")->close();
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
