// abitron-cli's commands on the embedded dataset and on files, against the window's own
// routines (the literal engine, the statistics counters) run in this process.
#include "cli/args.h"
#include "support/cli_run.h"
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "konk/konk.h"
#include "konk/mode.h"
#include "konk/stats.h"
#include "text/cp1251.h"

#include <QTemporaryDir>

#include <cmath>
#include <set>

namespace {

// These are the names the command line takes. They also serve as data row names, and the tests
// branch on the same strings.
const QStringList kModes = {"prikaz-or", "prikaz-kop", "konk"};

// A run as the window's handler does it, with the literal passes; the mode by the CLI's name.
void WindowRun(const QString& mode) {
    // The command "lists" only carries the mode here: parsing a whole command line turns the name
    // into the value ApplyMode takes, by the same rules as in the tool.
    TArgs args;
    std::string fault;
    QVERIFY2(ParseArgs({"lists", mode.toStdString()}, args, fault), fault.c_str());
    // The run leaves its result in the globals that ExpectedLists and ExpectedReserve read.
    // Callers put the embedded MA and MB back first, so that no earlier run shows through.
    ApplyMode(args.Mode, false);
}

std::string N(int64_t v) {
    return std::to_string(v);
}

// The rows the window's lists show after the last run, as the lists command writes them.
TRows ExpectedLists() {
    TRows rows;
    for (size_t k = 0; k < MC.size(); ++k)
        for (uint32_t j = 0; j < MC[k].Count; ++j) {
            const TMB& b = MB[MC[k].Items[j]];
            const TMA& a = MA[b.Abit];
            // Positions are written from 1 while j counts from 0, so the last column tests j
            // against the plan: with a plan of 2, positions 1 and 2 give "1" and position 3 gives
            // "0".
            rows.push_back({N(k), cp::ToUtf8(MC[k].Code), N(j + 1), cp::ToUtf8(a.RegNom),
                            cp::ToUtf8(a.FIO), N(a.Orig), N(b.Prior), N(b.SumBal), N(b.ProfBal),
                            N(a.AttBal), N(a.Lgota), N(j < MC[k].Plan)});
        }
    return rows;
}

// The reserve list as the window writes it: one row per priority-1 application of an
// unplaced applicant, his applications joined by a scan of MB.
TRows ExpectedReserve() {
    // The kind picks the field: 1 the list code, 2 the priority, 3 SumBal, anything else ProfBal.
    // Each call walks MB in the same order, so the n-th entries of the four joined columns belong
    // to the same application.
    auto join = [](int32_t abit, int kind) {
        std::string s;
        for (const TMB& b : MB) {
            if (b.Abit != abit)
                continue;
            if (!s.empty())
                s += '/';
            s += kind == 1   ? cp::ToUtf8(MC[b.Spec].Code)
                 : kind == 2 ? N(b.Prior)
                 : kind == 3 ? N(b.SumBal)
                             : N(b.ProfBal);
        }
        return s;
    };
    TRows rows;
    for (const TMB& b : MB) {
        const TMA& a = MA[b.Abit];
        // A negative Place means unplaced. Skipping priorities above 1 keeps an applicant with
        // three applications down to one row. One with no application gets no row from this loop;
        // applicantWithoutApplications covers that case.
        if (a.Place >= 0 || b.Prior > 1)
            continue;
        // The row number is taken before the row is added, hence the + 1 to count from 1.
        rows.push_back({N(rows.size() + 1), cp::ToUtf8(a.RegNom), cp::ToUtf8(a.FIO), N(a.Orig),
                        join(b.Abit, 1), join(b.Abit, 2), join(b.Abit, 3), join(b.Abit, 4),
                        N(a.AttBal), N(a.Lgota)});
    }
    return rows;
}

TRows Body(const TCliRun& r) {
    // Drops the header row. Output without any rows comes back empty, since erasing from an empty
    // vector is not allowed.
    TRows rows = ParseCsv(r.Out);
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

} // namespace

// Two sides are compared: the tool's output, and the window's routines working on MA, MB and MC in
// this process. A slot whose name ends in _data supplies the rows for the slot named without it,
// so the two must be renamed together. Tests that call WindowRun first restore MA and MB from the
// copies kept here.
class TestCliCommands final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void help();
    void shapes_data();
    void shapes();
    void statsAsTheWindowCounts_data();
    void statsAsTheWindowCounts();
    void listsAsTheWindowRun_data();
    void listsAsTheWindowRun();
    void passingAgreesWithLists_data();
    void passingAgreesWithLists();
    void reserveAsTheWindowList_data();
    void reserveAsTheWindowList();
    void quotedNames();
    void exportImportGivesIdenticalOutput();
    void applicantWithoutApplications();
    void synthScaleOneIsTheEmbeddedDataset();
    void synthScaleTwo();
    void synthCannotCreateDirectory();
    void synthFailedWriteLeavesNoFile_data();
    void synthFailedWriteLeavesNoFile();
    void lostOutput_data();
    void lostOutput();

private:
    // Declared outside the slots section, because Qt Test would otherwise run it as a test of its
    // own.
    void modeColumn();
    std::vector<TMA> embeddedA_;
    std::vector<TMB> embeddedB_;
};

