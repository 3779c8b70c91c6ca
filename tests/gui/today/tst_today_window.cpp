// The window "Конкурсные списки по нынешним правилам" against abitron-cli today: its grids
// read back in the command line's terms give the command line's tables, for the demo, the
// views, hypothetical consent, a comparison of two days, published tables and the save.
#include "data/model.h"
#include "gui/panels/application/form_fixture.h"
#include "support/cli_run.h"
#include "support/xlsx_read.h"

#include "gui/today/formtoday.h"
#include "gui/today/listmodel.h"
#include "gui/widgets/mnemonic.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <map>

namespace {

// Takes the row first and then the column, the reverse of the Cell for a TStringGrid. It asks the
// grid's own model for the display text, so the tests compare what a user reads.
QString Cell(const QTableView* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}
int Rows(const QTableView* grid) {
    return grid->model()->rowCount();
}
int Cols(const QTableView* grid) {
    return grid->model()->columnCount();
}
QString Caption(const QTableView* grid, int col) {
    return grid->model()->headerData(col, Qt::Horizontal).toString();
}

// The window's words of a status as the tables write it.
QString StatusWord(const QString& text) {
    // The left side must be the window's wording to the letter, since it is looked up whole.
    static const std::map<QString, QString> words{
        {Qs("зачислен"), "in"},
        {Qs("зачислен по более высокому приоритету"), "higher"},
        {Qs("не проходит"), "out"},
        {Qs("без согласия"), "no-consent"}};
    const auto w = words.find(text);
    // Unknown wording comes back with "? " before it, so it matches no status of the tables and
    // the failed comparison shows the text that was not recognised.
    return w == words.end() ? "? " + text : w->second;
}

// Only an empty cell or "нет" means 0; any other text counts as 1.
QString Flag(const QString& yes) {
    return yes.isEmpty() || yes == Qs("нет") ? "0" : "1";
}

// Takes the fields by their place in the tool's record, in the order given, and joins them as the
// Window functions join their cells. The places are not checked against the record's length.
QString Joined(const std::vector<std::string>& rec, std::initializer_list<int> cols) {
    QStringList f;
    for (int c : cols)
        f << QString::fromStdString(rec[size_t(c)]);
    return f.join('|');
}

// Runs the tool and cuts its table down to the chosen columns. A failed run is only warned about
// here, with the tool's own error text; the records returned are then whatever it printed.
QStringList CliRecords(const QStringList& args, std::initializer_list<int> cols) {
    const TCliRun run = RunTool(args);
    if (run.Code != 0)
        qWarning("abitron-cli %s: %s", qPrintable(args.join(' ')), run.Err.constData());
    const TRows rows = ParseCsv(run.Out);
    QStringList out;
    // Record 0 is the header. With no output at all the loop does not start and the result is
    // empty.
    for (size_t r = 1; r < rows.size(); ++r)
        out << Joined(rows[r], cols);
    return out;
}

// sgTodayGroups as passing: group, category, plan, plan_final, count, vacant, passing_total,
// ties (in the order of groups.csv: the grid is not sorted until a click).
QStringList WindowPassing(const QTableView* g) {
    // Looked up with at(), which throws on a name that is not listed, so a changed caption stops
    // the test at once.
    static const std::map<QString, QString> categories{{Qs("общий конкурс"), "general"},
                                                       {Qs("особая квота"), "special"},
                                                       {Qs("отдельная квота"), "separate"},
                                                       {Qs("целевая квота"), "target"}};
    QStringList out;
    for (int r = 0; r < Rows(g); ++r) {
        const QString plan = Cell(g, r, 3);
        // One cell holds both plans when they differ, with an arrow between them. "4 → 0" gives 4
        // and 0, while a plain "4" has no arrow and is taken whole by both calls, giving 4 and 4.
        const QString published = plan.section(QChar(0x2192), 0, 0).trimmed();
        const QString final = plan.section(QChar(0x2192), -1).trimmed();
        // Eight fields in the order of kPassingCols; the two must be changed together. The grid's
        // column 1 is left out.
        out << QStringList{Cell(g, r, 0), categories.at(Cell(g, r, 2)),
                           published,     final,
                           Cell(g, r, 4), Cell(g, r, 5),
                           Cell(g, r, 6), Cell(g, r, 7)}
                   .join('|');
    }
    return out;
}
// Field 8, the code of the applicant at the group's edge, is left out here and read directly by
// the tests that need an applicant.
const std::initializer_list<int> kPassingCols = {0, 2, 3, 4, 5, 6, 7, 9};

// sgTodayList as lists: position, code, name, priority, bvi, total, scores, pp, consent,
// status, tie.
QStringList WindowList(const QTableView* l) {
    // The list's columns are not fixed: names may be absent, and there are as many score columns
    // as lie between the total and "ПП". So these three are found by caption and the rest are
    // counted from them. The names column is optional, the other two are not.
    int names = -1, total = -1, pp = -1;
    for (int c = 0; c < Cols(l); ++c) {
        if (Caption(l, c) == Qs("ФИО"))
            names = c;
        if (Caption(l, c) == Qs("Сумма"))
            total = c;
        if (Caption(l, c) == Qs("ПП"))
            pp = c;
    }
    QStringList out;
    for (int r = 0; r < Rows(l); ++r) {
        QStringList scores;
        for (int c = total + 1; c < pp; ++c)
            scores << Cell(l, r, c);
        // With no scores at all the joined text is nothing but separators: three empty cells give
        // ";;", two separators in two characters, and the field is written empty. A single score,
        // as in "70;;", keeps the text as it is.
        const QString joined = scores.join(';');
        // Priority and the flag for admission without exams stand just before the total; consent,
        // status and tie follow "ПП" in that order.
        out << QStringList{Cell(l, r, 0),
                           Cell(l, r, 1),
                           names >= 0 ? Cell(l, r, names) : QString(),
                           Cell(l, r, total - 2),
                           Flag(Cell(l, r, total - 1)),
                           Cell(l, r, total),
                           joined.count(';') == joined.size() ? QString() : joined,
                           Flag(Cell(l, r, pp)),
                           Flag(Cell(l, r, pp + 1)),
                           StatusWord(Cell(l, r, pp + 2)),
                           Flag(Cell(l, r, pp + 3))}
                   .join('|');
    }
    return out;
}
// Fields 4 to 14 match the eleven that WindowList joins. The fields before them are skipped; field
// 0 is the group's id, by which the records are picked.
const std::initializer_list<int> kListCols = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// sgTodayMine as explain without the code: group, priority, status and the rest.
QStringList WindowExplain(const QTableView* m) {
    // Column 2 is the status and the only one translated. The others must read in the window
    // exactly as the tool prints them.
    QStringList out;
    for (int r = 0; r < Rows(m); ++r) {
        QStringList f;
        for (int c = 0; c < Cols(m); ++c)
            f << (c == 2 ? StatusWord(Cell(m, r, c)) : Cell(m, r, c));
        out << f.join('|');
    }
    return out;
}
// Thirteen fields, so the grid must have thirteen columns too: one more or one fewer makes the
// joined lines differ.
const std::initializer_list<int> kExplainCols = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

} // namespace

