// abitron-cli explain: the command line, the rows on a small dataset of files, and the same
// rows as the core's explanation run in this process on the embedded day.
#include "support/cli_run.h"
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "konk/explain.h"
#include "text/cp1251.h"

#include <QTemporaryDir>

namespace {

// Sixteen columns, in the order Expected builds its fields. rowsOfFiles compares the output byte
// for byte with this line, a line feed and the rows, so a column added or moved here has to change
// in Expected and in the literal rows as well.
const QByteArray kHeader = "abit,regnom,list,code,prior,takes_part,position,plan,count,verdict,"
                           "edge_regnom,edge_sumbal,edge_profbal,margin,decided_by,needed_sumbal";

// Four originals fill list 25 ("032001", plan 4); T000, a copy, fails there by 20 points and
// has a second choice on list 26 ("010501", plan 10). Two applicants share R001.
const QByteArray kApplicants = "index,regnom,fio,orig,attbal,lgota\n"
                               "0,R000,Акулов А.А.,1,400,0\n"
                               "1,R001,Белов Б.Б.,1,400,0\n"
                               "2,R002,Вишня В.В.,1,400,0\n"
                               "3,R003,Гусев Г.Г.,1,400,0\n"
                               "4,T000,Тихонов Т.Т.,0,400,0\n"
                               "5,R001,Дымов Д.Д.,1,400,0\n";
// On list 25 the originals hold 250, 240, 230 and 220, so R003 with 220/60 takes the fourth and
// last place. T000 has 200/50 there: margin 200 - 220 = -20. On list 26 the second R001 (index 5,
// 210) stands before T000 (180). Rows stay grouped by rising abit.
const QByteArray kApplications = "index,abit,prior,spec,sumbal,profbal\n"
                                 "0,0,1,25,250,60\n"
                                 "1,1,1,25,240,60\n"
                                 "2,2,1,25,230,60\n"
                                 "3,3,1,25,220,60\n"
                                 "4,4,1,25,200,50\n"
                                 "5,4,2,26,180,50\n"
                                 "6,5,1,26,210,70\n";

std::string N(int64_t v) {
    return std::to_string(v);
}

// The CSV row the command writes for one explained row, built from the core's fields.
std::vector<std::string> Expected(const TExplainRow& r) {
    // An absent value becomes an empty field rather than 0, because 0 is a real margin: the holder
    // of the last place has exactly that.
    auto opt = [](bool has, int64_t v) { return has ? N(v) : std::string(); };
    // RegNom is looked up in MA by the row's index, so MA must still hold the data the row was
    // computed from. Registration numbers and codes are converted to UTF-8 because the command's
    // output is UTF-8.
    return {N(r.Abit),
            cp::ToUtf8(MA[r.Abit].RegNom),
            N(r.List),
            cp::ToUtf8(r.Code),
            N(r.Prior),
            N(r.TakesPart),
            opt(r.Position > 0, r.Position),
            N(r.Plan),
            N(r.Count),
            r.Pass ? "pass" : "fail",
            r.HasEdge ? cp::ToUtf8(r.EdgeRegNom) : std::string(),
            opt(r.HasEdge, r.EdgeSumBal),
            opt(r.HasEdge, r.EdgeProfBal),
            opt(r.HasEdge, r.Margin),
            DecidedByName(r.Decided),
            opt(r.NeededSumBal >= 0, r.NeededSumBal)};
}

// Strings other than the two prikaz ones give Konk, so a further mode in the data tables needs its
// own branch here.
TMode ModeOf(const QString& m) {
    return m == "prikaz-or" ? TMode::PrikazOr : m == "prikaz-kop" ? TMode::PrikazKop : TMode::Konk;
}

} // namespace

// Each slot with a _data twin runs once per row of that twin's table. The tool runs as a separate
// process through RunTool and is judged by exit code, output and errors. embeddedAsTheCore alone
// also computes in this process, and relies on the globals set up in initTestCase.
class TestCliExplain final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void help();
    void usageFaults_data();
    void usageFaults();
    void unknownApplicant_data();
    void unknownApplicant();
    void rowsOfFiles_data();
    void rowsOfFiles();
    void embeddedAsTheCore_data();
    void embeddedAsTheCore();

private:
    // Lives as long as the test object, so the two files written once in initTestCase serve all
    // the later tests. The directory is removed with the object.
    QTemporaryDir dir_;
    QString a_, b_;
};

void TestCliExplain::initTestCase() {
    QVERIFY(dir_.isValid());
    a_ = dir_.filePath("a.csv");
    b_ = dir_.filePath("b.csv");
    WriteText(a_, kApplicants);
    WriteText(b_, kApplications);
    // embeddedAsTheCore calls CreateLists again without setting this pointer, so it has to stay in
    // place for the whole run.
    ConfTree = &Catalogue();
    CreateLists();
    // The expected rows in rowsOfFiles spell out indices 25 and 26, their codes and the plan of 4.
    // A changed catalogue fails here first, and a failure in initTestCase stops the tests that
    // depend on it.
    QCOMPARE(MC[25].Code, std::string("032001"));
    QCOMPARE(MC[25].Plan, uint16_t(4));
    QCOMPARE(MC[26].Code, std::string("010501"));
}

