// The main window as a user meets it: start state, menu, pages, Enter navigation, F1, the help
// text and the About window.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/mnemonic.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/dataaside.h"
#include "gui/window/helptext.h"
#include "gui/window/program.h"
#include "gui/window/unitabout.h"
#include "gui/window/unitmain.h"
#include "gui/window/whatsnew.h"
#include "support/state_dump.h"
#include "text/cp1251.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

// Types text as key presses with key code 0, as characters from an input method arrive
// (QTest's own typing takes Latin-1 only).
void Type(QWidget* w, const QString& text) {
    // Goes one UTF-16 unit at a time, which is one letter for the Cyrillic text typed in these
    // tests.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        // sendEvent delivers at once and does not take ownership, so the events may live on the
        // stack and the field's text has changed by the time Type returns.
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// The visible text of a component, whatever its kind.
QString CaptionOf(const QObject* o) {
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    // The base class covers both the push buttons and the tool buttons.
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(o))
        return g->title();
    // A menu's caption as the user reads it: the mnemonic's mark is no part of it.
    if (auto* a = qobject_cast<const QAction*>(o))
        return VisibleCaption(a->text());
    if (auto* m = qobject_cast<const QMenu*>(o))
        return VisibleCaption(m->title());
    // Other kinds, such as line edits and combo boxes, have no caption: their content is the
    // user's and must not be reported as one.
    return {};
}

} // namespace

// Each test builds a window of its own. Where construction is enough it is a local TFormMain;
// where focus, keys or activation matter it comes from Started(), which leaves it in the fixture's
// Form. Messages collects what the program tells the user: init() empties it before each test and
// data row, and cleanup() fails the test if anything is left in it. A test that allows a message
// therefore has to clear the list itself.
class TestMainWindow : public QObject {
    Q_OBJECT

    TWindowFixture Fx;
    // These two are aliases of the fixture's members, not copies: clearing Messages or resetting
    // Form here acts on the fixture. Fx is declared above them, so it is already constructed when
    // they bind.
    std::vector<std::string>& Messages = Fx.Messages;
    std::unique_ptr<TFormMain>& Form = Fx.Form;

    // A fresh window, shown and activated as after the program's start.
    TFormMain& Started() {
        // Form owns the window until cleanup() resets it. A second call within one test would
        // construct the new window before the old one is destroyed.
        Form = std::make_unique<TFormMain>();
        Form->show();
        // Focus checks mean nothing in an inactive window, where focusWidget() may be null.
        // QVERIFY cannot be used because it returns without a value and this function returns a
        // reference, so the whole run is aborted instead.
        if (!QTest::qWaitForWindowActive(Form.get()))
            qFatal("the main window did not become active");
        return *Form;
    }

private slots:
    void initTestCase() { Fx.Start(); }
    void init() { Messages.clear(); }
    void cleanup() {
        // The window goes first, so a message shown while it is being destroyed is caught by the
        // next check too.
        Form.reset();
        QVERIFY2(Messages.empty(), "a message was shown");
    }

