// abitron-cli today: each command's table on a small hand-made folder, the demo, the faults of
// the command line and of the data.
#include "support/cli_run.h"

#include <QTemporaryDir>

namespace {

// P has a quota group whose unfilled place passes to its general group; Вера has no consent;
// Глеб holds P:general as his second choice below Q:general, where Ева stands below him.
const QByteArray kGroups = "group,program,name,category,plan,exams,vacancies_to\n"
                           "P:general,P,Prog,general,2,Математика,\n"
                           "P:special,P,Prog,special,2,Математика,P:general\n"
                           "Q:general,Q,\"Q, other\",general,1,Математика,\n";
const QByteArray kApplicants = "code,name,consent,pp\n"
                               "a,Анна,1,0\n"
                               "b,Борис,1,0\n"
                               "c,Вера,0,0\n"
                               "d,Глеб,1,1\n"
                               "e,Ева,1,0\n";
// Totals are chosen so that each status appears once the lists are ranked. In P:general the order
// is c 260, a 250, d 240, b 150, and in Q:general d 200 stands above e 190 for the single place.
const QByteArray kApplications = "code,group,priority,bvi,total,scores\n"
                                 "a,P:general,1,0,250,80\n"
                                 "b,P:special,1,0,150,50\n"
                                 "b,P:general,2,0,150,50\n"
                                 "c,P:general,1,0,260,90\n"
                                 "d,Q:general,1,0,200,70\n"
                                 "d,P:general,2,0,240,60\n"
                                 "e,Q:general,1,0,190,70\n";

// Builds one data folder of the three tables and returns its path. The defaults let a caller vary
// one table and keep the rest, so a changed result can come only from that table. Give each folder
// its own name, because they all live in the same temporary directory.
QString Folder(const QTemporaryDir& dir, const QString& name, const QByteArray& applicants,
               const QByteArray& applications = kApplications, const QByteArray& groups = kGroups) {
    const QString path = dir.filePath(name);
    QDir().mkpath(path);
    WriteText(path + "/groups.csv", groups);
    WriteText(path + "/applicants.csv", applicants);
    WriteText(path + "/applications.csv", applications);
    return path;
}

} // namespace

// Each test runs the real tool and judges its exit code, standard output and standard error. Qt
// Test calls initTestCase first, then the other slots in the order of declaration, with a slot
// ending in _data supplying the rows of its namesake. The folders made at the start serve every
// later test as input, so no test may change them.
class TestCliToday final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void unknownNamesExit2_data();
    void unknownNamesExit2();
    void badCommandLines_data();
    void badCommandLines();
    void faultyFolderExits2();
    void demoWritesTheConvertedDay();
    void helpAndTheFirstArgument();

private:
    // Removed with everything in it when the test object is destroyed, so the paths below are
    // valid only during its lifetime.
    QTemporaryDir Dir_;
    // Paths of the prepared folders, which the rows of tables_data name by the words DAY, NEXT,
    // RAISED and QUOTED.
    QString Day_, Consented_, Raised_, Quoted_;
};

// Writes the base day and its variants. A variant is a copy of the constant table with one row
// replaced, and the constant itself stays as it was.
void TestCliToday::initTestCase() {
    QVERIFY(Dir_.isValid());
    Day_ = Folder(Dir_, "day", kApplicants);
    QByteArray consented = kApplicants;
    // QByteArray::replace changes nothing when the text is not found. If Вера's row in kApplicants
    // is edited, this text must follow it, or the "new" folder of the diff rows would equal the
    // old one.
    consented.replace("c,Вера,0,0", "c,Вера,1,0");
    Consented_ = Folder(Dir_, "consented", consented);
    QByteArray raised = kApplications;
    // 250 lifts Ева above Глеб's 200 in Q:general, which has one place, so he loses it and falls
    // back on his second choice.
    raised.replace("e,Q:general,1,0,190,70", "e,Q:general,1,0,250,70");
    Raised_ = Folder(Dir_, "raised", kApplicants, raised);
    // Texts that need quotes, several exams, empty scores, bvi and a tie at the edge.
    Quoted_ = Folder(Dir_, "quoted",
                     "code,name,consent,pp\n"
                     "\"x,1\",\"Анна \"\"А\"\"\",1,0\n"
                     "y,\"две\nстроки\",1,1\n"
                     "z,,1,0\n"
                     "w,Ъ,1,0\n",
                     "code,group,priority,bvi,total,scores\n"
                     "\"x,1\",R:general,1,0,190,90;100;0\n"
                     "y,R:general,1,1,0,\n"
                     "z,R:general,1,0,190,90;100;0\n"
                     "w,R:general,1,0,1000,100;100;100\n",
                     "group,program,name,category,plan,exams,vacancies_to\n"
                     "R:general,R,R,general,3,Математика;Физика;Русский язык,\n");
}

