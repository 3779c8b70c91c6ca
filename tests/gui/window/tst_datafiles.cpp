// The menu "Файл" on data, driven through its items: a small dataset folder opened and run in
// every mode, bad folders changing nothing, the exports byte for byte what abitron-cli prints
// for the same folder, export then open giving the same lists, failed writes told honestly
// with nothing left behind, and the built-in day restored.
#include "support/cli_run.h"
#include "gui/panels/application/form_fixture.h"
#include "window_fixture.h"

#include "data/loader.h"
#include "data/model.h"
#include "dataset/exports.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/mnemonic.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/stringgrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kDoc = "032001 - Документоведение и документационное обеспечение управления";
constexpr int kDocList = 25; // 032001, plan 4
constexpr int kTesList = 0;  // 140101, plan 45
const char* const kFirst =
    "Ваше заявление принято к участию в конкурсе. Ваш регистрационный номер - E001";

// Six applicants: five originals and one copy on the four places of 032001; R005 and R001
// have 140101 as their second choice, R006 is admitted without exams. A comma and a quote in
// names, so that quoting is written and read alike.
const char* const kApplicants = "index,regnom,fio,orig,attbal,lgota\n"
                                "0,R001,Орлов А.Б.,1,450,0\n"
                                "1,R002,\"Петров, мл. П.П.\",1,400,0\n"
                                "2,R003,Сидорова С.С.,0,480,0\n"
                                "3,R004,\"О\"\"Нил Ш.Ш.\",1,390,0\n"
                                "4,R005,Кузнецов К.К.,1,500,0\n"
                                "5,R006,Фомин Ф.Ф.,1,300,3\n";
const char* const kApplications = "index,abit,prior,spec,sumbal,profbal\n"
                                  "0,0,1,25,250,80\n"
                                  "1,0,2,0,200,60\n"
                                  "2,1,1,25,240,70\n"
                                  "3,2,1,25,260,90\n"
                                  "4,3,1,25,230,75\n"
                                  "5,4,1,25,220,72\n"
                                  "6,4,2,0,150,50\n"
                                  "7,5,1,25,210,65\n";

const QStringList kRunFiles{"lists.csv", "reserve.csv", "stats.csv", "passing.csv"};
const QStringList kDataFiles{"applicants.csv", "applications.csv"};

QString CliMode(const QString& item) {
    if (item == "mPrikazOr")
        return "prikaz-or";
    if (item == "mPrikazKop")
        return "prikaz-kop";
    return "konk";
}

void WriteFolder(const QString& dir, const QByteArray& applicants, const QByteArray& applications) {
    QDir().mkpath(dir);
    if (!applicants.isNull())
        WriteText(dir + "/applicants.csv", applicants);
    if (!applications.isNull())
        WriteText(dir + "/applications.csv", applications);
}

// Every file of a folder with its bytes, hidden ones included.
QMap<QString, QByteArray> Contents(const QString& dir) {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        out[name] = ReadText(dir + "/" + name);
    return out;
}