void TestCliExplain::help() {
    const TCliRun r = RunTool({"--help"});
    QCOMPARE(r.Code, 0);
    QVERIFY(r.Out.contains("explain MODE (--regnom R | --abit N)"));
    // The words are looked for one by one so that a failure names the missing one. "preference" is
    // not a column of kHeader, but the help must contain it too.
    for (const char* column :
         {"takes_part", "edge_regnom", "decided_by", "needed_sumbal", "preference", "margin"})
        QVERIFY2(r.Out.contains(column), column);
}

void TestCliExplain::usageFaults_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("says");
    QTest::newRow("nobody named") << QStringList{"explain", "konk"} << QByteArray("--regnom");
    QTest::newRow("both named") << QStringList{"explain", "konk", "--regnom", "0050", "--abit", "2"}
                                << QByteArray("one of");
    QTest::newRow("no mode") << QStringList{"explain", "--abit", "2"} << QByteArray("MODE");
    QTest::newRow("bad mode") << QStringList{"explain", "prikaz", "--abit", "2"}
                              << QByteArray("MODE");
    QTest::newRow("negative index")
        << QStringList{"explain", "konk", "--abit", "-1"} << QByteArray("--abit -1");
    // The whole argument must be a number: reading the leading 2 and dropping the x would explain
    // the wrong applicant without a word.
    QTest::newRow("index not a number")
        << QStringList{"explain", "konk", "--abit", "2x"} << QByteArray("--abit 2x");
    QTest::newRow("index twice") << QStringList{"explain", "konk", "--abit", "2", "--abit", "3"}
                                 << QByteArray("twice");
    // The spellings "--regnom R" and "--regnom=R" count as the same option, so mixing them is
    // still a repetition.
    QTest::newRow("regnom twice") << QStringList{"explain", "konk", "--regnom", "0050",
                                                 "--regnom=0061"}
                                  << QByteArray("twice");
    QTest::newRow("regnom on lists")
        << QStringList{"lists", "konk", "--regnom", "0050"} << QByteArray("belong to explain");
    QTest::newRow("index on synth")
        << QStringList{"synth", "--scale", "1", "--out", "d", "--abit", "1"}
        << QByteArray("synth takes only");
    // The file need not exist, since this is a fault of the command line and is answered with the
    // usage text.
    QTest::newRow("applicants alone")
        << QStringList{"explain", "konk", "--abit", "1", "--applicants", "a.csv"}
        << QByteArray("go together");
}

// A command line fault gives code 2, no output and the usage text. An applicant who is not found
// also gives 2 but without the usage, which is how the two kinds are told apart.
void TestCliExplain::usageFaults() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, says);
    const TCliRun r = RunTool(args);
    QCOMPARE(r.Code, 2);
    QVERIFY(r.Out.isEmpty());
    QVERIFY2(r.Err.contains(says), r.Err.constData());
    QVERIFY(r.Err.contains("Usage: abitron-cli"));
}

void TestCliExplain::unknownApplicant_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("names");
    QTest::newRow("registration number") << QStringList{"explain", "konk", "--regnom", "ZZZZ"}
                                         << QByteArray("registration number ZZZZ");
    QTest::newRow("Cyrillic registration number")
        << QStringList{"explain", "prikaz-or", "--regnom", "Ж001"}
        << QByteArray("registration number Ж001");
    // The sign has no Windows-1251 code, so the number can match nobody, yet the message must
    // return it unchanged in UTF-8.
    QTest::newRow("beyond Windows-1251") << QStringList{"explain", "konk", "--regnom", "✓001"}
                                         << QByteArray("registration number ✓001");
    QTest::newRow("a prefix of a number")
        << QStringList{"explain", "konk", "--regnom", "005"} << QByteArray("number 005");
    // The embedded day ends at index 1947, which embeddedAsTheCore_data uses as its last valid
    // index.
    QTest::newRow("index one past the end")
        << QStringList{"explain", "konk", "--abit", "1948"} << QByteArray("index 1948");
    // Too large for 32 bits, but still a well-formed number: it counts as an unknown applicant,
    // not as a usage fault, and the message keeps all its digits.
    QTest::newRow("huge index") << QStringList{"explain", "konk", "--abit", "99999999999"}
                                << QByteArray("index 99999999999");
}

void TestCliExplain::unknownApplicant() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, names);
    for (bool files : {false, true}) {
        QStringList all = args;
        if (files) {
            // The small dataset has indices 0..5, so one past its end is 6. The expected message
            // below is switched in the same way.
            if (names.startsWith("index 1948"))
                all.last() = "6";
            all << "--applicants" << a_ << "--applications" << b_;
        }
        const TCliRun r = RunTool(all);
        QCOMPARE(r.Code, 2);
        QVERIFY(r.Out.isEmpty());
        QVERIFY2(r.Err.contains(files && names.startsWith("index 1948") ? "index 6" : names),
                 r.Err.constData());
        QVERIFY(!r.Err.contains("Usage:"));
    }
}