    // Covers what the constructor alone sets up, before the window is shown. Activation changes
    // part of it, which startStateAfterActivation() checks.
    void startStateAfterCreation() {
        // Both flags are set to the opposite of the expected start values, so the checks below
        // pass only if creating the window sets them.
        OnlyOrig = false;
        AllApps = true;
        TFormMain w;
        QCOMPARE(QString::fromStdString(cp::ToUtf8(Ctl<TStatusBar>(w, "Status")->PanelText(1))),
                 Qs("Конкурсная ситуация не формировалась"));
        QCOMPARE(Ctl<TStatusBar>(w, "Status")->PanelText(0), std::string());
        QCOMPARE(w.MyState(), uint16_t(1));
        QVERIFY(OnlyOrig);
        QVERIFY(!AllApps);
        // Pointers are compared, so the tree must be the very object that Catalogue() returns, not
        // an equal copy.
        QCOMPARE(ConfTree, &Catalogue());
        // Before activation the first page is in front; the switch to the help page comes only
        // with activation.
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->currentWidget(), Ctl<QWidget>(w, "TabShow"));
        QCOMPARE(w.pos(), QPoint(0, 0));
        QCOMPARE(w.Find().Grid, nullptr);
        QCOMPARE(w.Find().Row, 0);
        QCOMPARE(w.Find().Col, 0);
        QCOMPARE(w.objectName(), QStringLiteral("FormMain"));
    }

    // The day decoded on another thread while the program starts is the day a load decodes:
    // the window made after it holds the same applicants and applications.
    void dayDecodedAside() {
        // Takes the lines of the state dump that begin with "A " or "B ", in their order, so two
        // loads can be compared as text, entry by entry.
        const auto arrays = [] {
            QStringList out;
            for (const QString& line : fx::StateDump().split('\n'))
                if (line.startsWith("A ") || line.startsWith("B "))
                    out << line;
            return out;
        };
        DecodeEmbeddedAside();
        TFormMain w;
        const QStringList aside = arrays();
        // One line for each element of MA and MB: the comparison below then covers both arrays in
        // full, and not just a part that happened to be dumped.
        QCOMPARE(aside.size(), int(MA.size() + MB.size()));
        // Guards against an empty result, since two loads that both gave nothing would also
        // compare equal.
        QVERIFY(!MB.empty());
        // Loads the day a second time with no DecodeEmbeddedAside() before it, which gives the
        // lines to hold the first load against. The lists are created anew before the data is
        // loaded into them.
        CreateLists();
        LoadData();
        QCOMPARE(arrays(), aside);
        QCOMPARE(MemoBCount(), MB.size());
    }

    // Activation brings the help page to the front but prepares the focus on the hidden first
    // page, so the test has to turn the page to see where the caret is.
    void startStateAfterActivation() {
        TFormMain& w = Started();
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->currentWidget(), Ctl<QWidget>(w, "TabHelp"));
        QVERIFY(!Ctl<QPlainTextEdit>(w, "Help")->hasFocus()); // never a caret in the help text
        // The caret waits in the surname field for the first page to be shown.
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(w, "e101a"));
        // The letters go to whatever widget has the focus, not to the surname field by name, so
        // the check after it proves that a user's typing lands there.
        Type(QApplication::focusWidget(), Qs("Петров"));
        QCOMPARE(Ctl<QLineEdit>(w, "e101a")->text(), Qs("Петров"));
    }

    void activationWithFirstPageHidden() {
        TFormMain& w = Started();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        // Moves the caret away from the surname field, so that a caret kept where it was can be
        // told from one put back to the start.
        Ctl<QLineEdit>(w, "e102i")->setFocus();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabOB"));
        // The handler is called directly because the window is already active and no new
        // activation would arrive by itself.
        w.FormActivate(); // the surname cannot take the focus now
        QVERIFY(QApplication::focusWidget() != Ctl<QLineEdit>(w, "e101a"));
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->currentWidget(), Ctl<QWidget>(w, "TabHelp"));
        // Back on the first page the caret is where the user left it.
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        // The attempt to focus the surname field while its page was hidden must not replace the
        // field remembered for that page: e102i is expected, not e101a.
        QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(w, "e102i"));
    }

    void windowIsFixed() {
        TFormMain w;
        QCOMPARE(w.windowTitle(),
                 Qs("Абитрон конкурсной ситуации 2009 года в ПАЛВИС (очная форма обучения по "
                    "бюджету)"));
        QCOMPARE(QCoreApplication::applicationName(), Qs("Абитрон 2009"));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // The menu's height depends on font and style, so it is asked for rather than written
        // down. With a menu 22 pixels high, for example, the window must be 1018 by 707.
        const int menu = Ctl<QMenuBar>(w, "MainMenu")->sizeHint().height();
        QCOMPARE(w.size(), QSize(1018, 685 + menu));
        // The menu bar is the window's own, also on a desktop with a global menu.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
        QVERIFY(!Ctl<QMenuBar>(w, "MainMenu")->isNativeMenuBar());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        w.show();
        // The positions below are read only after the window is on screen, when the layout has
        // placed its parts.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The client area under the menu: tool bar, pages and status bar, 685 pixels high.
        QCOMPARE(Ctl<QToolBar>(w, "ToolBar")->geometry().top(),
                 Ctl<QMenuBar>(w, "MainMenu")->geometry().bottom() + 1);
        QCOMPARE(Ctl<QToolBar>(w, "ToolBar")->height(), 29);
        // QRect::bottom() is top + height - 1, so the last pixel row of the window is height() -
        // 1, and the status bar must reach it.
        QCOMPARE(Ctl<TStatusBar>(w, "Status")->geometry().bottom(), w.height() - 1);
        // Both edge rows belong to the area, hence the + 1: with the tool bar's top at 22 and the
        // status bar's bottom at 706, 706 - 22 + 1 gives 685.
        QCOMPARE(Ctl<TStatusBar>(w, "Status")->geometry().bottom() -
                     Ctl<QToolBar>(w, "ToolBar")->geometry().top() + 1,
                 685);
    }

    void menu_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("mExit") << "mFile"
                               << "mExit" << Qs("Выход") << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("mPrikazOr")
            << "mKonkurs"
            << "mPrikazOr" << Qs("Приказ о зачислении") << QKeySequence(Qt::Key_F5);
        QTest::newRow("mPrikazKop")
            << "mKonkurs"
            << "mPrikazKop" << Qs("Конкурсная ситуация по оригиналам и копиям")
            << QKeySequence(Qt::Key_F6);
        QTest::newRow("mKonk") << "mKonkurs"
                               << "mKonk" << Qs("Все заявления по специальностям")
                               << QKeySequence(Qt::Key_F7);
        QTest::newRow("mHelpWork") << "mHelp"
                                   << "mHelpWork" << Qs("О работе") << QKeySequence(Qt::Key_F1);
        // The empty key sequence is a check as well: this item must have no shortcut.
        QTest::newRow("mHelpAbout") << "mHelp"
                                    << "mHelpAbout" << Qs("О программе") << QKeySequence();
    }
    void menu() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        TFormMain w;
        // Menu and item are looked up by name in the window's component list, then cast; a wrong
        // kind gives null and fails at the next check instead of crashing later.
        auto* m = qobject_cast<QMenu*>(w.FindComponent(menu.toStdString()));
        auto* a = qobject_cast<QAction*>(w.FindComponent(item.toStdString()));
        QVERIFY(m && a);
        QVERIFY(m->actions().contains(a));
        // The caption is compared without its mnemonic mark and the mnemonic is checked apart, so
        // the letter may change without touching the table, but it may not disappear.
        QCOMPARE(VisibleCaption(a->text()), caption);
        QVERIFY(!QKeySequence::mnemonic(a->text()).isEmpty());
        QCOMPARE(a->shortcut(), shortcut);
    }

    void menuBarOrder() {
        TFormMain w;
        QList<QString> titles;
        for (QAction* a : Ctl<QMenuBar>(w, "MainMenu")->actions())
            titles << VisibleCaption(a->text());
        QCOMPARE(titles, (QList<QString>{Qs("Файл"), Qs("Конкурс"), Qs("Справка")}));
        // menuAction() is the action that stands for a menu in its bar. Comparing it by position
        // ties each title checked above to the named menu object, which equal texts alone would
        // not do.
        QCOMPARE(Ctl<QMenu>(w, "mFile")->menuAction(),
                 Ctl<QMenuBar>(w, "MainMenu")->actions().at(0));
        QCOMPARE(Ctl<QMenu>(w, "mKonkurs")->menuAction(),
                 Ctl<QMenuBar>(w, "MainMenu")->actions().at(1));
        QCOMPARE(Ctl<QMenu>(w, "mHelp")->menuAction(),
                 Ctl<QMenuBar>(w, "MainMenu")->actions().at(2));
        // The three runs first; the program's own items follow them, apart.
        const QList<QAction*> konkurs = Ctl<QMenu>(w, "mKonkurs")->actions();
        QCOMPARE(konkurs.mid(0, 3),
                 (QList<QAction*>{Ctl<QAction>(w, "mPrikazOr"), Ctl<QAction>(w, "mPrikazKop"),
                                  Ctl<QAction>(w, "mKonk")}));
        // Three runs, a separator, two items, a separator and one item make eight. An item added
        // to this menu changes this count and perhaps the positions below.
        QCOMPARE(konkurs.size(), 8);
        QVERIFY(konkurs.at(3)->isSeparator());
        QCOMPARE(konkurs.at(4), Ctl<QAction>(w, "mChances"));
        QCOMPARE(VisibleCaption(konkurs.at(4)->text()), Qs("Мои шансы…"));
        QCOMPARE(konkurs.at(5), Ctl<QAction>(w, "mCharts"));
        QCOMPARE(VisibleCaption(konkurs.at(5)->text()), Qs("Графики…"));
        QVERIFY(konkurs.at(6)->isSeparator());
        QCOMPARE(konkurs.at(7), Ctl<QAction>(w, "mToday"));
        QCOMPARE(VisibleCaption(konkurs.at(7)->text()), Qs("Списки по нынешним правилам…"));
    }

    // "Справка" -> "Что нового…" after the help page's item; the help page itself unchanged.
    void whatsNew() {
        TFormMain w;
        const QList<QAction*> help = Ctl<QMenu>(w, "mHelp")->actions();
        QCOMPARE(help.size(), 3);
        QCOMPARE(help.at(0), Ctl<QAction>(w, "mHelpWork"));
        QCOMPARE(help.at(1), Ctl<QAction>(w, "mWhatsNew"));
        QCOMPARE(help.at(2), Ctl<QAction>(w, "mHelpAbout"));
        QCOMPARE(VisibleCaption(help.at(1)->text()), Qs("Что нового…"));
        // The page does not exist until it is first asked for, so the accessor gives null here and
        // callers have to expect that.
        QVERIFY(!w.FormWhatsNew());
        help.at(1)->trigger();
        TFormWhatsNew* page = w.FormWhatsNew();
        // isWindow() demands a window of its own, not a page placed inside the main one.
        QVERIFY(page && page->isVisible() && page->isWindow());
        QCOMPARE(page->windowTitle(), Qs("Что нового"));
        const QString text = page->Text()->toPlainText();
        for (const char* part : {"Открыть данные…", "Сохранить списки…", "Мои шансы…", "Графики…",
                                 "подсказка", "abitron-cli", "F5", "Ctrl+Q"})
            QVERIFY2(text.contains(Qs(part)), part);
        QVERIFY(!text.contains('?')); // nothing Windows-1251 could not hold
        QVERIFY(page->Text()->isReadOnly());
        // Asked for again, the same window comes to the front.
        help.at(1)->trigger();
        // The pointer is the same as after the first request: a second trigger must reuse the page
        // and not create another.
        QCOMPARE(w.FormWhatsNew(), page);
        QCOMPARE(Ctl<QPlainTextEdit>(w, "Help")->toPlainText(), Utf(HelpText()));
    }

    // The order matters as well as the names, so each page is checked by its index for object name
    // and caption together.
    void pagesInOrder() {
        TFormMain w;
        const QStringList names{"TabShow", "TabKonk", "TabOB", "TabHelp"};
        const QStringList captions{Qs("Личный кабинет"), Qs("Конкурсная ситуация"),
                                   Qs("Резервный список"), Qs("Справка о работе")};
        // Checked before the loop, since widget(i) is null for an index past the last page and the
        // loop uses its result directly.
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->widget(i)->objectName(), names[i]);
            QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->tabText(i), captions[i]);
        }
        // The grids stand where the walks over the pages expect them.
        QCOMPARE(Ctl<TStringGrid>(w, "sgOB")->parentWidget()->parentWidget(),
                 Ctl<QWidget>(w, "TabOB"));
        QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->parentWidget(), Ctl<QWidget>(w, "TabKonk"));
        QVERIFY(Ctl<TStringGrid>(w, "sgStat")->parentWidget() == Ctl<QGroupBox>(w, "BoxStat") &&
                Ctl<QGroupBox>(w, "BoxStat")->parentWidget() == Ctl<QGroupBox>(w, "GroupShow"));
        QCOMPARE(Ctl<QPlainTextEdit>(w, "Help")->parentWidget(), Ctl<QGroupBox>(w, "GroupBox1"));
    }

    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        // The name is the row's tag and also the key for the lookup. The kind is a class name as
        // text, because components() asks the object's meta information for it.
        auto row = [](const char* name, const char* kind, const char* caption = "") {
            QTest::newRow(name) << QString(name) << QString(kind) << Qs(caption);
        };
        row("MainMenu", "QMenuBar");
        row("ToolBar", "QToolBar");
        row("Label1", "QLabel", "Поиск");
        row("eFind", "QLineEdit");
        row("sbFind", "QToolButton");
        row("sbFindAll", "QToolButton");
        row("Status", "QStatusBar");
        row("PageControl", "QTabWidget");
        row("GroupShow", "QGroupBox");
        // The spaces at both ends are part of the title and are compared too.
        row("GroupBox4", "QGroupBox", " Подача нового заявления ");
        row("lAbit", "QLabel", "Абитуриент");
        row("lFam", "QLabel", "Фамилия");
        row("lName", "QLabel", "Имя");
        row("lOtc", "QLabel", "Отчество");
        row("e101a", "QLineEdit");
        row("e102i", "QLineEdit");
        row("e103i", "QLineEdit");
        row("lAtt", "QLabel", "Документ об образовании");
        row("c171u", "QComboBox");
        row("lLgot", "QLabel", "Льготы");
        row("c185i", "QComboBox");
        row("lSpec", "QLabel", "Специальности в порядке приоритета");
        row("Label2", "QLabel", "Группы");
        row("Label3", "QLabel", "Специальности");
        const char* specLabels[] = {"lSpec1", "lSpec2", "lSpec3", "lSpec4", "lSpec5"};
        const char* specCaptions[] = {"1)", "2)", "3)", "4)", "5)"};
        for (int i = 0; i < 5; ++i)
            row(specLabels[i], "QLabel", specCaptions[i]);
        for (const char* n : {"c116i", "c117i", "c118i", "c119i", "c120i", "c121r", "c122r",
                              "c123r", "c124r", "c125r"})
            row(n, "QComboBox");
        for (const char* n : {"sbDelSpec1", "sbDelSpec2", "sbDelSpec3", "sbDelSpec4", "sbDelSpec5"})
            row(n, "QToolButton");
        row("lResult", "QLabel", "Результаты экзаменов");
        row("l1B0i", "QLabel", "Математика");
        row("l1B1i", "QLabel", "Физика");
        row("l1B2i", "QLabel", "Информатика и ИКТ");
        row("l1B3i", "QLabel", "История");
        row("l1B4i", "QLabel", "Обществознание");
        row("l1B5i", "QLabel", "Рисунок");
        row("l1B6i", "QLabel", "Русский язык");
        row("l1B7i", "QLabel", "Иностранный язык");
        for (const char* n : {"e140n", "e143n", "e146n", "e149n", "e152n", "e155n", "e158n",
                              "e161n", "e174n", "e175n", "e176n"})
            row(n, "QLineEdit");
        row("lBallsAtt", "QLabel", "Аттестат");
        row("lNum5", "QLabel", "Количество оценок \"5\"");
        row("lNum4", "QLabel", "Количество оценок \"4\"");
        row("lNum3", "QLabel", "Количество оценок \"3\"");
        row("bAdd", "QPushButton", "Регистрация заявления");
        row("BoxStat", "QGroupBox", " Статистика ");
        row("sgStat", "TStringGrid");
        row("GroupBox5", "QGroupBox", " Формирование конкурсной ситуации ");
        row("bPrikazOr", "QPushButton", "Приказ о зачислении");
        row("bPrikazKop", "QPushButton", "Конкурсная ситуация по оригиналам и копиям");
        row("bKonk", "QPushButton", "Все заявления по специальностям");
        row("PageKonk", "TButtonPages");
        row("BoxOB", "QGroupBox");
        row("sgOB", "TStringGrid");
        row("GroupBox1", "QGroupBox");
        row("Help", "QPlainTextEdit");
    }
    void components() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        TFormMain w;
        QObject* c = w.FindComponent(name.toStdString());
        QVERIFY2(c, qPrintable(name));
        // inherits() accepts a derived class as well, so the TStatusBar object passes as
        // QStatusBar. It matches the class names Qt's meta system knows, so TStringGrid and
        // TButtonPages have to stay known there by those names.
        QVERIFY2(c->inherits(kind.toLatin1().constData()), c->metaObject()->className());
        QCOMPARE(CaptionOf(c), caption);
    }

    // Looks at the component list as a whole: names are present and unique, the main parts stand
    // in order, and a component made later joins and leaves properly.
    void componentList() {
        TFormMain w;
        QSet<QString> names;
        for (QObject* c : w.Components()) {
            const QString n = c->objectName();
            QVERIFY2(!n.isEmpty(), c->metaObject()->className());
            // Components are looked up by name throughout these tests and a repeated name would
            // make the result ambiguous.
            QVERIFY2(!names.contains(n), qPrintable(n));
            names.insert(n);
        }
        QCOMPARE(w.ComponentCount(), int(w.Components().size()));
        // The reserve list is designed, so it comes before any grid created at start-up.
        const auto& list = w.Components();
        // Finds a component's place as an iterator, so < between two results means "earlier in the
        // list". Each call searches afresh and stays valid after components are added or removed.
        const auto at = [&](QObject* o) { return std::find(list.begin(), list.end(), o); };
        QVERIFY(at(Ctl<TStringGrid>(w, "sgStat")) < at(Ctl<TStringGrid>(w, "sgOB")));
        QVERIFY(at(Ctl<QMenuBar>(w, "MainMenu")) == list.begin());
        // A component created at run time is appended and leaves the list when it goes.
        auto* grid = new TStringGrid(Ctl<QWidget>(w, "TabKonk"));
        grid->setObjectName("sgT999");
        w.AddComponent(grid);
        QCOMPARE(w.Component(w.ComponentCount() - 1), grid);
        const int count = w.ComponentCount();
        // Nothing tells the window to drop the grid: deleting the object must be enough, or the
        // list would keep a dangling pointer that the next walk over it would use.
        delete grid;
        QCOMPARE(w.ComponentCount(), count - 1);
    }

    // The walks that must meet the components in design order (the form check, the grid in
    // front, the search of all lists) rely on this order, whichever part of the window builds
    // a component; the specialty tabs and their grids follow, a sheet before its grid.
    void designOrder() {
        TFormMain w;
        const QStringList designed = {
            "MainMenu",  "mFile",      "mExit",     "mKonkurs",   "mPrikazOr",   "mPrikazKop",
            "mKonk",     "mHelp",      "mHelpWork", "mHelpAbout", "ToolBar",     "Label1",
            "eFind",     "sbFind",     "sbFindAll", "Status",     "PageControl", "TabShow",
            "GroupShow", "GroupBox4",  "lAbit",     "lFam",       "e101a",       "lName",
            "e102i",     "lOtc",       "e103i",     "lAtt",       "c171u",       "lLgot",
            "c185i",     "lSpec",      "Label2",    "Label3",     "lSpec1",      "c116i",
            "c121r",     "sbDelSpec1", "lSpec2",    "c117i",      "c122r",       "sbDelSpec2",
            "lSpec3",    "c118i",      "c123r",     "sbDelSpec3", "lSpec4",      "c119i",
            "c124r",     "sbDelSpec4", "lSpec5",    "c120i",      "c125r",       "sbDelSpec5",
            "lResult",   "l1B0i",      "e140n",     "l1B1i",      "e143n",       "l1B2i",
            "e146n",     "l1B3i",      "e149n",     "l1B4i",      "e152n",       "l1B5i",
            "e155n",     "l1B6i",      "e158n",     "l1B7i",      "e161n",       "lBallsAtt",
            "lNum5",     "e174n",      "lNum4",     "e175n",      "lNum3",       "e176n",
            "bAdd",      "BoxStat",    "sgStat",    "GroupBox5",  "bPrikazOr",   "bPrikazKop",
            "bKonk",     "TabKonk",    "PageKonk",  "TabOB",      "BoxOB",       "sgOB",
            "TabHelp",   "GroupBox1",  "Help"};
        QStringList names;
        for (QObject* c : w.Components())
            names << c->objectName();
        // Exact comparison of the designed part: a component added, removed or moved there has to
        // be changed in this list too.
        QCOMPARE(names.mid(0, designed.size()), designed);
        // At least one sheet and its grid must follow, otherwise the loop below would have nothing
        // to check and would pass.
        QVERIFY(names.size() > designed.size() + 1);
        // The rest is taken in pairs, and the number in a name is the component's place counted
        // from 1. The 93 designed components fill places 1 to 93, so at i = 93 the names are Tab94
        // and sgT95, then Tab96 and sgT97. One more designed component would shift all these
        // numbers by one.
        for (qsizetype i = designed.size(); i + 1 < names.size(); i += 2) {
            QCOMPARE(names[i], QString("Tab%1").arg(i + 1));
            QCOMPARE(names[i + 1], QString("sgT%1").arg(i + 2));
        }
    }

    // Validation picks the form's fields by "1" as the second character of their names.
    void onlyFormFieldsHaveOneSecond() {
        TFormMain w;
        QStringList fields;
        for (QObject* c : w.Components()) {
            const QString n = c->objectName();
            // Indexes count from 0, so n[1] is the second character, and the length is tested
            // first because a shorter name has none. "e101a" and "l1B0i" are taken; "lSpec1" and
            // "Label1" are not, their 1 stands at the end.
            if (n.size() >= 2 && n[1] == '1')
                fields << n;
        }
        // Both lists are sorted, so this test is about which names match, not about their order;
        // designOrder() holds the order.
        fields.sort();
        QStringList expected{"e101a", "e102i", "e103i", "c171u",
                             "c185i", "e174n", "e175n", "e176n"};
        for (const char* n :
             {"c116i", "c117i", "c118i", "c119i", "c120i", "c121r", "c122r", "c123r", "c124r",
              "c125r", "e140n", "e143n", "e146n", "e149n", "e152n", "e155n", "e158n", "e161n",
              "l1B0i", "l1B1i", "l1B2i", "l1B3i", "l1B4i", "l1B5i", "l1B6i", "l1B7i"})
            expected << n;
        expected.sort();
        QCOMPARE(fields, expected);
    }

    // Checks the choices offered by the form's boxes together with their start positions. The
    // order of the items counts, since the lists are compared item by item.
    void formLists() {
        TFormMain w;
        const QStringList faculties{Qs("ТЭФ"), Qs("ИФФ"), Qs("ЭЭФ"),  Qs("ЭМФ"),  Qs("ИВТФ"),
                                    Qs("ФЭУ"), Qs("УВЦ"), Qs("Цел."), Qs("Сокр.")};
        for (QComboBox* box :
             {Ctl<QComboBox>(w, "c116i"), Ctl<QComboBox>(w, "c117i"), Ctl<QComboBox>(w, "c118i"),
              Ctl<QComboBox>(w, "c119i"), Ctl<QComboBox>(w, "c120i")}) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            QCOMPARE(items, faculties);
            // An index of -1 means that nothing is chosen, unlike the document and benefit boxes
            // below, which start on their first item, 0.
            QCOMPARE(box->currentIndex(), -1);
            // As many lines as there are groups, so the dropped list shows all nine without
            // scrolling. A tenth group would need this number raised as well.
            QCOMPARE(box->maxVisibleItems(), 9);
            QVERIFY(!box->isEditable());
        }
        QCOMPARE(Ctl<QComboBox>(w, "c171u")->count(), 2);
        QCOMPARE(Ctl<QComboBox>(w, "c171u")->itemText(0), Qs("Оригинал"));
        QCOMPARE(Ctl<QComboBox>(w, "c171u")->itemText(1), Qs("Копия"));
        QCOMPARE(Ctl<QComboBox>(w, "c171u")->currentIndex(), 0);

        const QStringList benefits{Qs("Нет"),
                                   Qs("Победитель Всероссийской олимпиады"),
                                   Qs("Победитель по математике и физике"),
                                   Qs("Победитель или призёр олимпиады ПАЛВИС"),
                                   Qs("Сирота"),
                                   Qs("Ребенок-инвалид"),
                                   Qs("Один родитель инвалид I гр."),
                                   Qs("Чернобылец"),
                                   Qs("Ребенок погибшего военнослужащего"),
                                   Qs("Военнослужащий-контрактник более 15 лет"),
                                   Qs("Военнослужащий-контрактник более 3 лет"),
                                   Qs("Уволенный с военной службы"),
                                   Qs("Инвалид 1 или 2 группы")};
        QStringList items;
        for (int i = 0; i < Ctl<QComboBox>(w, "c185i")->count(); ++i)
            items << Ctl<QComboBox>(w, "c185i")->itemText(i);
        QCOMPARE(items, benefits);
        QCOMPARE(Ctl<QComboBox>(w, "c185i")->currentIndex(), 0);
        // Equals the number of benefits listed above, so this list too opens without scrolling.
        QCOMPARE(Ctl<QComboBox>(w, "c185i")->maxVisibleItems(), 13);

        // Each specialty box holds the whole chain of specialties, nothing selected.
        for (QComboBox* box :
             {Ctl<QComboBox>(w, "c121r"), Ctl<QComboBox>(w, "c122r"), Ctl<QComboBox>(w, "c123r"),
              Ctl<QComboBox>(w, "c124r"), Ctl<QComboBox>(w, "c125r")}) {
            QCOMPARE(box->count(), 46);
            QCOMPARE(box->itemText(0), Qs("140101 - Тепловые электрические станции"));
            QCOMPARE(box->currentIndex(), -1);
            QVERIFY(!box->isEditable());
        }
    }

    void toolBarAndStatus() {
        TFormMain w;
        QCOMPARE(Ctl<QLineEdit>(w, "eFind")->width(), 200);
        QCOMPARE(Ctl<QToolButton>(w, "sbFind")->toolTip(), Qs("Поиск в открытом списке"));
        QCOMPARE(Ctl<QToolButton>(w, "sbFindAll")->toolTip(), Qs("Поиск по всем спискам"));
        // The list type is written out because the four pointers have different classes, and a
        // bare braced list could not settle on one.
        for (QWidget* c : std::initializer_list<QWidget*>{
                 Ctl<QLabel>(w, "Label1"), Ctl<QLineEdit>(w, "eFind"),
                 Ctl<QToolButton>(w, "sbFind"), Ctl<QToolButton>(w, "sbFindAll")})
            QCOMPARE(c->parentWidget(), Ctl<QToolBar>(w, "ToolBar"));
        QCOMPARE(Ctl<TStatusBar>(w, "Status")->PanelCount(), 2);
        QCOMPARE(Ctl<TStatusBar>(w, "Status")->Panel(0)->width(), 20);
        QVERIFY(Ctl<TStatusBar>(w, "Status")->Panel(1)->minimumWidth() >= 50);
        for (int i = 1; i <= 5; ++i) {
            auto* b = qobject_cast<QToolButton*>(w.FindComponent("sbDelSpec" + std::to_string(i)));
            QCOMPARE(b->toolTip(), Qs("Удаление специальности"));
        }
    }

    // Qt has separate codes for the main Return key and the keypad's Enter, so code that handles
    // just one of them fails in one of these rows.
    void enterWalksTheForm_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    // Walks the form from the surname to the registration button with Enter alone, then checks
    // that the walk left the fields as they were and pressed nothing.
    void enterWalksTheForm() {
        QFETCH(int, key);
        TFormMain& w = Started();
        // The expected stops in order. The two boxes of a specialty follow each other, group then
        // name, and the buttons that delete a specialty are not stops. The 27 names take 26 key
        // presses.
        const QStringList order{"e101a", "e102i", "e103i", "c171u", "c185i", "c116i", "c121r",
                                "c117i", "c122r", "c118i", "c123r", "c119i", "c124r", "c120i",
                                "c125r", "e140n", "e143n", "e146n", "e149n", "e152n", "e155n",
                                "e158n", "e161n", "e174n", "e175n", "e176n", "bAdd"};
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(w, "e101a"));
        // A filled field is needed to show that Enter leaves existing text alone; the empty ones
        // only show that nothing is added.
        Ctl<QLineEdit>(w, "e101a")->setText(Qs("Сидоров"));
        // Set up before the walk, so that a click made when the focus arrives at the button would
        // be counted too.
        QSignalSpy clicks(Ctl<QPushButton>(w, "bAdd"), &QPushButton::clicked);
        for (int i = 1; i < order.size(); ++i) {
            QWidget* from = QApplication::focusWidget();
            // The key goes to the widget that really has the focus, so the walk follows the
            // window's own path and the first wrong stop ends the test.
            QTest::keyClick(from, Qt::Key(key));
            QVERIFY(!QApplication::activePopupWidget()); // no drop-down list opened
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }
        // Nothing was typed or chosen on the way.
        QCOMPARE(Ctl<QLineEdit>(w, "e101a")->text(), Qs("Сидоров"));
        for (QWidget* f : w.FormFields()) {
            // The form's fields include combo boxes, for which this cast gives null. They are
            // skipped here and their positions are checked after the loop.
            auto* e = qobject_cast<QLineEdit*>(f);
            if (!e || e == Ctl<QLineEdit>(w, "e101a"))
                continue;
            // Leaving a certificate count empty may put "0" into it; nothing else appears.
            if (e == Ctl<QLineEdit>(w, "e174n") || e == Ctl<QLineEdit>(w, "e175n") ||
                e == Ctl<QLineEdit>(w, "e176n"))
                QVERIFY2(e->text().isEmpty() || e->text() == "0", qPrintable(e->objectName()));
            else
                QCOMPARE(e->text(), QString());
        }
        QCOMPARE(Ctl<QComboBox>(w, "c171u")->currentIndex(), 0);
        QCOMPARE(Ctl<QComboBox>(w, "c185i")->currentIndex(), 0);
        QCOMPARE(Ctl<QComboBox>(w, "c116i")->currentIndex(), -1);
        QCOMPARE(Ctl<QComboBox>(w, "c121r")->currentIndex(), -1);
        // The last press only moves the focus onto the button. It takes another one to click it,
        // which enterOnAddRegistersOnce() covers.
        QCOMPARE(clicks.count(), 0);
    }

    void otherKeysAreTyped() {
        TFormMain& w = Started();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        // QTest sends the keys straight to this field without giving it the focus, so the caret
        // stays in the surname field, as the last check expects.
        QTest::keyClicks(Ctl<QLineEdit>(w, "e140n"), "75");
        QCOMPARE(Ctl<QLineEdit>(w, "e140n")->text(), QString("75"));
        QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(w, "e101a")); // typing moves nothing
    }

    void enterOnAddRegistersOnce_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterOnAddRegistersOnce() {
        QFETCH(int, key);
        TFormMain& w = Started();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        Ctl<QLineEdit>(w, "e176n")->setFocus();
        QTest::keyClick(Ctl<QLineEdit>(w, "e176n"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Ctl<QPushButton>(w, "bAdd"));
        // The spy starts after the Return that moved the focus here, so it counts only the key
        // pressed on the button.
        QSignalSpy clicks(Ctl<QPushButton>(w, "bAdd"), &QPushButton::clicked);
        QTest::keyClick(Ctl<QPushButton>(w, "bAdd"), Qt::Key(key));
        // Exactly one: a key acted on by both the window's Enter handling and the button would
        // register the application twice.
        QCOMPARE(clicks.count(), 1);
        QVERIFY(Messages.size() <= 1); // at most the registration's own answer, once
        // An answer from the registration is allowed here, but cleanup() fails on any message
        // still in the list.
        Messages.clear();
    }

    // The button Enter moves the focus onto shows its focus frame, as after Tab; a click that
    // put the focus in the field before takes the frame away first.
    void focusFrameOnAdd_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void focusFrameOnAdd() {
        QFETCH(int, key);
        TFormMain& w = Started();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        auto* last = Ctl<QLineEdit>(w, "e176n");
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), last);
        // Qt keeps on the window whether the focus last moved by keyboard, and the mouse click has
        // cleared it. Without this check a mark left from earlier could make the test pass.
        QVERIFY(!w.testAttribute(Qt::WA_KeyboardFocusChange));
        QTest::keyClick(last, Qt::Key(key));
        auto* add = Ctl<QPushButton>(w, "bAdd");
        QCOMPARE(QApplication::focusWidget(), add);
        QStyleOptionButton option;
        // initFrom() copies the button's present state into the option, the same data a style gets
        // when it paints, so the frame can be checked without comparing pixels.
        option.initFrom(add);
        QVERIFY(option.state & QStyle::State_HasFocus);
        // Focus alone is not enough: this flag comes from the window's keyboard mark and tells the
        // style that the focus arrived by key, so Enter has to set the mark as Tab does.
        QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    }

    // The help page can be read to its end from the keyboard and with the wheel, while the
    // memo never takes the caret; Tab goes on to the search box.
    void helpScrolls_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Tells whether one press must reach the very end. Page Down and Down only have to move
        // the text, by an amount that depends on the font.
        QTest::addColumn<bool>("toEnd");
        QTest::newRow("End") << int(Qt::Key_End) << 0 << true;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << true;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << false;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << false;
    }
    void helpScrolls() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, toEnd);
        TFormMain& w = Started();
        auto* pages = Ctl<QTabWidget>(w, "PageControl");
        auto* help = Ctl<QPlainTextEdit>(w, "Help");
        QCOMPARE(pages->currentWidget(), Ctl<QWidget>(w, "TabHelp"));
        // The click goes to the viewport, the child that receives a text area's mouse events. The
        // focus must end up on some other widget, and the keys below are sent to that one.
        QTest::mouseClick(help->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus != help);
        QScrollBar* bar = help->verticalScrollBar();
        // When the whole text fits there is nothing to scroll and the position stays 0, so the
        // checks below could not hold. The row is skipped and not failed.
        if (bar->maximum() == 0)
            QSKIP("the help text fits this screen's font without scrolling");
        QCOMPARE(bar->value(), 0);
        // The key is sent to the widget with the focus, which is not the help text, so something
        // in the window has to pass the scrolling on.
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(bar->value() > 0);
        QCOMPARE(pages->currentWidget(), Ctl<QWidget>(w, "TabHelp")); // no other page
        QVERIFY(!help->hasFocus());
        if (toEnd) {
            QCOMPARE(bar->value(), bar->maximum());
            // The last line is shown whole.
            QTextCursor end(help->document());
            end.movePosition(QTextCursor::End);
            // cursorRect() is in the viewport's coordinates, so a bottom edge below the viewport's
            // height means that the last line is fully in view and not cut at the edge.
            QVERIFY(help->cursorRect(end).bottom() < help->viewport()->height());
        }
        // One Home must undo any of the presses above, a single line down as well as a jump to the
        // end.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
    }

    void helpScrollsWithTheWheel() {
        TFormMain& w = Started();
        auto* help = Ctl<QPlainTextEdit>(w, "Help");
        QScrollBar* bar = help->verticalScrollBar();
        if (bar->maximum() == 0)
            QSKIP("the help text fits this screen's font without scrolling");
        const QPointF at(40, 40);
        // An angle of -120 is one notch of an ordinary wheel turned towards the user, which moves
        // the text down. The pixel delta stays empty, as it does for such a wheel.
        QWheelEvent e(at, help->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(help->viewport(), &e);
        // A single notch has to move the text even though the help text does not have the focus.
        QVERIFY(bar->value() > 0);
        QVERIFY(!help->hasFocus());
    }

    void tabFromHelpReachesTheSearchBox() {
        TFormMain& w = Started();
        auto* help = Ctl<QPlainTextEdit>(w, "Help");
        QTest::mouseClick(help->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        // Starts from wherever the click left the focus, as for a user who has just clicked into
        // the text and goes on with the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(w, "eFind"));
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->currentWidget(), Ctl<QWidget>(w, "TabHelp"));
    }

    // The scrolling keys belong to the help text only: on another page the page control
    // keeps its own keys.
    void scrollKeysOnlyOnTheHelpPage() {
        TFormMain& w = Started();
        auto* pages = Ctl<QTabWidget>(w, "PageControl");
        pages->setCurrentWidget(Ctl<QWidget>(w, "TabOB"));
        // The page control is also what holds the focus after a click into the help text, so the
        // page in front is the difference that must keep End from scrolling here.
        pages->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(Ctl<QPlainTextEdit>(w, "Help")->verticalScrollBar()->value(), 0);
    }

    void f1ShowsHelp_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("Личный кабинет") << "TabShow";
        QTest::newRow("Конкурсная ситуация") << "TabKonk";
        QTest::newRow("Резервный список") << "TabOB";
    }
    void f1ShowsHelp() {
        QFETCH(QString, page);
        TFormMain& w = Started();
        auto* tab = qobject_cast<QWidget*>(w.FindComponent(page.toStdString()));
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(tab);
        // On the first page the caret stands in a text field, so this row also proves that F1
        // works while the user is typing.
        if (tab == Ctl<QWidget>(w, "TabShow"))
            QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(w, "e101a"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->currentWidget(), Ctl<QWidget>(w, "TabHelp"));
    }

    void clickIntoHelpLeavesNoCaret() {
        TFormMain& w = Started();
        QCOMPARE(Ctl<QTabWidget>(w, "PageControl")->currentWidget(), Ctl<QWidget>(w, "TabHelp"));
        Ctl<QLineEdit>(w, "e101a")->setFocus(); // wherever the focus was before
        QTest::mouseClick(Ctl<QPlainTextEdit>(w, "Help")->viewport(), Qt::LeftButton, {},
                          QPoint(40, 40));
        // The help text hands the focus to the page control instead of keeping it. The scrolling
        // keys and Tab tested above start from there.
        QVERIFY(Ctl<QTabWidget>(w, "PageControl")->hasFocus());
        QVERIFY(!Ctl<QPlainTextEdit>(w, "Help")->hasFocus());
        // Entering it from the keyboard is turned away just the same.
        Ctl<QPlainTextEdit>(w, "Help")->setFocus(Qt::TabFocusReason);
        QVERIFY(Ctl<QTabWidget>(w, "PageControl")->hasFocus());
        QVERIFY(!Ctl<QPlainTextEdit>(w, "Help")->hasFocus());
    }

    void helpText() {
        TFormMain w;
        QVERIFY(Ctl<QPlainTextEdit>(w, "Help")->isReadOnly());
        const QStringList lines = Ctl<QPlainTextEdit>(w, "Help")->toPlainText().split('\n');
        // toPlainText() ends each paragraph but the last with a line break, so 44 pieces mean 44
        // lines. A line added to or taken from the text changes this count and the one below.
        QCOMPARE(lines.size(), 44);
        QCOMPARE(lines.first(), Qs("Справка по работе с программой. Прочитайте внимательно всю "
                                   "справку до конца, если запустили программу впервые."));
        // The document's own blocks are counted too: the same number means that each line is a
        // paragraph of its own, and none is just a soft break inside another.
        QCOMPARE(Ctl<QPlainTextEdit>(w, "Help")->document()->blockCount(), 44);
        const QString text = Ctl<QPlainTextEdit>(w, "Help")->toPlainText();
        for (const char* part :
             {"Личный кабинет", "Регистрация заявления", "ТЭФ", "ИФФ", "ЭЭФ", "ЭМФ", "ИВТФ", "ФЭУ",
              "УВЦ", "Цел.", "Сокр.", "Все заявления по специальностям",
              "Конкурсная ситуация по оригиналам и копиям", "ЗАПОМНИТЕ (это важно):",
              "Приказ о зачислении", "Без экзаменов", "Вне конкурса", "Преимущество"})
            QVERIFY2(text.contains(Qs(part)), part);
        // The paragraphs keep their order: the rule on originals before the order of ranks.
        QVERIFY(text.indexOf(Qs("ЗАПОМНИТЕ")) < text.indexOf(Qs("Без экзаменов")));
        QVERIFY(text.indexOf(Qs("заявление от абитуриента")) < text.indexOf(Qs("Личный кабинет")));
    }

    // Checks the About window as built, without opening it; aboutCloses() then shows it and closes
    // it.
    void aboutWindow() {
        TFormMain w;
        TFormAbout about;
        // Creating the window is what sets this global pointer, with no further call needed.
        QCOMPARE(FormAbout, &about);
        QCOMPARE(about.windowTitle(), Qs("О программе..."));
        QCOMPARE(about.size(), QSize(298, 248));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.ProductName->text(), Qs("Абитрон конкурсной ситуации 2009 года в ПАЛВИС"));
        QVERIFY(about.ProductName->font().bold());
        QVERIFY(about.ProductName->wordWrap());
        QCOMPARE(about.Version->text(), Qs("Версия 1.0"));
        QCOMPARE(about.ProgramIcon->pixmap().size(), QSize(32, 32));
        QCOMPARE(about.OKButton->text(), QString("OK"));
        QVERIFY(about.OKButton->isDefault());
        QVERIFY(!about.isVisible()); // created hidden
    }

    // The About window is modal: the steps inside it run from the event loop it starts.
    void aboutCloses_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("result");
        // The button gives 1, the value of QDialog::Accepted, and Escape gives QDialog::Rejected,
        // so the two ways of closing stay distinct for the caller.
        QTest::newRow("OK") << false << 1;
        QTest::newRow("Escape in the button") << true << int(QDialog::Rejected);
    }
    void aboutCloses() {
        QFETCH(bool, escape);
        QFETCH(int, result);
        TFormMain w;
        TFormAbout about;
        bool shown = false;
        bool stuck = false;
        for (int round = 0; round < 2; ++round) { // shown any number of times
            // Opening the window blocks until it is closed, so the steps are queued beforehand.
            // The zero timer fires once the window's own event loop is running.
            QTimer::singleShot(0, &about, [&] {
                // The result goes into a flag, because QVERIFY inside the lambda would only leave
                // the lambda and the test would run on. Being the active modal widget also shows
                // that the menu opened this very object.
                shown = about.isVisible() && about.isModal() &&
                        QApplication::activeModalWidget() == &about;
                if (escape)
                    QTest::keyClick(about.OKButton, Qt::Key_Escape);
                else
                    QTest::mouseClick(about.OKButton, Qt::LeftButton);
                if (about.isVisible()) { // it did not close: end the loop, fail below
                    stuck = true;
                    // Ends the modal loop, which would otherwise hang the test. The code -1 is
                    // neither of the expected results.
                    about.done(-1);
                }
            });
            // The first round opens the window through the menu item, the second by calling its
            // handler directly; both must show the same object again after it was closed.
            if (round == 0)
                Ctl<QAction>(w, "mHelpAbout")->trigger();
            else
                w.mHelpAboutClick(Ctl<QAction>(w, "mHelpAbout"));
            QVERIFY(shown);
            QVERIFY(!stuck);
            QVERIFY(!about.isVisible());
            // The result stays readable after closing, because the window is only hidden and still
            // belongs to this test.
            QCOMPARE(about.result(), result);
        }
    }

    void closingEmptiesTheArrays_data() {
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("window closed") << false;
        QTest::newRow("menu Выход") << true;
    }
    void closingEmptiesTheArrays() {
        QFETCH(bool, viaMenu);
        TFormMain& w = Started();
        // Puts blank entries into the three arrays, so none is empty beforehand and the checks at
        // the end can only pass if closing clears them.
        MA.assign(5, TMA{});
        MB.assign(7, TMB{});
        MC.assign(2, TMC{});
        if (viaMenu)
            Ctl<QAction>(w, "mExit")->trigger();
        else
            w.close();
        // Closing hides the window without destroying it. Form still owns the object, so w may be
        // used here.
        QVERIFY(!w.isVisible());
        QVERIFY(MA.empty());
        QVERIFY(MB.empty());
        QVERIFY(MC.empty());
    }
};

// Makes a full QApplication, which these tests need for widgets, focus and key events.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