// The regnoms of a grid's rows, from row 1.
QStringList RegNoms(const TStringGrid* g) {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r)
        if (g->RowHeight(r) >= 0 && !g->Cell(1, r).empty())
            out << Q(g->Cell(1, r));
    return out;
}

} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT
    TFormFixture Fx;
    QTemporaryDir Tmp;
    QString Answer; // what the folder dialog answers
    int Asked = 0;  // folder dialogs asked
    std::vector<std::string> Questions;
    bool Yes = true;

    TFormMain& F() { return *Fx.Form; }
    QString Dir(const char* name) const { return Tmp.path() + "/" + name; }
    void Menu(const char* item) { Ctl<QAction>(F(), item)->trigger(); }
    void Open(const QString& dir) {
        Answer = dir;
        Menu("mOpen");
    }
    void Export(const QString& dir) {
        Answer = dir;
        Menu("mExport");
    }
    void Run(const QString& item) {
        Fx.Messages.clear();
        Ctl<QAction>(F(), item.toLatin1().constData())->trigger();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs("Списки сформированы!")});
    }
    TStringGrid* Grid(int list) {
        return Ctl<TButtonPages>(F(), "PageKonk")->Page(list)->findChild<TStringGrid*>();
    }
    QString Stat(int row) { return Q(Ctl<TStringGrid>(F(), "sgStat")->Cell(1, row)); }
    QString Status() { return Q(Ctl<TStatusBar>(F(), "Status")->PanelText(1)); }
    void Register(bool withSpecialty) {
        FillNamesAndCounts(F());
        if (withSpecialty) {
            QVERIFY(Choose(Fx.Spec(1), Qs(kDoc)));
            for (QLineEdit* e : Fx.Exams())
                e->setText("70");
        }
        Fx.Messages.clear();
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ().size(), 1);
        QVERIFY2(Fx.Messages[0] != Cp("Проверьте корректность данных в выделенных полях!"),
                 "the registration was refused");
    }
    // Everything of the window that a failed open must leave as it was.
    struct TState {
        size_t A, B;
        uint16_t MyState;
        QString Status, Caption;
        QStringList Stats, Reserve, Lists;
        bool operator==(const TState&) const = default;
    };
    TState State() {
        TState s{MA.size(), MB.size(), F().MyState(), Status(), F().windowTitle(), {}, {}, {}};
        for (int r = 1; r <= 11; ++r)
            s.Stats << Stat(r);
        s.Reserve = RegNoms(Ctl<TStringGrid>(F(), "sgOB"));
        for (int k : {kTesList, kDocList})
            s.Lists << RegNoms(Grid(k)).join(' ');
        return s;
    }