void TestCliExplain::rowsOfFiles_data() {
    QTest::addColumn<QStringList>("who");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("rows");
    // 220 would tie the last place on the total and lose on the profile exam: 221.
    QTest::newRow("copy with copies") << QStringList{"--abit", "4"} << "prikaz-kop"
                                      << QByteArray("4,T000,25,032001,1,1,,4,4,fail,R003,220,60,"
                                                    "-20,sumbal,221\n"
                                                    "4,T000,26,010501,2,1,2,10,2,pass,,,,,,\n");
    // With originals alone, T000 has takes_part 0 and no position, and list 26 counts just the one
    // original. The verdict is still given: fail on the full list 25, pass on list 26 with its
    // free places. Without an edge the last six fields are empty.
    QTest::newRow("copy in the order") << QStringList{"--regnom", "T000"} << "prikaz-or"
                                       << QByteArray("4,T000,25,032001,1,0,,4,4,fail,R003,220,"
                                                     "60,-20,sumbal,221\n"
                                                     "4,T000,26,010501,2,0,,10,1,pass,,,,,,\n");
    // The listing does not stop at the plan: T000 gets position 5 and the count is 5 against a
    // plan of 4, where prikaz-kop leaves the position empty and counts 4.
    QTest::newRow("copy in the listing")
        << QStringList{"--abit=4"} << "konk"
        << QByteArray("4,T000,25,032001,1,1,5,4,5,fail,R003,220,60,-20,sumbal,221\n"
                      "4,T000,26,010501,2,1,2,10,2,pass,,,,,,\n");
    // Both holders of the number are explained, in index order. Index 1 has 240 against the edge
    // of 220, margin 20; needed_sumbal is empty because he passes.
    QTest::newRow("two applicants with one number")
        << QStringList{"--regnom", "R001"} << "prikaz-kop"
        << QByteArray("1,R001,25,032001,1,1,2,4,4,pass,R003,220,60,20,sumbal,\n"
                      "5,R001,26,010501,1,1,1,10,2,pass,,,,,,\n");
    // R003 is his own edge, hence margin 220 - 220 = 0 and "equal" as the deciding rule.
    QTest::newRow("the last place itself")
        << QStringList{"--regnom=R003"} << "prikaz-or"
        << QByteArray("3,R003,25,032001,1,1,4,4,4,pass,R003,220,60,0,equal,\n");
}

void TestCliExplain::rowsOfFiles() {
    QFETCH(QStringList, who);
    QFETCH(QString, mode);
    QFETCH(QByteArray, rows);
    const TCliRun r = RunTool(QStringList{"explain", mode} + who +
                              QStringList{"--applicants", a_, "--applications", b_});
    QCOMPARE(r.Code, 0);
    QVERIFY2(r.Err.isEmpty(), r.Err.constData());
    QCOMPARE(r.Out, kHeader + "\n" + rows);
}

void TestCliExplain::embeddedAsTheCore_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("who");
    // Three modes with one registration number and six indices each, 21 runs. The indices include
    // both ends of the embedded day, 0 and 1947.
    for (const QString m : {"prikaz-or", "prikaz-kop", "konk"}) {
        QTest::addRow("%s, 2697", qPrintable(m)) << m << QStringList{"--regnom", "2697"};
        for (const char* abit : {"0", "1", "2", "3", "1000", "1947"})
            QTest::addRow("%s, abit %s", qPrintable(m), abit) << m << QStringList{"--abit", abit};
    }
}

void TestCliExplain::embeddedAsTheCore() {
    QFETCH(QString, mode);
    QFETCH(QStringList, who);
    const TCliRun r = RunTool(QStringList{"explain", mode} + who);
    QCOMPARE(r.Code, 0);
    QVERIFY(r.Out.startsWith(kHeader + "\n"));
    TRows got = ParseCsv(r.Out);
    // Drops the header row so that got[k] and rows[k] describe the same row.
    got.erase(got.begin());

    // Loaded anew for each table row, so that a comparison does not depend on what an earlier one
    // left in the globals. It must come before the search below, which reads MA.
    CreateLists();
    LoadData();
    int32_t abit = -1;
    // The search yields one index, while the tool explains all applicants who share a number. The
    // comparison therefore needs a registration number that is unique in the embedded day.
    if (who[0] == "--abit")
        abit = who[1].toInt();
    else
        for (size_t a = 0; a < MA.size(); ++a)
            if (MA[a].RegNom == cp::FromUtf8(who[1].toStdString()))
                abit = int32_t(a);
    QVERIFY(abit >= 0);
    const std::vector<TExplainRow> rows =
        ExplainApplicantOnCopy(abit, ModeOf(mode), CatalogueMaxSumBal());
    // Two empty results would agree with each other and prove nothing.
    QVERIFY(!rows.empty());
    QCOMPARE(got.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
        QCOMPARE(got[k], Expected(rows[k]));
}

QTEST_GUILESS_MAIN(TestCliExplain)
#include "tst_cli_explain.moc"