// Two folders are written once for the whole class, while the main window is made anew for each
// test. The command line tool gives the expected tables, so a change to the rules shared by both
// needs no new numbers here.
class TestTodayWindow : public QObject {
    Q_OBJECT
    TFormFixture Fx;
    // Holds whatever folders and files the tests write, and is removed together with the test
    // object.
    QTemporaryDir Tmp;
    // Demo is the tool's demo data as written; Changed is the same data a day later, with more
    // consents. Tests read both and must not write to them, since later tests rely on them.
    QString Demo, Changed;
    QString GaveConsent; // the first applicant who gave consent the next day

    // Goes through the menu action, as a user does, and then asks the main window for the window
    // it opened. A missing window ends the whole run, because there is nothing to return a
    // reference to.
    TFormToday& Open() {
        Ctl<QAction>(*Fx.Form, "mToday")->trigger();
        TFormToday* t = Fx.Form->FormToday();
        if (!t)
            qFatal("no today window");
        return *t;
    }
    // Types the code and confirms it with Return, so the field's own handling is tested along with
    // the search.
    void Find(TFormToday& t, const QString& code) {
        auto* box = Ctl<QLineEdit>(t, "eTodayCode");
        box->setText(code);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The group row of the window whose id is that.
    int GroupRow(const QTableView* g, const QString& id) {
        // Works for the comparison grid as well, where column 0 is also the group's id. Gives -1
        // when the id is not there, which callers must check before using the row.
        for (int r = 0; r < Rows(g); ++r)
            if (Cell(g, r, 0) == id)
                return r;
        return -1;
    }
    // Moves the current row, and the list follows it. A failed check here leaves only this
    // function: the test is marked as failed but goes on from the call.
    void SelectGroup(TFormToday& t, const QString& id) {
        auto* g = Ctl<QTableView>(t, "sgTodayGroups");
        const int row = GroupRow(g, id);
        QVERIFY(row >= 0);
        g->setCurrentIndex(g->model()->index(row, 0));
    }

private slots:
    // Runs once, before the first init.
    void initTestCase() {
        // Sends the standard locations to test folders, so nothing is written among the user's own
        // settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(Tmp.isValid());
        Demo = Tmp.filePath("demo");
        Changed = Tmp.filePath("changed");
        // Both folders start with the same content, so the edit below is the only difference that
        // compareTwoDays can find.
        QCOMPARE(RunTool({"today", "demo", "--out", Demo}).Code, 0);
        QCOMPARE(RunTool({"today", "demo", "--out", Changed}).Code, 0);
        // The next day: the first applicants without consent give it.
        QByteArray applicants = ReadText(Changed + "/applicants.csv");
        // If the file ends with a line end, the last piece is empty; joining puts it back, so
        // untouched lines keep their bytes.
        QList<QByteArray> lines = applicants.split('\n');
        int given = 0;
        for (int k = 1; k < lines.size() && given < 40; ++k)
            if (lines[k].endsWith(",0,0") || lines[k].endsWith(",0,1")) {
                // The line ends in consent, a comma and one more digit, so consent is the third
                // character from the end: in ",0,1" it is the 0.
                lines[k][lines[k].size() - 3] = '1';
                // The count is read before it goes up, so this holds for the first changed line
                // alone. The code is the text before the line's first comma.
                if (given++ == 0)
                    GaveConsent = QString::fromUtf8(lines[k].left(lines[k].indexOf(',')));
            }
        WriteText(Changed + "/applicants.csv", lines.join('\n'));
    }
    // Called before each test function and each of its data rows, with cleanup after it, so
    // messages, dialog answers and the opened folder do not pass from one to the next.
    void init() { Fx.Make(); }
    void cleanup() { Fx.Drop(); }

    void menuItemAfterTheOthers() {
        auto* today = Ctl<QAction>(*Fx.Form, "mToday");
        QCOMPARE(VisibleCaption(today->text()), Qs("Списки по нынешним правилам…"));
        QMenu* konkurs = Fx.Form->findChild<QMenu*>("mKonkurs");
        QVERIFY(konkurs);
        const QList<QAction*> actions = konkurs->actions();
        // The item must close the menu, with a separator directly before it. Adding another item
        // at the end of this menu breaks the check.
        QCOMPARE(actions.last(), today);
        QVERIFY(actions[actions.size() - 2]->isSeparator());
        TFormToday& t = Open();
        QCOMPARE(t.objectName(), QString("FormToday"));
        QCOMPARE(t.windowTitle(), Qs("Конкурсные списки по нынешним правилам"));
    }

    // One group for each of three categories. The target group's id has a space and Russian
    // letters in it, so it also tries ids that are not plain Latin.
    void demoAgainstPassingAndLists_data() {
        QTest::addColumn<QString>("group");
        QTest::newRow("general") << "220201:general";
        QTest::newRow("special") << "140604:special";
        QTest::newRow("target") << "140404 Цел.:target";
    }
    void demoAgainstPassingAndLists() {
        QFETCH(QString, group);
        TFormToday& t = Open();
        auto* g = Ctl<QTableView>(t, "sgTodayGroups");
        // The tool runs without --data here, so it takes its built-in demo, which must equal the
        // one the window opens with.
        QCOMPARE(WindowPassing(g), CliRecords({"today", "passing"}, kPassingCols));
        SelectGroup(t, group);
        QStringList cli;
        const TRows all = ParseCsv(RunTool({"today", "lists"}).Out);
        for (size_t r = 1; r < all.size(); ++r)
            if (QString::fromStdString(all[r][0]) == group)
                cli << Joined(all[r], kListCols);
        // Without this, a group id missing from the tool's output would compare an empty
        // expectation with the window's list.
        QVERIFY(!cli.isEmpty());
        QCOMPARE(WindowList(Ctl<QTableView>(t, "sgTodayList")), cli);
    }

    // Consent assumed in the view of all applicants is not a case, as the box for it is disabled
    // there.
    void viewsAndConsent_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("asConsent");
        QTest::newRow("consent") << false << false;
        QTest::newRow("all") << true << false;
        QTest::newRow("as consent") << false << true;
    }
    void viewsAndConsent() {
        QFETCH(bool, all);
        QFETCH(bool, asConsent);
        TFormToday& t = Open();
        // An applicant without consent, out of his first choice.
        const TRows lists = ParseCsv(RunTool({"today", "lists"}).Out);
        // Such an applicant shows the difference between the views: his first priority is out of
        // play only for want of consent. Field 13 is the status, 7 the priority and 5 the code;
        // the search ends at the first match.
        QString code;
        for (size_t r = 1; r < lists.size() && code.isEmpty(); ++r)
            if (lists[r][13] == "no-consent" && lists[r][7] == "1")
                code = QString::fromStdString(lists[r][5]);
        QVERIFY(!code.isEmpty());
        // The code is entered before the views are switched, because the assumed consent is that
        // of the applicant looked up.
        Find(t, code);
        // The first two arguments are for explain only; what is added after them describes the
        // view and goes to both commands.
        QStringList args{"--code", code};
        if (all) {
            QTest::mouseClick(Ctl<QRadioButton>(t, "rbTodayAll"), Qt::LeftButton);
            args << "--view"
                 << "all";
            QVERIFY(!Ctl<QCheckBox>(t, "cbTodayAsConsent")->isEnabled());
        }
        if (asConsent) {
            Ctl<QCheckBox>(t, "cbTodayAsConsent")->click();
            args << "--as-consent" << code;
        }
        QStringList passingArgs{"today", "passing"};
        // Starts past "--code" and its value. With the view of all chosen, passing receives just
        // "--view all".
        for (int k = 2; k < args.size(); ++k)
            passingArgs << args[k];
        QCOMPARE(WindowPassing(Ctl<QTableView>(t, "sgTodayGroups")),
                 CliRecords(passingArgs, kPassingCols));
        QCOMPARE(WindowExplain(Ctl<QTableView>(t, "sgTodayMine")),
                 CliRecords(QStringList{"today", "explain"} + args, kExplainCols));
        // The list scrolled to his row and painted it.
        auto* l = Ctl<QTableView>(t, "sgTodayList");
        // An index that is not valid would mean the search chose no row in the list.
        QVERIFY(l->currentIndex().isValid());
        QCOMPARE(Cell(l, l->currentIndex().row(), 1), code);
    }