private slots:
    void initTestCase() {
        QVERIFY(Tmp.isValid());
        WriteFolder(Dir("small"), kApplicants, kApplications);
    }
    void init() {
        Fx.Make();
        Asked = 0;
        Questions.clear();
        Yes = true;
        Fx.Dialogs->OnFolder = [this](const std::string&) {
            ++Asked;
            return Answer;
        };
        Fx.Dialogs->OnYesNo = [this](const std::string& q) {
            Questions.push_back(q);
            return Yes;
        };
    }
    void cleanup() {
        SetExportStreamHook({});
        Fx.Drop();
    }

    void menuItems() {
        QMenu* file = Ctl<QMenu>(F(), "mFile");
        const QList<QAction*> items = file->actions();
        // The items in order by their names, a separator as "-".
        QStringList names;
        for (const QAction* a : items)
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(names, (QStringList{"mOpen", "mRecentItem", "mEmbedded", "mExport", "mSaveTable",
                                     "mPrint", "-", "mExit"}));
        QCOMPARE(VisibleCaption(items[0]->text()), Qs("Открыть данные…"));
        QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(VisibleCaption(items[2]->text()), Qs("Встроенные данные"));
        QVERIFY(!items[2]->isEnabled()); // the built-in day is loaded
        QCOMPARE(VisibleCaption(items[3]->text()), Qs("Сохранить списки…"));
        QCOMPARE(items[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    }

    // A long folder name is shortened in the status bar, whose text stays whole on screen; the
    // caption carries the name in full.
    void longFolderName() {
        const QString name = QString(60, QChar(0x0416)); // "ЖЖЖ..."
        const QString dir = Dir("long") + "/" + name;
        WriteFolder(dir, kApplicants, kApplications);
        F().show();
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
        Open(dir);
        QVERIFY(F().windowTitle().endsWith(name));
        QLabel* panel = Ctl<TStatusBar>(F(), "Status")->Panel(1);
        QVERIFY(panel->text().contains(name.left(39) + QChar(0x2026) + Qs("»")));
        QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <=
                panel->contentsRect().width() - panel->indent());
        QCOMPARE(panel->toolTip(), QDir::toNativeSeparators(dir));
        if (const QByteArray grab = qgetenv("ABITRON_GRAB"); !grab.isEmpty())
            F().grab().save(QString::fromLocal8Bit(grab));
    }

    // A folder dialog cancelled does nothing at all.
    void dialogCancelled() {
        const TState before = State();
        Answer.clear();
        Menu("mOpen");
        Menu("mExport");
        QCOMPARE(Asked, 2);
        QVERIFY(Fx.Messages.empty());
        QVERIFY(State() == before);
    }

    void openSmallFolder_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("doc");     // 032001 in rank order
        QTest::addColumn<QString>("tes");     // 140101
        QTest::addColumn<QString>("reserve"); // the reserve list
        QTest::addColumn<QString>("passed");  // statistics rows 8 and 9
        QTest::newRow("Приказ о зачислении") << "mPrikazOr"
                                             << "R006 R001 R002 R004"
                                             << "R005"
                                             << "R003"
                                             << "5 0";
        QTest::newRow("по оригиналам и копиям") << "mPrikazKop"
                                                << "R006 R003 R001 R002"
                                                << "R005"
                                                << "R004"
                                                << "5 1";
        QTest::newRow("Все заявления") << "mKonk"
                                       << "R006 R003 R001 R002 R004 R005"
                                       << "R001 R005"
                                       << ""
                                       << "6 0";
    }
    void openSmallFolder() {
        QFETCH(QString, item);
        QFETCH(QString, doc);
        QFETCH(QString, tes);
        QFETCH(QString, reserve);
        QFETCH(QString, passed);
        Open(Dir("small"));
        QVERIFY(Fx.Messages.empty());
        QCOMPARE(MA.size(), size_t(6));
        QCOMPARE(MB.size(), size_t(8));
        // As after start-up: everyone in the reserve list, nobody placed, the plans built in.
        QCOMPARE(RegNoms(Ctl<TStringGrid>(F(), "sgOB")).join(' '),
                 QString("R001 R002 R003 R004 R005 R006"));
        QCOMPARE(Stat(1), QString("702"));
        QCOMPARE(Stat(2), QString("6"));
        QCOMPARE(Stat(5), QString("8"));
        QCOMPARE(Stat(8), QString("0"));
        QCOMPARE(Stat(9), QString("5"));
        QCOMPARE(Grid(kDocList)->RowCount(), 5); // header and four empty numbered rows
        QVERIFY(RegNoms(Grid(kDocList)).isEmpty());
        QCOMPARE(Status(), Qs("Данные из папки «small»: абитуриентов 6, заявлений 8. "
                              "Конкурсная ситуация не формировалась"));
        QVERIFY(F().windowTitle().endsWith(Qs(" — small")));
        QVERIFY(Ctl<QAction>(F(), "mEmbedded")->isEnabled());

        Run(item);
        QCOMPARE(RegNoms(Grid(kDocList)).join(' '), doc);
        QCOMPARE(RegNoms(Grid(kTesList)).join(' '), tes);
        QCOMPARE(RegNoms(Ctl<TStringGrid>(F(), "sgOB")).join(' '), reserve);
        QCOMPARE(Stat(8) + " " + Stat(9), passed);
        // The name with a comma and a quote came through the quoting.
        QVERIFY(Q(MA[3].FIO) == Qs("О\"Нил Ш.Ш.") && Q(MA[1].FIO) == Qs("Петров, мл. П.П."));
    }

    void badFolder_data() {
        QTest::addColumn<QByteArray>("applicants");
        QTest::addColumn<QByteArray>("applications");
        QTest::addColumn<QStringList>("said"); // parts of the message
        const QByteArray a(kApplicants), b(kApplications);
        QTest::newRow("no applicants.csv")
            << QByteArray() << b << QStringList{Qs("applicants.csv: в папке нет такого файла")};
        QTest::newRow("no applications.csv")
            << a << QByteArray() << QStringList{Qs("applications.csv: в папке нет такого файла")};
        QByteArray badPrior = b;
        badPrior.replace("3,2,1,25,260,90", "3,2,9,25,260,90");
        QTest::newRow("a bad line")
            << a << badPrior
            << QStringList{Qs("applications.csv:5: поле prior: значение 9 вне пределов 0..7")};
        QByteArray noAbit = b;
        noAbit.append("8,6,1,25,100,30\n");
        QTest::newRow("an application of nobody")
            << a << noAbit << QStringList{Qs("applications.csv:10: поле abit: абитуриента 6 нет")};
        QByteArray header = a;
        header.replace("index,regnom", "index,regnum");
        QTest::newRow("a wrong header")
            << header << b << QStringList{"applicants.csv:1:", Qs("заголовок должен быть")};
        // Twelve bad lines: five quoted, the rest counted.
        QByteArray many = a;
        for (int i = 6; i < 18; ++i)
            many.append(QByteArray::number(i) + ",R0" + QByteArray::number(i + 10) + ",X,2,0,0\n");
        QTest::newRow("many faults")
            << many << b
            << QStringList{Qs("applicants.csv:8: поле orig: значение 2 вне пределов 0..1"),
                           "applicants.csv:12:", "ещё ошибок: не меньше 6"};
    }
    void badFolder() {
        QFETCH(QByteArray, applicants);
        QFETCH(QByteArray, applications);
        QFETCH(QStringList, said);
        const QString dir = Dir(QTest::currentDataTag());
        WriteFolder(dir, applicants, applications);
        // A registered application and the lists of a run, to keep.
        Register(true);
        Run("mPrikazKop");
        const TState before = State();
        QVERIFY(before.Lists[1].contains("E001"));
        Fx.Messages.clear();
        Open(dir);
        QCOMPARE(Fx.Messages.size(), size_t(1));
        const QString m = Fx.MessagesQ()[0];
        QVERIFY2(m.startsWith(Qs("Данные из папки «") + QDir::toNativeSeparators(dir)),
                 qPrintable(m));
        for (const QString& part : said)
            QVERIFY2(m.contains(part), qPrintable(m));
        QVERIFY(m.endsWith(Qs("Данные в окне не изменены.")));
        // What a folder must hold, whatever was wrong with this one.
        QVERIFY2(m.contains(Qs("должна содержать два файла: applicants.csv (абитуриенты) и "
                               "applications.csv")),
                 qPrintable(m));
        QVERIFY(m.count('\n') <= 10); // five faults at most, then the count
        QVERIFY(State() == before);
        QCOMPARE(int(F().MyState()), 2);
        QVERIFY(!Ctl<QAction>(F(), "mEmbedded")->isEnabled());
        // The next registration changes the application, as before.
        Fx.Messages.clear();
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs("Изменения в заявлении приняты!")});
    }

    // A cancelled load changes nothing either.
    void openCancelled() {
        const TState before = State();
        int told = 0;
        Fx.Dialogs->OnProgress = [&](double) { return ++told < 2; };
        Open(Dir("small"));
        QVERIFY(told >= 2);
        QVERIFY(Fx.Messages.empty());
        QVERIFY(State() == before);
        QCOMPARE(MA.size(), size_t(1948));
    }

    // The user's registration is dropped with the old data, his form stays; registering again
    // puts him into the new data as a first registration.
    void registrationDroppedFormKept() {
        Register(true);
        QCOMPARE(MA.back().RegNom, std::string("E001"));
        Open(Dir("small"));
        QCOMPARE(int(F().MyState()), 1);
        QCOMPARE(MA.size(), size_t(6));
        QCOMPARE(Ctl<QLineEdit>(F(), "e101a")->text(), Qs("Иванов"));
        QCOMPARE(Fx.Spec(1)->currentText(), Qs(kDoc));
        Fx.Messages.clear();
        Ctl<QPushButton>(F(), "bAdd")->click();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kFirst)});
        QCOMPARE(MA.size(), size_t(7));
        QCOMPARE(MB.size(), size_t(9));
        QCOMPARE(MB.back().Spec, kDocList);
        // He competes on the four places: 210 of exams beats R004's 230? No: his 140 (two
        // exams of 70) is the lowest, so he stays in the reserve list and his row is red.
        Run("mPrikazOr");
        QVERIFY(!RegNoms(Grid(kDocList)).contains("E001"));
        QVERIFY(RegNoms(Ctl<TStringGrid>(F(), "sgOB")).contains("E001"));
        QCOMPARE(Fx.Spec(1)->palette().color(QPalette::Base), VclColor(clLightRed));
    }

    // Every exported file is what abitron-cli prints for the exported folder, byte for byte;
    // the dataset files also for the folder that was opened (or the embedded day).
    void exportSameAsCli_data() {
        QTest::addColumn<bool>("own");        // the small folder opened, else the built-in day
        QTest::addColumn<bool>("registered"); // the user registers before the run
        QTest::addColumn<QString>("item");
        for (bool own : {true, false})
            for (const char* item : {"mPrikazOr", "mPrikazKop", "mKonk"})
                QTest::addRow("%s %s", own ? "small" : "built-in", item) << own << true << item;
        QTest::newRow("built-in, no registration") << false << false << "mPrikazOr";
    }
    void exportSameAsCli() {
        QFETCH(bool, own);
        QFETCH(bool, registered);
        QFETCH(QString, item);
        if (own)
            Open(Dir("small"));
        if (registered)
            Register(true);
        Run(item);
        const QString out = Dir("export-") + QString::number(qHash(QTest::currentDataTag()));
        QDir().mkpath(out);
        Fx.Messages.clear();
        Export(out);
        QCOMPARE(Fx.MessagesQ().size(), 1);
        QVERIFY2(Fx.MessagesQ()[0].startsWith(Qs("Списки сохранены в папку «") +
                                              QDir::toNativeSeparators(out) + Qs("»")),
                 qPrintable(Fx.MessagesQ()[0]));
        QVERIFY(Fx.MessagesQ()[0].contains("applicants.csv, applications.csv, lists.csv, "
                                           "reserve.csv, stats.csv, passing.csv"));
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"applicants.csv", "applications.csv", "lists.csv", "passing.csv",
                              "reserve.csv", "stats.csv"}));
        const QStringList files{"--applicants", out + "/applicants.csv", "--applications",
                                out + "/applications.csv"};
        const QString mode = CliMode(item);
        const struct {
            const char* File;
            QStringList Args;
        } checks[] = {{"applicants.csv", QStringList{"dataset", "applicants"} + files},
                      {"applications.csv", QStringList{"dataset", "applications"} + files},
                      {"lists.csv", QStringList{"lists", mode} + files},
                      {"reserve.csv", QStringList{"reserve", mode} + files},
                      {"stats.csv", QStringList{"stats", mode} + files},
                      {"passing.csv", QStringList{"passing", mode} + files}};
        for (const auto& c : checks) {
            const TCliRun run = RunTool(c.Args);
            QCOMPARE(run.Code, 0);
            QVERIFY2(ReadText(out + "/" + c.File) == run.Out, c.File);
        }
        // The data went out as they were: the opened folder's files, with the user's
        // application added; without one, the embedded day as abitron-cli prints it.
        if (!registered) {
            QVERIFY(ReadText(out + "/applicants.csv") == RunTool({"dataset", "applicants"}).Out);
            QVERIFY(ReadText(out + "/applications.csv") ==
                    RunTool({"dataset", "applications"}).Out);
        }
        if (own) {
            QVERIFY(ReadText(out + "/applicants.csv").startsWith(kApplicants));
            QVERIFY(ReadText(out + "/applications.csv").startsWith(kApplications));
        }
        if (registered)
            QVERIFY(ReadText(out + "/applicants.csv").contains(",E001,"));
    }

    // Without a run on screen only the data go out; a registration after a run takes its
    // lists off the screen.
    void exportWithoutRun_data() {
        QTest::addColumn<bool>("runThenRegister");
        QTest::newRow("no run") << false;
        QTest::newRow("registered after the run") << true;
    }
    void exportWithoutRun() {
        QFETCH(bool, runThenRegister);
        if (runThenRegister) {
            Run("mKonk");
            Register(false);
        }
        const QString out = Dir(runThenRegister ? "data-only-2" : "data-only-1");
        QDir().mkpath(out);
        Fx.Messages.clear();
        Export(out);
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), kDataFiles);
        QCOMPARE(Fx.MessagesQ().size(), 1);
        QVERIFY(Fx.MessagesQ()[0].contains(Qs("сохранены только данные")));
    }

    // Export, open the export, run the same mode: the same lists.
    void exportThenOpen_data() {
        QTest::addColumn<QString>("item");
        for (const char* item : {"mPrikazOr", "mPrikazKop", "mKonk"})
            QTest::newRow(item) << item;
    }
    void exportThenOpen() {
        QFETCH(QString, item);
        Register(true);
        Run(item);
        const QString first = Dir("round-1-") + item, second = Dir("round-2-") + item;
        QDir().mkpath(first);
        QDir().mkpath(second);
        Export(first);
        const QStringList reserve = RegNoms(Ctl<TStringGrid>(F(), "sgOB"));
        const QStringList doc = RegNoms(Grid(kDocList));
        Open(first);
        QCOMPARE(MA.size(), size_t(1949));
        Run(item);
        QCOMPARE(RegNoms(Ctl<TStringGrid>(F(), "sgOB")), reserve);
        QCOMPARE(RegNoms(Grid(kDocList)), doc);
        Export(second);
        const auto a = Contents(first), b = Contents(second);
        QCOMPARE(a.keys(), b.keys());
        for (const QString& name : a.keys())
            QVERIFY2(a[name] == b[name], qPrintable(name));
    }

    // Files there are replaced only after one question; "Нет" leaves them.
    void replaceAsksOnce_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }
    void replaceAsksOnce() {
        QFETCH(bool, yes);
        const QString out = Dir(yes ? "replace-yes" : "replace-no");
        QDir().mkpath(out);
        WriteText(out + "/applicants.csv", "old\n");
        WriteText(out + "/lists.csv", "old\n");
        WriteText(out + "/notes.txt", "mine\n");
        Run("mPrikazOr");
        Yes = yes;
        Fx.Messages.clear();
        Export(out);
        QCOMPARE(Questions.size(), size_t(1));
        QVERIFY(Q(Questions[0]).contains("applicants.csv, lists.csv"));
        QCOMPARE(ReadText(out + "/notes.txt"), QByteArray("mine\n"));
        if (yes) {
            QCOMPARE(ReadText(out + "/lists.csv"), RunTool({"lists", "prikaz-or"}).Out);
            QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 7);
        } else {
            QVERIFY(Fx.Messages.empty());
            QCOMPARE(ReadText(out + "/applicants.csv"), QByteArray("old\n"));
            QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 3);
        }
    }

    // A write that fails is told with the path and the reason, never as done, and leaves the
    // folder as it was: no new file, no temporary one, the old files unchanged.
    void failedWrite_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("folder that refuses files") << "sys";
        QTest::newRow("a folder named lists.csv") << "folder-name";
        QTest::newRow("disk full on the third file") << "full";
        QTest::newRow("a new folder that cannot be made") << "missing";
    }
    void failedWrite() {
        QFETCH(QString, kind);
        QString out = Dir("fail-") + kind;
        QDir().mkpath(out);
        WriteText(out + "/applicants.csv", "old\n");
        QString blamed = out;
        int full = -1;
        if (kind == "read-only") {
            if (geteuid() == 0)
                QSKIP("root writes into a folder without write permission");
            QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner);
        } else if (kind == "sys") {
            out = blamed = "/sys";
        } else if (kind == "folder-name") {
            QDir().mkpath(out + "/lists.csv");
            blamed = out + "/lists.csv";
        } else if (kind == "full") {
            full = ::open("/dev/full", O_WRONLY);
            QVERIFY(full >= 0);
            SetExportStreamHook(
                [full](const std::string& name) { return name == "lists.csv" ? full : -1; });
            blamed = out + "/lists.csv";
        } else {
            out = blamed = "/sys/abitron-missing";
        }
        const auto before = Contents(out);
        Run("mKonk");
        Fx.Messages.clear();
        Export(out);
        if (full >= 0)
            ::close(full);
        QFile::setPermissions(Dir("fail-read-only"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(Fx.Messages.size(), size_t(1));
        const QString m = Fx.MessagesQ()[0];
        QVERIFY2(m.startsWith(Qs("Списки не сохранены.\n") + QDir::toNativeSeparators(blamed)),
                 qPrintable(m));
        QVERIFY2(m.endsWith(kind == "missing" ? Qs("Ничего не записано.")
                                              : Qs("Файлы в папке не изменены.")),
                 qPrintable(m));
        if (kind == "full")
            QVERIFY2(m.contains("No space left on device"), qPrintable(m));
        QVERIFY(Contents(out) == before);
    }

    // A folder typed in the dialog that is not there yet is made after one question; without
    // the user's yes nothing is made and nothing said.
    void exportMakesNewFolder_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void exportMakesNewFolder() {
        QFETCH(bool, yes);
        const QString out = Dir("new-") + QTest::currentDataTag() + "/deeper";
        QVERIFY(!QFileInfo::exists(out));
        Yes = yes;
        Fx.Messages.clear();
        Export(out);
        QCOMPARE(Questions.size(), size_t(1));
        QCOMPARE(Utf(Questions[0]),
                 Qs("Папки «") + QDir::toNativeSeparators(out) + Qs("» нет. Создать её?"));
        QCOMPARE(QFileInfo(out).isDir(), yes);
        if (yes) {
            QCOMPARE(Fx.MessagesQ().size(), 1);
            QVERIFY(Fx.MessagesQ()[0].startsWith(Qs("Списки сохранены в папку")));
            QCOMPARE(QDir(out).entryList(QDir::Files),
                     (QStringList{"applicants.csv", "applications.csv"}));
        } else {
            QVERIFY(Fx.Messages.empty());
        }
    }

    // A cancelled export leaves no file behind.
    void exportCancelled() {
        const QString out = Dir("cancelled");
        QDir().mkpath(out);
        Run("mPrikazOr");
        int told = 0;
        Fx.Dialogs->OnProgress = [&](double) { return ++told < 2; };
        Fx.Messages.clear();
        Export(out);
        QVERIFY(told >= 2);
        QVERIFY(Fx.Messages.empty());
        QVERIFY(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The walk-through of the README: save the built-in day, hand in applicant 2697's original
    // in the file as a spreadsheet program saves it (byte order mark, CR LF), open the folder,
    // run the admission order: he is on the list now.
    void editedDocumentShows() {
        const QString day = Dir("day");
        QDir().mkpath(day);
        Export(day);
        QByteArray a = ReadText(day + "/applicants.csv");
        const QByteArray before = QByteArray("338,2697,") + Qs("Дегтярев В.А.").toUtf8() + ",0,";
        QVERIFY(a.contains(before));
        a.replace(before, QByteArray("338,2697,") + Qs("Дегтярев В.А.").toUtf8() + ",1,");
        a.replace("\n", "\r\n");
        WriteText(day + "/applicants.csv", "\xEF\xBB\xBF" + a);
        Fx.Messages.clear();
        Open(day);
        QVERIFY2(Fx.Messages.empty(), Fx.Messages.empty() ? "" : Fx.Messages[0].c_str());
        Run("mPrikazOr");
        QCOMPARE(Q(Grid(kTesList)->Cell(1, 8)), QString("2697"));
        QCOMPARE(Stat(8), QString("594"));
    }

    // Back to the built-in day: its figures, the caption and the status as start-up's, the
    // item greyed out again.
    void builtInRestored() {
        const QString caption = F().windowTitle();
        const QStringList startStats = State().Stats;
        Open(Dir("small"));
        Run("mPrikazKop");
        QVERIFY(State().Stats != startStats);
        Menu("mEmbedded");
        QCOMPARE(MA.size(), size_t(1948));
        QCOMPARE(MB.size(), size_t(7285));
        QCOMPARE(MemoBCount(), size_t(7285));
        QCOMPARE(State().Stats, startStats);
        QCOMPARE(Ctl<TStringGrid>(F(), "sgOB")->RowCount(), 1949);
        QCOMPARE(F().windowTitle(), caption);
        QCOMPARE(Status(), Qs("Встроенные данные: абитуриентов 1948, заявлений 7285. "
                              "Конкурсная ситуация не формировалась"));
        QVERIFY(!Ctl<QAction>(F(), "mEmbedded")->isEnabled());
        // The day is the built-in one: its admission order as abitron-cli gives it.
        Run("mPrikazOr");
        QCOMPARE(Stat(8), QString("593"));
    }
};

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