// Rows of arguments and the exact bytes expected on standard output. Most expectations follow from
// one calculation: P:special has 2 places and enrols only Борис, so its final plan is 1 and the
// spare place raises P:general from 2 to 3.
void TestCliToday::tables_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    const QString day = QStringLiteral("DAY"), next = QStringLiteral("NEXT");
    QTest::newRow("lists") << QStringList{"lists", "--data", day}
                           << QByteArray(
                                  "group,program,category,plan,position,code,name,priority,"
                                  "bvi,total,scores,pp,consent,status,tie\n"
                                  "P:general,P,general,3,1,c,Вера,1,0,260,90,0,0,no-consent,0\n"
                                  "P:general,P,general,3,2,a,Анна,1,0,250,80,0,1,in,0\n"
                                  "P:general,P,general,3,3,d,Глеб,2,0,240,60,1,1,higher,0\n"
                                  "P:general,P,general,3,4,b,Борис,2,0,150,50,0,1,higher,0\n"
                                  "P:special,P,special,1,1,b,Борис,1,0,150,50,0,1,in,0\n"
                                  "Q:general,Q,general,1,1,d,Глеб,1,0,200,70,1,1,in,0\n"
                                  "Q:general,Q,general,1,2,e,Ева,1,0,190,70,0,1,out,0\n");
    // Three places for four applicants. The one with bvi comes first despite a total of 0, and
    // 1000 stands above 190, which an ordering by text would reverse. The two at 190 have equal
    // scores, so both carry tie 1 although one is in and the other out. The comma, the doubled
    // quotes and the line break must come back quoted, and the empty name and scores stay empty.
    QTest::newRow("lists of texts to quote")
        << QStringList{"lists", "--data", "QUOTED"}
        << QByteArray("group,program,category,plan,position,code,name,priority,bvi,total,scores,"
                      "pp,consent,status,tie\n"
                      "R:general,R,general,3,1,y,\"две\nстроки\",1,1,0,,1,1,in,0\n"
                      "R:general,R,general,3,2,w,Ъ,1,0,1000,100;100;100,0,1,in,0\n"
                      "R:general,R,general,3,3,\"x,1\",\"Анна \"\"А\"\"\",1,0,190,90;100;0,0,1,in,"
                      "1\n"
                      "R:general,R,general,3,4,z,,1,0,190,90;100;0,0,1,out,1\n");
    // P:general has 3 final places and 1 enrolled, so 2 are vacant and the passing total and code
    // stay empty. The filled groups name their last enrolled applicant, such as b with 150 in
    // P:special.
    QTest::newRow("passing") << QStringList{"passing", "--data", day}
                             << QByteArray("group,program,category,plan,plan_final,count,vacant,"
                                           "passing_total,passing_code,ties\n"
                                           "P:general,P,general,2,3,1,2,,,0\n"
                                           "P:special,P,special,2,1,1,0,150,b,0\n"
                                           "Q:general,Q,general,1,1,1,0,200,d,0\n");
    // The all view counts Вера in spite of her missing consent, so P:general goes from 1 enrolled
    // to 2 and from 2 vacant places to 1. The other groups do not change.
    QTest::newRow("passing all") << QStringList{"passing", "--data", day, "--view", "all"}
                                 << QByteArray("group,program,category,plan,plan_final,count,"
                                               "vacant,passing_total,passing_code,ties\n"
                                               "P:general,P,general,2,3,2,1,,,0\n"
                                               "P:special,P,special,2,1,1,0,150,b,0\n"
                                               "Q:general,Q,general,1,1,1,0,200,d,0\n");
    QTest::newRow("enrol") << QStringList{"enrol", "--data", day}
                           << QByteArray("code,group,priority\n"
                                         "a,P:general,1\n"
                                         "b,P:special,1\n"
                                         "d,Q:general,1\n");
    // Вера is enrolled as though she had consented, while the folder still says 0. This row also
    // covers the --option=value spelling, and "explain as consent" below the two-argument one.
    QTest::newRow("enrol as consent")
        << QStringList{"enrol", "--data", day, "--as-consent=c"}
        << QByteArray("code,group,priority\na,P:general,1\nb,P:special,1\nc,P:general,1\n"
                      "d,Q:general,1\n");
    // Shared by the explain rows. Fields with nothing to say are left empty and not written as 0,
    // which is why the expected lines end in commas.
    const QByteArray explainHeader =
        "code,group,priority,status,position,effective_position,plan_final,count,edge_code,"
        "edge_total,margin,above_leaving,needed_total,fails_again_at\n";
    // One line for each application in order of priority. In P:general Глеб is third, but Вера
    // above him has no consent, so above_leaving is 1 and his effective position is 3 - 1 = 2. In
    // Q:general he is himself the edge, which makes the margin 0.
    QTest::newRow("explain") << QStringList{"explain", "--data", day, "--code", "d"}
                             << explainHeader + "d,Q:general,1,in,1,1,1,1,d,200,0,0,,\n"
                                                "d,P:general,2,higher,3,2,3,1,,,,1,,\n";
    // The edge is d with 200, so Ева's margin is 190 - 200 = -10, and the needed total is 201, one
    // more than the edge.
    QTest::newRow("explain out") << QStringList{"explain", "--data", day, "--code", "e"}
                                 << explainHeader + "e,Q:general,1,out,2,2,1,1,d,200,-10,0,201,\n";
    // A missing consent does not cost the place in the list: position and effective position are
    // both 1. The edge fields are empty because P:general still has vacancies.
    QTest::newRow("explain no consent")
        << QStringList{"explain", "--data", day, "--code", "c"}
        << explainHeader + "c,P:general,1,no-consent,1,1,3,1,,,,0,,\n";
    // Compared with the row before, the status turns to "in" and count rises from 1 to 2, while
    // the positions stay at 1.
    QTest::newRow("explain as consent")
        << QStringList{"explain", "--data", day, "--code", "c", "--as-consent", "c"}
        << explainHeader + "c,P:general,1,in,1,1,3,2,,,,0,,\n";
    // Lists those ranked above Глеб in P:general, without him. Вера is enrolled nowhere, so her
    // last two fields are empty, while Анна's name the group and priority that took her.
    QTest::newRow("above") << QStringList{"above", "--data",  day,        "--code",
                                          "d",     "--group", "P:general"}
                           << QByteArray("position,code,priority,status,enrolled_group,"
                                         "enrolled_priority\n"
                                         "1,c,1,no-consent,,\n"
                                         "2,a,1,in,P:general,1\n");
    // Вера's consent is the only difference between the two folders, so the only figure to move is
    // the count of P:general, from 1 to 2. Groups without a change are listed too.
    QTest::newRow("diff") << QStringList{"diff", "--old", day, "--new", next}
                          << QByteArray("group,plan_final_old,plan_final_new,count_old,count_new,"
                                        "passing_total_old,passing_total_new\n"
                                        "P:general,3,3,1,2,,\n"
                                        "P:special,1,1,1,1,150,150\n"
                                        "Q:general,1,1,1,1,200,200\n");
    // Вера keeps position 1 and only her status changes, so nobody came above her and the last
    // field is empty.
    QTest::newRow("diff code") << QStringList{"diff", "--old", day, "--new", next, "--code", "c"}
                               << QByteArray("group,position_old,position_new,status_old,"
                                             "status_new,came_above\n"
                                             "P:general,1,1,no-consent,in,\n");
    // In Q:general Ева's new total puts her above Глеб, who drops from 1 to 2 and out. In
    // P:general his position stays 3, but with no higher choice left to hold him he is now in.
    QTest::newRow("diff came above")
        << QStringList{"diff", "--old", day, "--new", "RAISED", "--code", "d"}
        << QByteArray("group,position_old,position_new,status_old,status_new,came_above\n"
                      "Q:general,1,2,in,out,e\n"
                      "P:general,3,3,higher,in,\n");
}