void TestCliCommands::initTestCase() {
    ConfTree = &Catalogue();
    CreateLists();
    LoadData();
    // Copied right after loading, before a run can change the tables; the tests assign these
    // copies back before each WindowRun.
    embeddedA_ = MA;
    embeddedB_ = MB;
    // The counts in shapes_data and in the statistics test rest on this size. If the check fails,
    // Qt Test runs none of the tests.
    QCOMPARE(MA.size(), size_t(1948));
}

// Shared by the _data slots that need nothing but the mode: one row per mode, so their tests run
// three times.
void TestCliCommands::modeColumn() {
    QTest::addColumn<QString>("mode");
    for (const QString& m : kModes)
        QTest::newRow(m.toUtf8()) << m;
}

void TestCliCommands::help() {
    // The second form names a command without its mode and still succeeds, so the request for help
    // comes before the check for missing arguments.
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"lists", "--help"}}) {
        const TCliRun r = RunTool(args);
        QCOMPARE(r.Code, 0);
        QVERIFY(r.Out.startsWith("Usage: abitron-cli"));
        QVERIFY(r.Out.contains("synth --scale N --out DIR"));
        // Help that was asked for is ordinary output and leaves the error stream empty.
        QVERIFY(r.Err.isEmpty());
    }
}

void TestCliCommands::shapes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("rows"); // -1: any number
    const QByteArray lists =
        "list,code,position,regnom,fio,orig,prior,sumbal,profbal,attbal,lgota,within_plan";
    const QByteArray reserve = "row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota";
    const QByteArray passing = "list,code,plan,count,vacant,passing_sumbal,passing_profbal";
    for (const QString& m : kModes) {
        // In "konk" each of the 7285 applications stands in a list, so the count is known; in the
        // other modes it depends on the placing and is left open with -1.
        QTest::addRow("lists %s", qPrintable(m))
            << QStringList{"lists", m} << lists << (m == "konk" ? 7285 : -1);
        QTest::addRow("reserve %s", qPrintable(m)) << QStringList{"reserve", m} << reserve << -1;
        // Ten counters and the ratio make 11 rows in every mode; "passing" below has one row per
        // list, 46 in all.
        QTest::addRow("stats %s", qPrintable(m))
            << QStringList{"stats", m} << QByteArray("row,parameter,value") << 11;
        QTest::addRow("passing %s", qPrintable(m)) << QStringList{"passing", m} << passing << 46;
    }
    QTest::newRow("applicants") << QStringList{"dataset", "applicants"}
                                << QByteArray("index,regnom,fio,orig,attbal,lgota") << 1948;
    QTest::newRow("applications") << QStringList{"dataset", "applications"}
                                  << QByteArray("index,abit,prior,spec,sumbal,profbal") << 7285;
    QTest::newRow("applicants raw")
        << QStringList{"dataset", "applicants", "--raw"} << QByteArray("line,hex") << 1948;
    // The option stands before the table name here and after it in the row above: both orders are
    // accepted.
    QTest::newRow("applications raw")
        << QStringList{"dataset", "--raw", "applications"} << QByteArray("line,hex") << 7285;
}

