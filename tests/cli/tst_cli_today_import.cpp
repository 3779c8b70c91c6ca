// abitron-cli today import and --data over a folder of published tables: the folder written
// as the library imports it, its report, and nothing written on a fault.
#include "support/cli_run.h"

#include <QTemporaryDir>

namespace {

// Path of the fixtures, set when the test is built. Beside one folder for each format it holds
// "expected", the tables an import must produce.
const QString kFixtures = QStringLiteral(ABITRON_PUBLISHED_FIXTURES);

} // namespace

// Every test makes its own temporary directory or only reads the fixtures, so the tests do not
// depend on each other's order.
class TestCliTodayImport final : public QObject {
    Q_OBJECT
private slots:
    void importWritesTheFolder_data();
    void importWritesTheFolder();
    void faultWritesNothing();
    void dataReadsPublishedTables();
};

// The row name is also the fixture folder. All four formats must lead to the same expected tables.
void TestCliTodayImport::importWritesTheFolder_data() {
    QTest::addColumn<QString>("dir");
    for (const char* d : {"csv", "xlsx", "ods", "html"})
        QTest::newRow(d) << QString(d);
}

// Runs the import into a folder that does not exist yet and compares each written table with the
// expected one.
void TestCliTodayImport::importWritesTheFolder() {
    QFETCH(QString, dir);
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/day";
    const TCliRun r = RunTool(
        {"today", "import", "--groups", kFixtures + "/" + dir + "/groups.csv", "--out", out});
    QCOMPARE(r.Code, 0);
    // The import reports on standard error, so standard output stays empty even on success.
    QVERIFY(r.Out.isEmpty());
    QVERIFY2(r.Err.contains("7 codes found, 12 applications\n"), r.Err.constData());
    QVERIFY(r.Err.contains("(group 09.03.01:special): 2 rows; columns used: "));
    for (const char* f : {"groups.csv", "applicants.csv", "applications.csv"})
        QCOMPARE(ReadText(out + "/" + f), ReadText(kFixtures + "/expected/" + f));
    // Three files and no more, so a visible leftover would fail the test.
    QVERIFY(QDir(out).entryList(QDir::Files).size() == 3);
}

// The total "двести" is a word where a number is needed. The import must stop there and create no
// output folder.
void TestCliTodayImport::faultWritesNothing() {
    QTemporaryDir tmp;
    WriteText(tmp.path() + "/groups.csv",
              "group,program,name,category,plan,exams,vacancies_to,source\n"
              "A,01,P,general,5,,,a.csv\n");
    // The header is row 1, so the faulty applicant is in row 2, as the message says.
    WriteText(tmp.path() + "/a.csv", "Код;Приоритет;Сумма баллов\nx;1;двести\n");
    const QString out = tmp.path() + "/day";
    const TCliRun r =
        RunTool({"today", "import", "--groups", tmp.path() + "/groups.csv", "--out", out});
    QCOMPARE(r.Code, 2);
    // The columns were recognised before the values were read, so their report precedes the fault.
    QCOMPARE(QString::fromUtf8(r.Err),
             QString("a.csv (group A): 1 rows; columns used: \"Код\" (code), \"Приоритет\" "
                     "(priority), \"Сумма баллов\" (total)\n"
                     "abitron-cli: a.csv, row 2, column \"Сумма баллов\": \"двести\" is not a "
                     "whole number\n"));
    // Even the empty folder must be absent.
    QVERIFY(!QDir(out).exists());
    // the same folder given as --data of a table command
    const TCliRun lists = RunTool({"today", "lists", "--data", tmp.path()});
    QCOMPARE(lists.Code, 2);
    QVERIFY(lists.Err.contains("\"двести\" is not a whole number"));
}

// A table command gives the same output on published tables as on the already imported ones.
void TestCliTodayImport::dataReadsPublishedTables() {
    for (const char* command : {"lists", "passing", "enrol"}) {
        const TCliRun plain = RunTool({"today", command, "--data", kFixtures + "/expected"});
        QCOMPARE(plain.Code, 0);
        for (const char* d : {"xlsx", "html"}) {
            const TCliRun r = RunTool({"today", command, "--data", kFixtures + "/" + d});
            QCOMPARE(r.Code, 0);
            QCOMPARE(r.Out, plain.Out);
            // Here the import report must not appear, unlike with the import command.
            QVERIFY(r.Err.isEmpty());
        }
    }
}

// No application object is created, so code called from these tests must work without one.
QTEST_APPLESS_MAIN(TestCliTodayImport)
#include "tst_cli_today_import.moc"