// Exchanges the folder words, runs the command and compares the whole output byte for byte, so
// column order, quoting and line ends are all part of the check.
void TestCliToday::tables() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    args.replaceInStrings(QRegularExpression("^DAY$"), Day_);
    args.replaceInStrings(QRegularExpression("^NEXT$"), Consented_);
    args.replaceInStrings(QRegularExpression("^RAISED$"), Raised_);
    args.replaceInStrings(QRegularExpression("^QUOTED$"), Quoted_);
    args.prepend("today");
    const TCliRun r = RunTool(args);
    // The exit code is checked first so that a failed run shows the tool's own message instead of
    // a mismatch of tables.
    QVERIFY2(r.Code == 0, r.Err.constData());
    // A successful table command must leave standard error empty, warnings included.
    QVERIFY(r.Err.isEmpty());
    QCOMPARE(r.Out, expected);
}

// Names that are well formed but absent from the data. DAY stands for the folder here as well,
// both in the arguments and in the message, because the message has to say where the name was
// looked for.
void TestCliToday::unknownNamesExit2_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("explain code") << QStringList{"explain", "--code", "zz"}
                                  << QByteArray("abitron-cli: no applicant with code zz in DAY\n");
    QTest::newRow("as-consent") << QStringList{"lists", "--as-consent", "zz"}
                                << QByteArray("abitron-cli: no applicant with code zz in DAY\n");
    // P exists as a program and has other groups, so this shows that the full group name must
    // match.
    QTest::newRow("above group") << QStringList{"above", "--code", "a", "--group", "P:target"}
                                 << QByteArray("abitron-cli: no group P:target in DAY\n");
    QTest::newRow("above code") << QStringList{"above", "--code", "zz", "--group", "P:general"}
                                << QByteArray("abitron-cli: no applicant with code zz in DAY\n");
    // diff reads two folders and its message names both. The same folder is given twice, so the
    // word DAY occurs twice in the message and both are replaced.
    QTest::newRow("diff code") << QStringList{"diff", "--old",  "DAY", "--new",
                                              "DAY",  "--code", "zz"}
                               << QByteArray("abitron-cli: no applicant with code zz in DAY nor "
                                             "in DAY\n");
}