void TestCliCommands::shapes() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, header);
    QFETCH(int, rows);
    const TCliRun r = RunTool(args);
    QCOMPARE(r.Code, 0);
    QVERIFY(r.Err.isEmpty());
    QVERIFY(r.Out.startsWith(header + "\n"));
    QVERIFY(r.Out.endsWith("\n"));
    QVERIFY(!r.Out.contains('\r'));
    const TRows all = ParseCsv(r.Out);
    // One column more than there are commas: "row,parameter,value" has two commas and three
    // columns. The header line itself goes through the same check.
    const size_t columns = header.count(',') + 1;
    for (const auto& row : all)
        QCOMPARE(row.size(), columns);
    // The parsed rows include the header, hence the - 1.
    if (rows >= 0)
        QCOMPARE(all.size() - 1, size_t(rows));
    // Numbers without leading zeros: the first column counts from 0 or 1.
    if (all.size() > 1)
        QVERIFY(all[1][0] == "0" || all[1][0] == "1");
}

void TestCliCommands::statsAsTheWindowCounts_data() {
    modeColumn();
}

void TestCliCommands::statsAsTheWindowCounts() {
    QFETCH(QString, mode);
    const TCliRun r = RunTool({"stats", mode});
    QCOMPARE(r.Code, 0);
    const TRows rows = Body(r);
    QCOMPARE(rows.size(), size_t(11));
    // Indexed by the figure's number from 1, like f.Count further down, while the rows count from
    // 0: figure 3 is in rows[2].
    std::vector<int64_t> v(12, 0);
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(rows[k - 1][0], N(k));
        QCOMPARE(rows[k - 1][1], cp::ToUtf8(StatLabel(k)));
        v[k] = ToInt(rows[k - 1][2]);
    }
    // The ratio has decimals, so it stays out of the integer loop and is checked by itself below.
    QCOMPARE(rows[10][1], std::string("Конкурс по ПАЛВИС, чел./место"));

    QCOMPARE(v[1], int64_t(702));
    QCOMPARE(v[2], int64_t(1948));
    QCOMPARE(v[5], int64_t(7285));
    // Figures 3 and 4 split the applicants into originals and copies; 6 and 7 split the
    // applications in the same way, without a remainder.
    QCOMPARE(v[3] + v[4], v[2]);
    QCOMPARE(v[6] + v[7], v[5]);
    // What figures 8 and 9 add up to depends on the mode: only the holders of originals in
    // "prikaz-or", all applicants in "prikaz-kop".
    if (mode == "prikaz-or")
        QCOMPARE(v[8] + v[9], v[3]);
    else if (mode == "prikaz-kop")
        QCOMPARE(v[8] + v[9], v[2]);
    else {
        // A set, because an applicant with several applications counts once.
        std::set<int32_t> withApps;
        for (const TMB& b : embeddedB_)
            withApps.insert(b.Abit);
        QCOMPARE(v[8], int64_t(withApps.size()));
        QCOMPARE(v[9], v[2] - v[8]);
    }
    QVERIFY(v[8] > 0);
    // Figure 10 is the number of vacant places. Staying below 702 means that at least one place
    // was filled.
    QVERIFY(v[10] >= 0 && v[10] < 702);

    // The ratio: "." as separator, at most two decimals, applicants per place.
    const QString ratio = QString::fromStdString(rows[10][2]);
    QVERIFY2(QRegularExpression("^[0-9]+(\\.[0-9]{1,2})?$").match(ratio).hasMatch(),
             qPrintable(ratio));
    // Two decimals can be off by at most 0.005. For all 1948 applicants, 1948 / 702 is 2.7749,
    // printed as 2.77, a difference of 0.0049.
    QVERIFY(std::fabs(ratio.toDouble() - double(v[8] + v[9]) / 702) <= 0.005);

    // The same figures as the window's statistics after the same run.
    MA = embeddedA_;
    MB = embeddedB_;
    WindowRun(mode);
    const TStatFigures f = ComputeStat();
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(v[k], f.Count[k]);
    // QCOMPARE allows doubles only a tiny relative difference, so the window's ratio must carry
    // the same rounding as the printed text.
    QCOMPARE(ratio.toDouble(), f.Ratio);
}

void TestCliCommands::listsAsTheWindowRun_data() {
    modeColumn();
}