    void aboveHim() {
        TFormToday& t = Open();
        // The first applicant of the passing table's edges who is not first in his group.
        const TRows passing = ParseCsv(RunTool({"today", "passing"}).Out);
        QString code, group;
        // Field 8 may be empty, so the first record that has a code there is taken, and its group
        // with it.
        for (size_t r = 1; r < passing.size() && code.isEmpty(); ++r)
            if (!passing[r][8].empty()) {
                code = QString::fromStdString(passing[r][8]);
                group = QString::fromStdString(passing[r][0]);
            }
        QVERIFY(!code.isEmpty());
        Find(t, code);
        auto* mine = Ctl<QTableView>(t, "sgTodayMine");
        // This grid has a row for each of the applicant's applications, so the right one is found
        // by the group's id.
        int row = -1;
        for (int r = 0; r < Rows(mine); ++r)
            if (Cell(mine, r, 0) == group)
                row = r;
        QVERIFY(row >= 0);
        QVERIFY(!mine->model()->index(row, 0).data(Qt::ToolTipRole).toString().isEmpty());
        // A double click as the view sees it: a press on the row, then the second one.
        const QPoint at = mine->visualRect(mine->model()->index(row, 0)).center();
        QTest::mouseClick(mine->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(mine->viewport(), Qt::LeftButton, {}, at);
        auto* above = Ctl<QTableView>(t, "sgTodayAbove");
        // Asks whether the grid would show if the window did. A plain isVisible would be false
        // whenever the window itself is not on the screen.
        QVERIFY(above->isVisibleTo(&t));
        const TRows cli =
            ParseCsv(RunTool({"today", "above", "--code", code, "--group", group}).Out);
        // The tool's output has a header and the grid's rows do not, hence one less here and one
        // more in the index below.
        QCOMPARE(Rows(above), int(cli.size()) - 1);
        for (int r = 0; r < Rows(above); ++r) {
            const std::vector<std::string>& c = cli[size_t(r) + 1];
            QCOMPARE(Cell(above, r, 0), QString::fromStdString(c[0]));
            QCOMPARE(Cell(above, r, 1), QString::fromStdString(c[1]));
            QCOMPARE(StatusWord(Cell(above, r, 3)), QString::fromStdString(c[3]));
            // The last column says in words what fields 4 and 5 say apart. For a higher status,
            // priority 1 and group G it must read "уйдёт на приоритет 1 в G". Column 2 is not
            // compared.
            const QString ends = Cell(above, r, 4);
            if (c[3] == "higher")
                QCOMPARE(ends, Qs("уйдёт на приоритет ") + QString::fromStdString(c[5]) +
                                   Qs(" в ") + QString::fromStdString(c[4]));
            if (c[3] == "no-consent")
                QCOMPARE(ends, Qs("без согласия"));
        }
    }

    // The folder opened is the new day and the one compared with is the old. Swapping them would
    // turn the differences round, so --new and --old below follow the same order.
    void compareTwoDays() {
        TFormToday& t = Open();
        QVERIFY(t.OpenFolder(Changed));
        QVERIFY(t.CompareWith(Demo));
        auto* d = Ctl<QTableView>(t, "sgTodayDiff");
        QVERIFY(d->isVisibleTo(&t));
        QStringList window;
        for (int r = 0; r < Rows(d); ++r) {
            QStringList f;
            // Columns past these seven are about a single applicant and are checked after the
            // search.
            for (int c = 0; c < 7; ++c)
                f << Cell(d, r, c);
            window << f.join('|');
        }
        QCOMPARE(window, CliRecords({"today", "diff", "--old", Demo, "--new", Changed},
                                    {0, 1, 2, 3, 4, 5, 6}));
        // For a code: positions before and after, and who came above him.
        Find(t, GaveConsent);
        const TRows code = ParseCsv(
            RunTool({"today", "diff", "--old", Demo, "--new", Changed, "--code", GaveConsent}).Out);
        // At least one record besides the header, or the loop below would check nothing.
        QVERIFY(code.size() > 1);
        // The search adds two columns to the seven: his positions and the codes that came above
        // him.
        QCOMPARE(Cols(d), 9);
        for (size_t k = 1; k < code.size(); ++k) {
            const int row = GroupRow(d, QString::fromStdString(code[k][0]));
            QVERIFY(row >= 0);
            const QString before = QString::fromStdString(code[k][1]);
            const QString after = QString::fromStdString(code[k][2]);
            // A position that did not change is shown once: 12 and 12 give "12", while 12 and 10
            // give "12 → 10".
            QCOMPARE(Cell(d, row, 7), before == after ? after : before + Qs(" → ") + after);
            // The tool parts the codes with a slash and the window with a comma and a space, so
            // "101/102" is expected as "101, 102".
            QCOMPARE(Cell(d, row, 8), QString::fromStdString(code[k][5]).replace('/', ", "));
        }
        Ctl<QPushButton>(t, "bTodayCompareClose")->click();
        QVERIFY(!d->isVisibleTo(&t));
    }

    void publishedTables() {
        TFormToday& t = Open();
        const QString folder = QString(ABITRON_PUBLISHED_FIXTURES) + "/csv";
        QVERIFY(t.OpenFolder(folder));
        // Published tables that are in order must open without a word; any fault would have been
        // recorded as a message.
        QVERIFY(Fx.Messages.empty());
        QCOMPARE(WindowPassing(Ctl<QTableView>(t, "sgTodayGroups")),
                 CliRecords({"today", "passing", "--data", folder}, kPassingCols));
        QVERIFY(Ctl<QLabel>(t, "lTodayData")->text().contains("csv"));
    }

    // Three folders that cannot be opened are tried one after another, and after each one the
    // groups must be as they were. Messages pile up over the test, so the expected count goes from
    // 1 to 3.
    void badFolderLeavesTheWindow() {
        TFormToday& t = Open();
        auto* g = Ctl<QTableView>(t, "sgTodayGroups");
        const QStringList before = WindowPassing(g);
        const QString line = Ctl<QLabel>(t, "lTodayData")->text();
        const QString bad = Tmp.filePath("bad");
        QVERIFY(QDir().mkpath(bad));
        WriteText(bad + "/groups.csv", "group,program\nx,y\n");
        WriteText(bad + "/applicants.csv", "code,name,consent,pp\n");
        WriteText(bad + "/applications.csv", "code,group,priority,bvi,total,scores\n");
        // Answers the folder dialog that the button opens. The later folders are given to
        // OpenFolder directly and need no dialog.
        Fx.Dialogs->OnFolder = [&](const std::string&) { return bad; };
        Ctl<QPushButton>(t, "bTodayOpen")->click();
        QCOMPARE(Fx.Messages.size(), size_t(1));
        const QString message = Utf(Fx.Messages[0]);
        QVERIFY2(message.contains(Qs("не открыты")), qPrintable(message));
        QVERIFY2(message.contains("groups.csv:1"), qPrintable(message));
        QVERIFY2(message.contains(Qs("заголовок должен быть")), qPrintable(message));
        QVERIFY(message.endsWith(Qs("Данные в окне не изменены.")));
        QCOMPARE(WindowPassing(g), before);
        QCOMPARE(Ctl<QLabel>(t, "lTodayData")->text(), line);
        // A folder that is not there.
        QVERIFY(!t.OpenFolder(Tmp.filePath("none")));
        QCOMPARE(Fx.Messages.size(), size_t(2));
        QCOMPARE(WindowPassing(g), before);
        // Published tables whose source is missing: the import's fault in Russian.
        const QString published = Tmp.filePath("published-bad");
        QVERIFY(QDir().mkpath(published));
        WriteText(published + "/groups.csv",
                  "group,program,name,category,plan,exams,vacancies_to,source\n"
                  "g1,01.03.02,Физика,general,2,Физика,,none.csv\n");
        QVERIFY(!t.OpenFolder(published));
        QCOMPARE(Fx.Messages.size(), size_t(3));
        const QString said = Utf(Fx.Messages[2]);
        // Checked with contains and not as a whole, since other text stands around the fault in
        // the message.
        QVERIFY2(said.contains(Qs("groups.csv:2: источник группы g1: none.csv: не открывается")),
                 qPrintable(said));
        QCOMPARE(WindowPassing(g), before);
    }

    // Files saved by the window must equal the tool's output for the same folder byte for byte,
    // line ends and header included.
    void saveEqualsTheCli() {
        TFormToday& t = Open();
        QVERIFY(t.OpenFolder(Changed));
        const TRows passing = ParseCsv(RunTool({"today", "passing", "--data", Changed}).Out);
        // The applicant at the edge of the first group, who must exist in this data. He is looked
        // up before the save because explain.csv is about him.
        const QString code = QString::fromStdString(passing[1][8]);
        Find(t, code);
        const QString out = Tmp.filePath("saved");
        QVERIFY(QDir().mkpath(out));
        Fx.Dialogs->OnFolder = [&](const std::string&) { return out; };
        Ctl<QPushButton>(t, "bTodaySave")->click();
        QCOMPARE(Fx.Messages.size(), size_t(1));
        const std::pair<const char*, QStringList> tables[] = {
            {"lists.csv", {"lists"}},
            {"passing.csv", {"passing"}},
            {"enrol.csv", {"enrol"}},
            {"explain.csv", {"explain", "--code", code}}};
        // Each file is compared with one run of the tool. Only explain takes more arguments than
        // the folder.
        for (const auto& [name, args] : tables) {
            const TCliRun run =
                RunTool(QStringList{"today"} + args + QStringList{"--data", Changed});
            QCOMPARE(run.Code, 0);
            QCOMPARE(ReadText(out + "/" + name), run.Out);
        }
        // Saving again asks before replacing; a no leaves the files.
        bool asked = false;
        // The comma notes that the question was asked and then gives false, the answer no.
        Fx.Dialogs->OnYesNo = [&](const std::string&) { return asked = true, false; };
        Ctl<QPushButton>(t, "bTodaySave")->click();
        QVERIFY(asked);
        // Still the one message of the first save: a refused one reports nothing.
        QCOMPARE(Fx.Messages.size(), size_t(1));
    }

    void cancelledLoadLeavesTheWindow() {
        TFormToday& t = Open();
        const QString line = Ctl<QLabel>(t, "lTodayData")->text();
        // A false answer to the progress dialog is a cancel. It is the user's own choice, so the
        // load ends without a message and the demo stays.
        Fx.Dialogs->OnProgress = [](double) { return false; };
        QVERIFY(!t.OpenFolder(Changed));
        QVERIFY(Fx.Messages.empty());
        QCOMPARE(Ctl<QLabel>(t, "lTodayData")->text(), line);
        QVERIFY(t.ShowsDemo());
    }

    // Closing the main window while this one reads a folder: the load stops first, and only
    // then the main window goes, so nothing is freed under the load.
    void mainWindowClosedDuringLoad() {
        TFormToday& t = Open();
        // The window may be destroyed during the test, and the reference t would not show it. This
        // pointer becomes null instead.
        QPointer<TFormToday> today(&t);
        bool closed = false;
        Fx.Dialogs->OnProgress = [&](double) {
            // Progress is reported more than once, but the window is to be closed once.
            if (!closed) {
                closed = true;
                Fx.Form->close();
            }
            // True means go on, so it is the closing and not a cancel that stops the load.
            return true;
        };
        // The main window's applicants are there at the start; otherwise finding them gone later
        // would prove nothing.
        QVERIFY(!MA.empty());
        QVERIFY(!t.OpenFolder(Changed));
        QVERIFY(closed);
        QVERIFY(!MA.empty());    // the main window's data kept until the load has ended
        // Keeps the event loop running until the list is empty or the wait runs out, as the
        // closing is finished only after OpenFolder has returned.
        QTRY_VERIFY(MA.empty()); // then it closes
        QVERIFY(today.isNull() || !today->isVisible());
    }

    void registrationRefreshesTheDemo() {
        TFormToday& t = Open();
        // The code must be absent first, so that its later appearance can only come from the
        // registration.
        QVERIFY(!Ctl<QLabel>(t, "lTodayData")->text().contains("E001"));
        TFormMain& f = *Fx.Form;
        FillNamesAndCounts(f);
        for (const auto& [edit, score] : {std::pair{"e140n", "100"},
                                          {"e143n", "100"},
                                          {"e158n", "60"},
                                          {"e149n", "30"},
                                          {"e161n", "20"},
                                          {"e152n", "70"}})
            Ctl<QLineEdit>(f, edit)->setText(score);
        // Choose reports whether the entry was found, so a specialty missing from the box fails
        // here and not as an odd result further on.
        QVERIFY(Choose(Fx.Spec(1), Qs("140101 - Тепловые электрические станции")));
        QVERIFY(Choose(Ctl<QComboBox>(f, "c171u"), Qs("Оригинал")));
        Ctl<QPushButton>(f, "bAdd")->click();
        // The window was open all along and is not reopened: adding an applicant in the main
        // window must itself refresh the demo.
        QVERIFY(Ctl<QLabel>(t, "lTodayData")->text().contains("E001"));
        Find(t, "E001");
        auto* mine = Ctl<QTableView>(t, "sgTodayMine");
        // One specialty was chosen, so there is one application, and it falls in the general group
        // of that specialty.
        QCOMPARE(Rows(mine), 1);
        QCOMPARE(Cell(mine, 0, 0), QString("140101:general"));
        // A folder shown is not replaced by the demo.
        QVERIFY(t.OpenFolder(Demo));
        Ctl<QPushButton>(f, "bAdd")->click();
        QVERIFY(!t.ShowsDemo());
    }

    void transfersAndSorting() {
        TFormToday& t = Open();
        auto* g = Ctl<QTableView>(t, "sgTodayGroups");
        // The testers watch the two models until the test ends and fail it if a change, such as
        // the sorting below, breaks the rules of item models.
        QAbstractItemModelTester groupsTester(g->model());
        QAbstractItemModelTester listTester(Ctl<QTableView>(t, "sgTodayList")->model());
        // 140101: 4 places each in the special and the separate quota, the separate's all
        // passed on to the general group (the passing table's plans).
        const TRows passing = ParseCsv(RunTool({"today", "passing"}).Out);
        const int general = GroupRow(g, "140101:general");
        const QString tip = g->model()->index(general, 0).data(Qt::ToolTipRole).toString();
        int moved = 0;
        for (size_t r = 1; r < passing.size(); ++r)
            if (passing[r][0] == "140101:special" || passing[r][0] == "140101:separate") {
                // The published plan less the final one is what the quota gave away: 4 and 0 give
                // 4, a number the tip must mention. A quota that gave nothing is not looked for in
                // it.
                const int gave = std::stoi(passing[r][3]) - std::stoi(passing[r][4]);
                moved += gave;
                if (gave > 0)
                    QVERIFY2(tip.contains(QString::number(gave)), qPrintable(tip));
            }
        // At least one place has to move, or the checks in the loop would all have been skipped.
        QVERIFY(moved > 0);
        // The Russian verb changes with the number of places, so either form will do.
        QVERIFY2(tip.contains(Qs("переданы в общий конкурс")) ||
                     tip.contains(Qs("передано в общий конкурс")),
                 qPrintable(tip));
        // Sorted by the passing total, descending: the list follows the row clicked.
        g->sortByColumn(6, Qt::DescendingOrder);
        // The highest value there is, so the first row passes whatever its total.
        qlonglong last = LLONG_MAX;
        // Stops at the first group without a passing total. The totals are compared as numbers,
        // since as text "90" would come after "150".
        for (int r = 0; r < Rows(g) && !Cell(g, r, 6).isEmpty(); ++r) {
            QVERIFY(Cell(g, r, 6).toLongLong() <= last);
            last = Cell(g, r, 6).toLongLong();
        }
        const QString top = Cell(g, 0, 0);
        g->setCurrentIndex(g->model()->index(0, 0));
        // After sorting, the grid's row 0 is no longer group 0 of the data. SelectedGroup must
        // give the place in the data, which the id confirms.
        QCOMPARE(t.Day().Data.Groups[size_t(t.SelectedGroup())].Id, top.toStdString());
    }

    void listAsTableForPeople() {
        TFormToday& t = Open();
        SelectGroup(t, "220201:general");
        const QString path = Tmp.filePath("list.xlsx");
        // Answers the save dialog with the path and the first filter offered; at() throws if none
        // is offered.
        Fx.Dialogs->OnSaveFile = [&](const std::string&, const QString&,
                                     const std::vector<std::string>& filters) {
            return TFileChoice{path, filters.at(0)};
        };
        Ctl<QPushButton>(t, "bTodayTable")->click();
        QCOMPARE(Fx.Messages.size(), size_t(1));
        TXlsxSheet sheet;
        std::string fault;
        QVERIFY2(ReadXlsx(QFile::encodeName(path).toStdString(), sheet, fault), fault.c_str());
        auto* l = Ctl<QTableView>(t, "sgTodayList");
        // One row more than the grid, for the captions.
        QCOMPARE(sheet.MaxRow, Rows(l) + 1);
        QCOMPARE(sheet.Cells.at("A1").Value, std::string("Место"));
        QCOMPARE(sheet.Cells.at("B2").Value, Cell(l, 0, 1).toStdString());
        // Positions are stored as numbers, not as text.
        QVERIFY(sheet.Cells.at("A2").IsNumber);
        // The line under the last enrolled entry, as in the grid.
        int edge = -1;
        // Goes through the whole list, so the last marked row is the one kept.
        for (int r = 0; r < Rows(l); ++r)
            if (l->model()->index(r, 0).data(TTodayListModel::kEdgeRole).toBool())
                edge = r;
        QVERIFY(edge >= 0);
        // Sheet rows count from 1 and the first holds the captions, so grid row 0 is A2 and row r
        // is r + 2.
        QVERIFY(!sheet.Cells.at("A" + std::to_string(edge + 2)).Bottom.empty());
    }

    // ABITRON_GRAB_DIR names a folder for pictures of every part at the default size and at
    // 1280 x 720, in the light and the dark palette; without it the test does nothing.
    void grabForALook() {
        const QString dir = qEnvironmentVariable("ABITRON_GRAB_DIR");
        if (dir.isEmpty())
            return;
        TFormToday& t = Open();
        t.show();
        // The palette belongs to the whole application, so the present one is kept to be put back
        // at the end.
        const QPalette light = qApp->palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::AlternateBase, QColor(0x38, 0x38, 0x38));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
        dark.setColor(QPalette::ButtonText, Qt::white);
        QVERIFY(t.OpenFolder(Changed));
        QVERIFY(t.CompareWith(Demo));
        const TRows passing = ParseCsv(RunTool({"today", "passing", "--data", Changed}).Out);
        // With the comparison open, an applicant looked up and the double click below, the
        // window's optional grids are filled before the pictures are taken.
        Find(t, QString::fromStdString(passing[1][8]));
        auto* mine = Ctl<QTableView>(t, "sgTodayMine");
        const QPoint at = mine->visualRect(mine->model()->index(0, 0)).center();
        QTest::mouseClick(mine->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(mine->viewport(), Qt::LeftButton, {}, at);
        // The default size is read before the loop begins to resize the window.
        const QSize sizes[] = {t.size(), QSize(1280, 720)};
        for (const QSize& size : sizes)
            for (const bool isDark : {false, true}) {
                qApp->setPalette(isDark ? dark : light);
                t.resize(size);
                // Lets the new size and palette be laid out and painted before the picture is
                // taken.
                QTest::qWait(50);
                // The size and palette make the name, for example today-1280x720-dark.png, so a
                // later run replaces its own pictures.
                const QString tag = QString("%1x%2-%3")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(isDark ? "dark" : "light");
                t.grab().save(QDir(dir).filePath("today-" + tag + ".png"));
            }
        qApp->setPalette(light);
    }
};

// Creates a full GUI application, which the widgets and the mouse and key events here require.
QTEST_MAIN(TestTodayWindow)
#include "tst_today_window.moc"