// Expects exit status 2, nothing on standard output and exactly one message, with no usage text
// after it, unlike the faults of the command line below.
void TestCliToday::unknownNamesExit2() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    // Only the diff row brings its own folders. The others leave --data out, and it is added here
    // with the real path.
    if (!args.contains("--old"))
        args << "--data" << Day_;
    args.replaceInStrings(QRegularExpression("^DAY$"), Day_);
    message.replace("DAY", Day_.toUtf8());
    args.prepend("today");
    const TCliRun r = RunTool(args);
    QCOMPARE(r.Code, 2);
    QVERIFY(r.Out.isEmpty());
    QCOMPARE(r.Err, message);
}

// Faults found in the arguments alone. Rows may name folders such as x and y that are never
// created, because the argument fault has to be reported before any complaint about missing files.
void TestCliToday::badCommandLines_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("no command") << QStringList{} << QByteArray("today needs a command");
    QTest::newRow("unknown command")
        << QStringList{"konk"} << QByteArray("unknown today command konk");
    QTest::newRow("explain without code")
        << QStringList{"explain"} << QByteArray("today explain needs --code");
    QTest::newRow("above without group") << QStringList{"above", "--code", "a"}
                                         << QByteArray("today above needs --code and --group");
    QTest::newRow("diff without new")
        << QStringList{"diff", "--old", "x"} << QByteArray("today diff needs --old and --new");
    QTest::newRow("demo without out")
        << QStringList{"demo"} << QByteArray("today demo needs --out");
    QTest::newRow("view word") << QStringList{"lists", "--view", "some"}
                               << QByteArray("--view some: the view is consent or all");
    // Each option is valid alone and only the pair is refused, so the message explains the
    // conflict.
    QTest::newRow("as-consent in all")
        << QStringList{"lists", "--view", "all", "--as-consent", "a"}
        << QByteArray("--as-consent belongs to the consent view: in the all view everyone takes "
                      "part");
    // --code is a known option of explain, above and diff. It is refused because of the command it
    // is used with, which gives another message than an option unknown everywhere.
    QTest::newRow("option elsewhere") << QStringList{"lists", "--code", "a"}
                                      << QByteArray("--code does not belong to today lists");
    QTest::newRow("twice") << QStringList{"lists", "--data", "x", "--data", "y"}
                           << QByteArray("option --data given twice");
    QTest::newRow("no value") << QStringList{"explain", "--code"}
                              << QByteArray("option --code needs a value");
    QTest::newRow("positional") << QStringList{"lists", "konk"}
                                << QByteArray("unexpected argument konk");
    QTest::newRow("unknown option")
        << QStringList{"lists", "--regnom", "1"} << QByteArray("unknown option --regnom");
}