void TestCliCommands::listsAsTheWindowRun() {
    QFETCH(QString, mode);
    const TCliRun r = RunTool({"lists", mode});
    QCOMPARE(r.Code, 0);
    const TRows got = Body(r);
    MA = embeddedA_;
    MB = embeddedB_;
    WindowRun(mode);
    const TRows expected = ExpectedLists();
    // Compared before the loop, as a mismatch ends the test here and keeps the index within both
    // tables.
    QCOMPARE(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        QCOMPARE(got[i], expected[i]);

    // Counts against the plans, and who may stand in the lists.
    std::vector<int64_t> count(MC.size(), 0);
    std::set<std::string> placed;
    for (const auto& row : got) {
        const int64_t k = ToInt(row[0]);
        QCOMPARE(ToInt(row[2]), ++count[k]); // positions 1, 2, ... per list
        // Both sides are the text "1" or "0": with a plan of 10, position 10 is within it and
        // position 11 is not.
        QCOMPARE(row[11], N(ToInt(row[2]) <= MC[k].Plan));
        // In "konk" an applicant stands in the list of each of his applications, so one place per
        // person holds only for the other two modes. A second insert of the same key returns false
        // and fails the check.
        if (mode != "konk")
            QVERIFY(placed.insert(row[3] + row[4]).second); // one place per applicant
        if (mode == "prikaz-or")
            QCOMPARE(row[5], std::string("1"));
    }
    // In "konk" the lists run past their plans, with 7285 entries for 702 places, so the limit is
    // not checked there.
    for (size_t k = 0; k < MC.size(); ++k)
        if (mode != "konk")
            QVERIFY(count[k] <= MC[k].Plan);
}

void TestCliCommands::passingAgreesWithLists_data() {
    modeColumn();
}

// Rebuilds the passing table from the output of "lists", so the two commands check each other.
// From this process only the codes and plans in MC are used.
void TestCliCommands::passingAgreesWithLists() {
    QFETCH(QString, mode);
    const TRows lists = Body(RunTool({"lists", mode}));
    const TCliRun r = RunTool({"passing", mode});
    QCOMPARE(r.Code, 0);
    const TRows passing = Body(r);
    QCOMPARE(passing.size(), MC.size());
    int64_t vacant = 0;
    for (size_t k = 0; k < passing.size(); ++k) {
        const auto& p = passing[k];
        QCOMPARE(p[0], N(k));
        QCOMPARE(p[1], cp::ToUtf8(MC[k].Code));
        QCOMPARE(p[2], N(MC[k].Plan));
        // Pointers into the parsed rows avoid copying them; they stay valid because lists does not
        // change afterwards.
        std::vector<const std::vector<std::string>*> entries;
        for (const auto& row : lists)
            if (row[0] == p[0])
                entries.push_back(&row);
        QCOMPARE(p[3], N(entries.size()));
        const int64_t plan = MC[k].Plan, n = entries.size();
        // An overfull list has no vacant places rather than a negative number: a plan of 10 gives
        // 3 with 7 entries and 0 with 12.
        QCOMPARE(p[4], N(std::max<int64_t>(0, plan - n)));
        vacant += ToInt(p[4]);
        // An empty list has no last entry, so its passing scores are empty fields, not zeros. The
        // branch also keeps the index below from becoming -1.
        if (n == 0) {
            QCOMPARE(p[5], std::string());
            QCOMPARE(p[6], std::string());
        } else {
            // The passing scores are those of the last entry within the plan. With a plan of 10,
            // 12 entries give index 9 and 7 entries give index 6. The plan must be at least 1 for
            // the index to be valid.
            const auto& last = *entries[std::min(plan, n) - 1];
            QCOMPARE(last[11], std::string("1"));
            QCOMPARE(p[5], last[7]);
            QCOMPARE(p[6], last[8]);
        }
    }
    const TRows stats = Body(RunTool({"stats", mode}));
    // The vacancies summed over the lists must equal figure 10 of the statistics, which is row
    // index 9.
    QCOMPARE(N(vacant), stats[9][2]);
}

void TestCliCommands::reserveAsTheWindowList_data() {
    modeColumn();
}

void TestCliCommands::reserveAsTheWindowList() {
    QFETCH(QString, mode);
    const TCliRun r = RunTool({"reserve", mode});
    QCOMPARE(r.Code, 0);
    const TRows got = Body(r);
    MA = embeddedA_;
    MB = embeddedB_;
    WindowRun(mode);
    const TRows expected = ExpectedReserve();
    QCOMPARE(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        QCOMPARE(got[i], expected[i]);
    // One row per unplaced applicant; copies too after "prikaz-or".
    int64_t unplaced = 0;
    for (const TMA& a : MA)
        unplaced += a.Place < 0;
    // Matching rows alone would not show a person left out on both sides; this count is taken from
    // the applicants themselves.
    QCOMPARE(int64_t(got.size()), unplaced);
    if (mode != "konk") {
        QVERIFY(!got.empty());
        // At least one row must hold several applications, or the joining with "/" would never be
        // put to the test.
        bool joined = false;
        for (const auto& row : got)
            joined = joined || row[4].find('/') != std::string::npos;
        QVERIFY(joined);
    }
}

void TestCliCommands::quotedNames() {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.csv"), b = dir.filePath("b.csv");
    // A name with a comma and quotes has to be quoted in CSV, with each inner quote doubled; the
    // plain name in the next line must come out without quotes.
    WriteText(a, "index,regnom,fio,orig,attbal,lgota\n"
                 "0,1001,\"Иванов, \"\"Ваня\"\" И.\",1,425,0\n"
                 "1,А002,Петров П.П.,1,380,2\n");
    // Both apply to list 0 with priority 1, and the second applicant has 120 points against 250.
    // Neither score nor file order would put him first, only his benefit kind.
    WriteText(b, "index,abit,prior,spec,sumbal,profbal\n"
                 "0,0,1,0,250,80\n1,1,1,0,120,40\n");
    const QStringList files{"--applicants", a, "--applications", b};
    const TCliRun exported = RunTool(QStringList{"dataset", "applicants"} + files);
    QCOMPARE(exported.Code, 0);
    QVERIFY(exported.Out.contains("\n0,1001,\"Иванов, \"\"Ваня\"\" И.\",1,425,0\n"));
    QVERIFY(exported.Out.contains("\n1,А002,Петров П.П.,1,380,2\n"));
    const TCliRun lists = RunTool(QStringList{"lists", "prikaz-or"} + files);
    QCOMPARE(lists.Code, 0);
    // Benefit kind 2 ranks above any score.
    QCOMPARE(lists.Out, QByteArray("list,code,position,regnom,fio,orig,prior,sumbal,profbal,"
                                   "attbal,lgota,within_plan\n"
                                   "0,140101,1,А002,Петров П.П.,1,1,120,40,380,2,1\n"
                                   "0,140101,2,1001,\"Иванов, \"\"Ваня\"\" И.\",1,1,250,80,425,"
                                   "0,1\n"));
}

void TestCliCommands::exportImportGivesIdenticalOutput() {
    QTemporaryDir dir;
    const QString a = dir.filePath("applicants.csv"), b = dir.filePath("applications.csv");
    const TCliRun ea = RunTool({"dataset", "applicants"});
    const TCliRun eb = RunTool({"dataset", "applications"});
    QCOMPARE(ea.Code, 0);
    QCOMPARE(eb.Code, 0);
    WriteText(a, ea.Out);
    WriteText(b, eb.Out);
    const QStringList files{"--applicants", a, "--applications", b};
    // Reading an exported file and exporting it again must give the same bytes, quoting and number
    // format included.
    QCOMPARE(RunTool(QStringList{"dataset", "applicants"} + files).Out, ea.Out);
    QCOMPARE(RunTool(QStringList{"dataset", "applications"} + files).Out, eb.Out);
    for (const char* cmd : {"lists", "reserve", "stats", "passing"})
        for (const QString& m : kModes) {
            const TCliRun embedded = RunTool({cmd, m});
            const TCliRun fromFiles = RunTool(QStringList{cmd, m} + files);
            QCOMPARE(fromFiles.Code, 0);
            QVERIFY(fromFiles.Err.isEmpty());
            // Two empty outputs would also compare equal, so the embedded one must have content.
            QVERIFY(!embedded.Out.isEmpty());
            QCOMPARE(fromFiles.Out, embedded.Out);
        }

    // Edited: the first applicant hands in his original instead of a copy, or the reverse;
    // the run on the edited files differs only by that.
    QByteArray edited = ea.Out;
    // The first data line is the one that starts with index 0 after a line break; the + 1 steps
    // over that break.
    const int at = edited.indexOf("\n0,") + 1;
    const int lineEnd = edited.indexOf('\n', at);
    QByteArray line = edited.mid(at, lineEnd - at);
    QList<QByteArray> f = line.split(',');
    // The original flag is counted from the end, third from last before attbal and lgota, because
    // commas inside a quoted name would shift it when counted from the start. In a plain line of
    // six fields this is index 3. Joining with commas restores such a name unchanged.
    f[f.size() - 3] = f[f.size() - 3] == "1" ? "0" : "1";
    edited.replace(at, lineEnd - at, f.join(','));
    WriteText(a, edited);
    const TRows before = Body(RunTool({"stats", "prikaz-or"}));
    const TRows after = Body(RunTool(QStringList{"stats", "prikaz-or"} + files));
    // The field already holds the new value here, so "1" means an original was gained: one more in
    // figure 3 and one fewer in figure 4.
    const int64_t delta = f[f.size() - 3] == "1" ? 1 : -1;
    QCOMPARE(ToInt(after[2][2]), ToInt(before[2][2]) + delta); // originals
    QCOMPARE(ToInt(after[3][2]), ToInt(before[3][2]) - delta); // copies
}

void TestCliCommands::applicantWithoutApplications() {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.csv"), b = dir.filePath("b.csv");
    WriteText(a, "index,regnom,fio,orig,attbal,lgota\n"
                 "0,1001,Первый П.П.,1,425,0\n"
                 "1,1002,Второй В.В.,1,380,0\n"
                 "2,1003,Третий Т.Т.,0,400,1\n");
    // Applicant 0 has two applications, applicant 2 has one, and applicant 1 does not appear at
    // all.
    WriteText(b, "index,abit,prior,spec,sumbal,profbal\n"
                 "0,0,1,0,250,80\n1,0,2,3,240,70\n2,2,1,1,200,60\n");
    const QStringList files{"--applicants", a, "--applications", b};
    // The rows do not follow the applicants' numbers: applicant 2 comes first, and applicant 1
    // follows in row 2 with his four joined fields empty.
    const TCliRun r = RunTool(QStringList{"reserve", "prikaz-or"} + files);
    QCOMPARE(r.Code, 0);
    // Applicant 0 is placed; 2 holds a copy; 1 has no application and still gets his row.
    QCOMPARE(r.Out, "row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota\n"
                    "1,1003,Третий Т.Т.,0," +
                        QByteArray::fromStdString(cp::ToUtf8(MC[1].Code)) +
                        ",1,200,60,400,1\n"
                        "2,1002,Второй В.В.,1,,,,,380,0\n");
    // Whether an original was handed in does not matter in this mode: applicant 2 holds a copy and
    // still counts, which makes 2 with an application and 1 without.
    const TRows stats = Body(RunTool(QStringList{"stats", "konk"} + files));
    QCOMPARE(stats[7][2], std::string("2")); // passed: those with an application
    QCOMPARE(stats[8][2], std::string("1"));
}

void TestCliCommands::synthScaleOneIsTheEmbeddedDataset() {
    QTemporaryDir dir;
    // Neither level of this path exists yet, so the command has to create both.
    const QString out = dir.filePath("new/sub");
    const TCliRun r = RunTool({"synth", "--scale", "1", "--out", out});
    QCOMPARE(r.Code, 0);
    QVERIFY(r.Out.isEmpty());
    QCOMPARE(ReadText(out + "/applicants.csv"), RunTool({"dataset", "applicants"}).Out);
    QCOMPARE(ReadText(out + "/applications.csv"), RunTool({"dataset", "applications"}).Out);
}

void TestCliCommands::synthScaleTwo() {
    QTemporaryDir dir;
    // This run joins the scale to its option with "=", the other runs pass it as a separate
    // argument; both forms must work.
    const TCliRun r = RunTool({"synth", "--scale=2", "--seed", "5", "--out", dir.path()});
    QCOMPARE(r.Code, 0);
    const QStringList files{"--applicants", dir.filePath("applicants.csv"), "--applications",
                            dir.filePath("applications.csv")};
    const TRows stats = Body(RunTool(QStringList{"stats", "prikaz-kop"} + files));
    QCOMPARE(stats.size(), size_t(11));
    // Scaling multiplies the applicants, 2 * 1948 = 3896, but leaves the number of places at 702.
    QCOMPARE(stats[0][2], std::string("702"));
    QCOMPARE(stats[1][2], std::string("3896"));
    // The number of applications is only roughly doubled, so it is checked to within a tenth of
    // 14570: above 13113 and below 16027.
    const int64_t apps = ToInt(stats[4][2]);
    QVERIFY(apps > 2 * 7285 * 9 / 10 && apps < 2 * 7285 * 11 / 10);
    // Another seed, another dataset of the same size.
    QTemporaryDir other;
    QCOMPARE(RunTool({"synth", "--scale", "2", "--seed", "6", "--out", other.path()}).Code, 0);
    QVERIFY(ReadText(other.filePath("applicants.csv")) != ReadText(dir.filePath("applicants.csv")));
}

void TestCliCommands::synthCannotCreateDirectory() {
    QTemporaryDir dir;
    const QString file = dir.filePath("plain");
    // An ordinary file already stands at the output path, so no directory can be made there; the
    // message must name that path.
    WriteText(file, "x");
    const TCliRun r = RunTool({"synth", "--scale", "1", "--out", file});
    QCOMPARE(r.Code, 1);
    QVERIFY(r.Err.contains(file.toUtf8()));
    QVERIFY(r.Out.isEmpty());
}

void TestCliCommands::synthFailedWriteLeavesNoFile_data() {
    QTest::addColumn<int>("blocks"); // file size limit in 512-byte blocks
    // At scale 1 the applicants take about 83 kB, the applications about 150 kB.
    QTest::newRow("applicants cut") << 100;
    // 250 blocks are 128000 bytes, enough for the applicants but not for the applications, so the
    // second file is the one that fails. The 100 blocks above, 51200 bytes, already stop the
    // first.
    QTest::newRow("applications cut") << 250;
}

// A write that fails part way (here the file size limit, as a full disk would) leaves neither
// a cut file nor a temporary one, and the files of an earlier run stay as they were.
void TestCliCommands::synthFailedWriteLeavesNoFile() {
    QFETCH(int, blocks);
    QTemporaryDir dir;
    WriteText(dir.filePath("applicants.csv"), "old a\n");
    WriteText(dir.filePath("applications.csv"), "old b\n");
    QProcess p;
    // Going over the limit normally kills a process with SIGXFSZ. Ignoring the signal, which
    // carries over through exec, makes the write return an error instead. With exec the tool
    // replaces the shell, so the exit code is its own. The tool's path and the directory arrive as
    // $0 and $1 and need no quoting inside the script.
    p.start("/bin/sh",
            {"-c",
             QString("trap '' XFSZ; ulimit -f %1 && exec \"$0\" synth --scale 1 --out \"$1\"")
                 .arg(blocks),
             QStringLiteral(ABITRON_CLI_PATH), dir.path()});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(p.exitCode() == 1, err.constData());
    QVERIFY2(err.contains("cannot write"), err.constData());
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"applicants.csv", "applications.csv"}));
    // This also holds when only the applications fail: the applicants, though they fit within the
    // limit, must not replace the old file on their own.
    QCOMPARE(ReadText(dir.filePath("applicants.csv")), QByteArray("old a\n"));
    QCOMPARE(ReadText(dir.filePath("applications.csv")), QByteArray("old b\n"));
    // Without the limit the same run replaces both.
    QCOMPARE(RunTool({"synth", "--scale", "1", "--out", dir.path()}).Code, 0);
    QCOMPARE(ReadText(dir.filePath("applicants.csv")), RunTool({"dataset", "applicants"}).Out);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestCliCommands::lostOutput_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("redirect");
    // Four commands with two redirections give eight rows. Writing to /dev/full fails with "no
    // space left", while ">&-" starts the tool with its standard output closed.
    for (const char* args : {"--help", "stats konk", "lists konk", "dataset applicants --raw"})
        for (const char* redirect : {">/dev/full", ">&-"})
            QTest::addRow("%s %s", args, redirect) << args << redirect;
}

// Output that cannot be written is said so, with exit status 1, whatever the command.
void TestCliCommands::lostOutput() {
    QFETCH(QString, args);
    QFETCH(QString, redirect);
    QProcess p;
    // The arguments go into the script unquoted on purpose: the shell splits "stats konk" into two
    // words and applies the redirection.
    p.start("/bin/sh", {"-c", QString("exec \"$0\" %1 %2").arg(args, redirect),
                        QStringLiteral(ABITRON_CLI_PATH)});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.startsWith("abitron-cli: cannot write the output: "), err.constData());
    // A single line break means that the failure is reported once, with nothing else on the error
    // stream.
    QCOMPARE(err.count('\n'), 1);
}

// These tests start processes and compare files, so an application object without a GUI is enough
// and no display is needed.
QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_cli_commands.moc"