// The fault comes first, then an empty line and the usage of today. Only the beginning of the
// usage is compared, so its wording can change without touching this test.
void TestCliToday::badCommandLines() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, fault);
    args.prepend("today");
    const TCliRun r = RunTool(args);
    QCOMPARE(r.Code, 2);
    QVERIFY(r.Out.isEmpty());
    QVERIFY2(r.Err.startsWith("abitron-cli: " + fault + "\n\nUsage: abitron-cli today "),
             r.Err.constData());
}

// Two faults of the data itself: a repeated code inside a folder, and a folder that does not
// exist. Both end with status 2 and name the file concerned.
void TestCliToday::faultyFolderExits2() {
    const QString bad = Folder(Dir_, "bad", kApplicants + "a,Анна,1,0\n");
    const TCliRun r = RunTool({"today", "lists", "--data", bad});
    QCOMPARE(r.Code, 2);
    QVERIFY(r.Out.isEmpty());
    QCOMPARE(
        r.Err,
        ("abitron-cli: " + bad + "/applicants.csv:7: code \"a\" is already on line 2\n").toUtf8());
    // The folder "none" is never created. groups.csv is the first file reported, and the text
    // after "cannot open: " is left unchecked because it is the reason for the failure.
    const TCliRun none = RunTool({"today", "enrol", "--data", Dir_.filePath("none")});
    QCOMPARE(none.Code, 2);
    QVERIFY(none.Err.startsWith(
        ("abitron-cli: " + Dir_.filePath("none") + "/groups.csv: cannot open: ").toUtf8()));
}

// Checks the demo in three ways: a few rows of the written groups, the same result from the folder
// as from the built-in data, and the totals over all groups.
void TestCliToday::demoWritesTheConvertedDay() {
    const QString out = Dir_.filePath("demo");
    const TCliRun r = RunTool({"today", "demo", "--out", out});
    QCOMPARE(r.Code, 0);
    const TRows groups = ParseCsv(ReadText(out + "/groups.csv"));
    // The header counts as a row here, so this means 136 groups.
    QCOMPARE(groups.size(), size_t(137));
    QCOMPARE(groups[0], (std::vector<std::string>{"group", "program", "name", "category", "plan",
                                                  "exams", "vacancies_to"}));
    QCOMPARE(groups[2],
             (std::vector<std::string>{"140101:special", "140101", "Тепловые электрические станции",
                                       "special", "4", "Математика", "140101:general"}));
    // The folder it wrote is the demo every command reads without --data.
    const TCliRun fromFolder = RunTool({"today", "passing", "--data", out});
    // Without --data the command uses its built-in demo. Equal output shows that writing the
    // folder and reading it back loses nothing that matters to this table.
    const TCliRun builtIn = RunTool({"today", "passing"});
    QCOMPARE(fromFolder.Code, 0);
    QCOMPARE(fromFolder.Out, builtIn.Out);
    const TRows passing = ParseCsv(builtIn.Out);
    int64_t plans = 0, enrolled = 0;
    // Row 0 is the header. Columns 4 and 5 of the passing table are plan_final and count.
    for (size_t k = 1; k < passing.size(); ++k) {
        plans += ToInt(passing[k][4]);
        enrolled += ToInt(passing[k][5]);
    }
    // Places passed from a quota group to a general one are only moved, so they leave the sum as
    // it is. With 593 enrolled, 702 - 593 = 109 places stay free.
    QCOMPARE(plans, int64_t(702));
    QCOMPARE(enrolled, int64_t(593));
}

// Help and version win over the command they follow, and the general help points to the help of
// today.
void TestCliToday::helpAndTheFirstArgument() {
    const TCliRun help = RunTool({"today", "--help"});
    QCOMPARE(help.Code, 0);
    QVERIFY(help.Out.startsWith("Usage: abitron-cli today COMMAND"));
    QCOMPARE(RunTool({"today", "lists", "--help"}).Out, help.Out);
    QCOMPARE(RunTool({"today", "lists", "--version"}).Out, RunTool({"--version"}).Out);
    // Only the first argument hands over to today's rules.
    const TCliRun elsewhere = RunTool({"lists", "today"});
    // In second place "today" is just an argument of lists, so the fault is the one lists itself
    // reports and not one of the today messages.
    QCOMPARE(elsewhere.Code, 2);
    QVERIFY(elsewhere.Err.startsWith("abitron-cli: lists needs one MODE"));
    QVERIFY(RunTool({"--help"}).Out.contains("abitron-cli today --help"));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCliToday)
#include "tst_cli_today.moc"
