// The lists as universities publish them: one set of three groups written as CSV, XLSX, ODS and
// HTML imports to the same today folder byte for byte; titles and values as the universities
// write them; the faults, each with its message; hostile files within bounds.
#include "io/published/columns.h"
#include "io/published/csv_table.h"
#include "io/published/html_table.h"
#include "io/published/import.h"
#include "io/published/source.h"
#include "io/published/values.h"
#include "io/published/workbook_table.h"
#include "io/published/xml_nodes.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include <QtTest>

#include <fstream>
#include <map>
#include <sstream>

// Lets std::string serve as a column type in the data tables below, where addColumn and QFETCH
// pass the values through Qt's meta-type system. It has to stand at global scope, ahead of the
// functions that use it.
Q_DECLARE_METATYPE(std::string)

using namespace published;

namespace {

// The path comes from the build as a macro and is joined with "/" everywhere below. Its subfolders
// hold one copy of the lists per format, the expected results and the hostile files.
const std::string kFixtures = ABITRON_PUBLISHED_FIXTURES;

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string and no error, so a missing expected file shows up as a failed QCOMPARE.
std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Files of a test: those given, else those of the fixtures' folder `dir`.
TFileReader Files(std::map<std::string, std::string> files, std::string dir = "csv") {
    // The reader owns its map and folder name, so it stays valid after the arguments of Files are
    // gone.
    return [files = std::move(files), dir](const std::string& name, std::string& bytes,
                                           std::string& fault) {
        // A file given by the test hides a fixture of the same name; the disk is asked only for
        // the other names.
        const auto it = files.find(name);
        if (it != files.end()) {
            bytes = it->second;
            return true;
        }
        std::ifstream f(kFixtures + "/" + dir + "/" + name, std::ios::binary);
        if (!f) {
            // The "missing source" row of faults_data expects this very text after "the source of
            // the group A: ", so the two must change together.
            fault = name + ": cannot open: No such file or directory";
            return false;
        }
        std::stringstream s;
        s << f.rdbuf();
        bytes = s.str();
        return true;
    };
}

const std::string kGroupsHeader = "group,program,name,category,plan,exams,vacancies_to,source\n";

std::string Cp1251(const std::string& utf8) {
    return cp::FromUtf8(utf8);
}

// Joins the faults in the order of the report, one per line. Comparing the whole text with an
// expected message therefore also proves that no further fault was reported.
std::string AllFaults(const TImportReport& r) {
    std::string out;
    for (const std::string& f : r.Faults)
        out += f + "\n";
    return out;
}

} // namespace

// Each test builds its own outputs and report, so the tests share no state and can be run alone. A
// slot whose name ends in _data fills the table of the test of the same name, which then runs once
// per row.
class TestPublished final : public QObject {
    Q_OBJECT
private slots:
    void formatsGiveOneFolder_data();
    void formatsGiveOneFolder();
    void reportNamesColumns();
    void titles_data();
    void titles();
    void yesNo_data();
    void yesNo();
    void numbers_data();
    void numbers();
    void faults_data();
    void faults();
    void missingTotalIsTheSum();
    void fileWithHashInItsName();
    void pageEncodings_data();
    void pageEncodings();
    void hostileInputStaysBounded();
    void hostileZipBomb();
    void deepNesting();
};

void TestPublished::formatsGiveOneFolder_data() {
    QTest::addColumn<std::string>("dir");
    for (const char* d : {"csv", "xlsx", "ods", "html"})
        QTest::newRow(d) << std::string(d);
}

// Every format is held against the same three expected files, which is what makes the formats
// equal to each other as well.
void TestPublished::formatsGiveOneFolder() {
    QFETCH(std::string, dir);
    TImported out;
    TImportReport report;
    const bool ok = ImportPublished(kFixtures + "/" + dir + "/groups.csv", out, report);
    // On a failed import the formatted report becomes the message of the test, so the faults can
    // be read in the log.
    QVERIFY2(ok, FormatReport(report).c_str());
    QCOMPARE(out.Groups, Slurp(kFixtures + "/expected/groups.csv"));
    QCOMPARE(out.Applicants, Slurp(kFixtures + "/expected/applicants.csv"));
    QCOMPARE(out.Applications, Slurp(kFixtures + "/expected/applications.csv"));
    // Twelve applications against seven codes: some code applies to more than one group, so the
    // two counts cannot be swapped unnoticed.
    QCOMPARE(report.Codes, size_t(7));
    QCOMPARE(report.Applications, size_t(12));
}

void TestPublished::reportNamesColumns() {
    TImported out;
    TImportReport report;
    QVERIFY(ImportPublished(kFixtures + "/csv/groups.csv", out, report));
    const std::string text = FormatReport(report);
    // One source for each of the three groups, in this fixture a separate entry with its own row
    // count.
    QCOMPARE(report.Sources.size(), size_t(3));
    QCOMPARE(report.Sources[0].Rows, size_t(6));
    // Each title is quoted as it stands in the file, with the role it was given in brackets; an
    // exam carries the group's own name for it. The columns without a role are listed too, so that
    // a title the program did not recognise can be noticed by the user.
    QVERIFY2(text.find("ivt_general.csv (group 09.03.01:general): 6 rows; columns used: "
                       "\"Уникальный код\" (code), \"ФИО\" (name), \"Приоритет\" (priority), "
                       "\"Согласие на зачисление\" (consent), \"Сумма конкурсных баллов\" (total), "
                       "\"ИД\" (achievements), \"БВИ\" (bvi), \"ПП\" (pp), \"Математика\" (exam "
                       "Математика), \"Информатика и ИКТ\" (exam Информатика и ИКТ), \"Русский "
                       "язык\" (exam Русский язык); ignored: \"№\", \"Статус\"\n") !=
                 std::string::npos,
             text.c_str());
    QVERIFY2(text.find("7 codes found, 12 applications\n") != std::string::npos, text.c_str());
}

// The exam column holds a position counted from 0 in the list of exams that titles() passes, or -1
// where the title is not an exam.
void TestPublished::titles_data() {
    QTest::addColumn<std::string>("title");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("exam");
    const int code = int(TColumn::Code), none = int(TColumn::None), exam = int(TColumn::Exam);
    QTest::newRow("exact") << std::string("Уникальный код") << code << -1;
    QTest::newRow("case") << std::string("УНИКАЛЬНЫЙ КОД") << code << -1;
    QTest::newRow("blanks") << std::string("  Уникальный \t\n код ") << code << -1;
    QTest::newRow("no-break space") << std::string("Уникальный\u00a0код") << code << -1;
    QTest::newRow("colon") << std::string("Рег. номер:") << code << -1;
    QTest::newRow("star") << std::string("Сумма баллов *") << int(TColumn::Total) << -1;
    // One trailing mark is dropped and the rest must match: without the colon "Сумма баллов*"
    // still ends in a star, so no column is found.
    QTest::newRow("two marks: only one dropped") << std::string("Сумма баллов*:") << none << -1;
    QTest::newRow("latin") << std::string("Id") << code << -1;
    QTest::newRow("yo") << std::string("Преимущественное право") << int(TColumn::Pp) << -1;
    QTest::newRow("ё as е") << std::string("Без вступительных испытаний") << int(TColumn::Bvi)
                            << -1;
    QTest::newRow("exam by name") << std::string("физика") << exam << 1;
    // The letters ё and е count as the same, so this title finds "Математика", position 0.
    QTest::newRow("exam by name with ё") << std::string("Матёматика") << exam << 0;
    // Titles number the exams from 1 and the result counts from 0: "ВИ2" gives 1, "ви 3" gives 2.
    QTest::newRow("ВИ2") << std::string("ВИ2") << exam << 1;
    QTest::newRow("ВИ 3") << std::string("ви 3") << exam << 2;
    QTest::newRow("Предмет 1") << std::string("Предмет 1") << exam << 0;
    QTest::newRow("ВИ9 is nothing") << std::string("ВИ9") << none << -1;
    // MatchTitle does not hold the number against the list: with three exams "ВИ5" still gives
    // position 4. The import then reports a number beyond the group's exams, as the row "an exam
    // the group has not" in faults_data shows.
    QTest::newRow("ВИ5 beyond the exams") << std::string("ВИ5") << exam << 4;
    QTest::newRow("other") << std::string("Статус") << none << -1;
    QTest::newRow("number") << std::string("№") << none << -1;
    QTest::newRow("empty") << std::string("") << none << -1;
}

void TestPublished::titles() {
    QFETCH(std::string, title);
    QFETCH(int, column);
    QFETCH(int, exam);
    // The order matters: the positions expected in titles_data index this list, so "физика" must
    // stay second.
    const std::vector<std::string> exams = {"Математика", "Физика", "Русский язык"};
    const TTitle t = MatchTitle(title, exams);
    QCOMPARE(int(t.Column), column);
    QCOMPARE(t.Exam, exam);
}

void TestPublished::yesNo_data() {
    QTest::addColumn<std::string>("cell");
    QTest::addColumn<int>("value");
    const int yes = int(TYesNo::Yes), no = int(TYesNo::No), neither = int(TYesNo::Neither);
    // Case and surrounding blanks do not count: "ДА" and " + " are as good as "да" and "+".
    for (const char* y :
         {"да", "ДА", " + ", "1", "есть", "подано", "Оригинал", "✓", "✔", "TRUE", "yes"})
        QTest::newRow(y) << std::string(y) << yes;
    // An empty or blank cell is a plain no, not an unclear answer, so a list may leave the cell
    // out for those who have not consented.
    for (const char* n : {"нет", "-", "0", "копия", "", "  ", "FALSE", "no"})
        QTest::newRow(n) << std::string(n) << no;
    // A near miss is not rounded to the closest answer: "да!" and "+-" stay neither, which the
    // import reports as a fault in the consent column.
    for (const char* x : {"возможно", "2", "да!", "+-"})
        QTest::newRow(x) << std::string(x) << neither;
}

void TestPublished::yesNo() {
    QFETCH(std::string, cell);
    QFETCH(int, value);
    QCOMPARE(int(ParseYesNo(cell)), value);
    // The bvi column is read more loosely: whatever is not a no counts as a yes, so "возможно"
    // gives true here. Cells of that column may name a ground instead of answering, as "олимпиада"
    // does in faults_data.
    QCOMPARE(ParseBvi(cell), value != int(TYesNo::No));
}

void TestPublished::numbers_data() {
    QTest::addColumn<std::string>("cell");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("value");
    QTest::newRow("plain") << std::string("245") << true << 245u;
    // A fraction of zeros is still a whole number, with a comma or a point: "245,0" and "245.00"
    // both give 245. "245,5" is refused, not rounded.
    QTest::newRow("comma") << std::string("245,0") << true << 245u;
    QTest::newRow("point") << std::string("245.00") << true << 245u;
    QTest::newRow("blanks") << std::string(" 7 ") << true << 7u;
    QTest::newRow("zero") << std::string("0") << true << 0u;
    QTest::newRow("fraction") << std::string("245,5") << false << 0u;
    QTest::newRow("point alone") << std::string("245.") << false << 0u;
    QTest::newRow("sign") << std::string("-5") << false << 0u;
    QTest::newRow("text") << std::string("abc") << false << 0u;
    QTest::newRow("empty") << std::string("") << false << 0u;
    // Twenty nines exceed even 64 bits, so the reading must detect overflow instead of wrapping
    // round to some small number.
    QTest::newRow("huge") << std::string("99999999999999999999") << false << 0u;
}

void TestPublished::numbers() {
    QFETCH(std::string, cell);
    QFETCH(bool, ok);
    QFETCH(uint, value);
    uint32_t v = 0;
    QCOMPARE(ParseWhole(cell, v), ok);
    // The value is compared only after a success; the zeros in the failing rows of the table are
    // fillers that nothing checks.
    if (ok)
        QCOMPARE(uint(v), value);
}

// Each row gives the text of groups.csv, the text of the table and the complete text of the faults
// expected, so a change in the wording of a message has to be made here too.
void TestPublished::faults_data() {
    QTest::addColumn<std::string>("groups");
    QTest::addColumn<std::string>("table");
    QTest::addColumn<std::string>("message");
    const std::string one = kGroupsHeader + "A,01,Программа,general,5,Математика,,a.csv\n";
    const std::string two = one + "B,01,Программа,separate,1,Математика,A,b.csv\n";
    const std::string head = "Код,Приоритет,Математика,Сумма баллов\n";
    auto row = [](const char* name, const std::string& groups, const std::string& table,
                  const std::string& message) {
        QTest::newRow(name) << groups << table << message;
    };
    // A row counts as the header only if it names both a code and a total. "Номер" and "Баллы
    // итого" are not known titles, so the search finds none.
    row("unknown header", one, "Номер,Приоритет,Баллы итого\n1,1,200\n",
        "a.csv: no header row: no row names both a code column (\"Уникальный код\", "
        "\"СНИЛС\", ...) and a total column (\"Сумма конкурсных баллов\", ...)\n");
    row("text in a number column", one, head + "c1,1,90,двести\n",
        "a.csv, row 2, column \"Сумма баллов\": \"двести\" is not a whole number\n");
    row("fraction", one, head + "c1,1,\"90,5\",200\n",
        "a.csv, row 2, column \"Математика\": \"90,5\" is not a whole "
        "number\n");
    row("score above 100", one, head + "c1,1,101,200\n",
        "a.csv, row 2, column \"Математика\": \"101\" is above "
        "100\n");
    // Rows are counted from 1 with the header included, so the first and the third applicant stand
    // in rows 2 and 4.
    row("duplicate code", one, head + "c1,1,90,200\nc2,2,80,190\nc1,3,70,180\n",
        "the code \"c1\" is twice in the group A: a.csv, row 2 and row 4\n");
    // faults() serves the same table as a.csv and as b.csv, so the single row c1 applies to A and
    // to B with priority 1 each time.
    row("duplicate priorities", two, head + "c1,1,90,200\n",
        "the code \"c1\" has the priority 1 twice: a.csv, row 2 and b.csv, row 2\n");
    row("missing source", kGroupsHeader + "A,01,Программа,general,5,Математика,,nowhere.csv\n", "",
        "groups.csv:2: the source of the group A: nowhere.csv: cannot open: No such file or "
        "directory\n");
    // The text after "#" picks a part of the source: the name of a sheet in a workbook, the number
    // of a table, counted from 1, in a page. The message lists what the file does hold.
    row("sheet that does not exist",
        kGroupsHeader + "A,01,Программа,general,5,,,lists.xlsx#Бюджет\n", "",
        "lists.xlsx#Бюджет: the workbook has no sheet \"Бюджет\" (its sheets: \"ИВТ "
        "общий\", \"ИВТ особая\", \"ПМИ\")\n");
    row("table that does not exist", kGroupsHeader + "A,01,Программа,general,5,,,lists.html#4\n",
        "", "lists.html#4: the page has no table 4 (it has 3)\n");
    row("no priority", one, head + "c1,,90,200\n",
        "a.csv, row 2, column \"Приоритет\": no priority\n");
    // Code and total are enough for the row to be taken as the header; the lack of a priority is
    // then a fault of row 1, not "no header row".
    row("no priority column", one, "Код,Математика,Сумма баллов\nc1,90,200\n",
        "a.csv, row 1: no column gives the priority "
        "(\"Приоритет\", ...)\n");
    // Mathematics has 90 and physics is empty. Scores must be given for all the exams or for none;
    // the fault is the missing score, and the empty total brings no second one.
    row("some exam cells empty",
        kGroupsHeader + "A,01,Программа,general,5,Математика;Физика,,a.csv\n",
        "Код,Приоритет,Математика,Физика,Сумма баллов\nc1,1,90,,\n",
        "a.csv, row 2, column \"Физика\": no score, while other exams have one\n");
    row("no total, no scores", one, head + "c1,1,,\n",
        "a.csv, row 2, column \"Сумма баллов\": no total, "
        "and no exam scores to sum\n");
    // The header is judged by itself: the table has no rows of applicants and the fault is still
    // found.
    row("a column twice", one, "Код,СНИЛС,Приоритет,Сумма\n",
        "a.csv, row 1: columns \"Код\" and \"СНИЛС\" both give the "
        "code\n");
    row("an exam the group has not", one, "Код,Приоритет,ВИ1,ВИ2,Сумма\n",
        "a.csv, row 1: column \"ВИ2\" names exam 2, but the group has 1\n");
    row("a yes or a no", one, "Код,Приоритет,Согласие,Сумма\nc1,1,может быть,200\n",
        "a.csv, row 2, column \"Согласие\": \"может быть\" is neither "
        "a yes nor a no\n");
    // "олимпиада" counts as a yes in the column "БВИ", and the group is a target one, so the cell
    // is refused.
    row("bvi outside a general group", kGroupsHeader + "A,01,Программа,target,5,,,a.csv\n",
        "Код,Приоритет,БВИ,Сумма\nc1,1,олимпиада,300\n",
        "a.csv, row 2, column \"БВИ\": admission without exams is only for a general group, "
        "this one is target\n");
    row("no source", kGroupsHeader + "A,01,Программа,general,5,,,\n", "",
        "groups.csv:2: the group A has no source\n");
    row("no source column", std::string("group,program,name,category,plan,exams,vacancies_to\n"),
        "",
        "groups.csv:1: the header must be group,program,name,category,plan,exams,"
        "vacancies_to with a source column\n");
    row("a part of a CSV file", kGroupsHeader + "A,01,Программа,general,5,,,a.csv#2\n", head,
        "a.csv#2: a CSV file holds one table, it has no part \"2\"\n");
}

void TestPublished::faults() {
    QFETCH(std::string, groups);
    QFETCH(std::string, table);
    QFETCH(std::string, message);
    // Both names get the same table; rows of the data that use group A alone never ask for b.csv.
    std::map<std::string, std::string> files{{"a.csv", table}, {"b.csv", table}};
    // the workbook and the page of the fixtures
    files["lists.xlsx"] = Slurp(kFixtures + "/xlsx/lists.xlsx");
    files["lists.html"] = Slurp(kFixtures + "/html/lists.html");
    TImported out;
    TImportReport report;
    // The map overrides the fixtures, and a name outside it, such as nowhere.csv, is looked for in
    // the csv folder and gives the reader's own message.
    QVERIFY(!ImportPublishedTexts(groups, "groups.csv", Files(files), out, report));
    QCOMPARE(AllFaults(report), message);
    // A failed import hands over no applicants, not even those from rows that were sound.
    QVERIFY(out.Applicants.empty());
}

void TestPublished::missingTotalIsTheSum() {
    const std::string groups =
        kGroupsHeader + "A,01,Программа,general,5,Математика;Физика,,a.csv\n";
    // This table is separated by semicolons and names its columns differently from the others,
    // with the priority last. Applicant x has scores but no total, applicant y a total but no
    // scores.
    const std::string table = "ID;ВИ1;ВИ2;Баллы за ИД;Итого;Приоритет\nx;50;60;7;;1\ny;;;;150;2\n";
    TImported out;
    TImportReport report;
    QVERIFY2(ImportPublishedTexts(groups, "groups.csv", Files({{"a.csv", table}}), out, report),
             FormatReport(report).c_str());
    // For x the total is 50 + 60 + 7 = 117, the achievements included. For y the given 150 stands
    // and the scores stay empty, not zero.
    QCOMPARE(
        out.Applications,
        std::string("code,group,priority,bvi,total,scores\nx,A,1,0,117,50;60\ny,A,2,0,150,\n"));
}

void TestPublished::fileWithHashInItsName() {
    // Taken as a separator, the "#" would ask for the part "1.csv" of a file "list". The file
    // under the full name exists and must be the one read.
    const std::string groups = kGroupsHeader + "A,01,Программа,general,5,,,list#1.csv\n";
    TImported out;
    TImportReport report;
    QVERIFY2(ImportPublishedTexts(groups, "groups.csv",
                                  Files({{"list#1.csv", "Код,Приоритет,Сумма\nz,1,100\n"}}), out,
                                  report),
             FormatReport(report).c_str());
    // The table has no columns for the name, the consent or pp: the name stays empty and the two
    // flags become 0.
    QCOMPARE(out.Applicants, std::string("code,name,consent,pp\nz,,0,0\n"));
}

void TestPublished::pageEncodings_data() {
    QTest::addColumn<std::string>("meta");
    QTest::addColumn<bool>("cp1251");
    QTest::addColumn<std::string>("first");
    const std::string utf8 = "Ёж & Ко";
    // Three kinds of declaration in two encodings give six rows with the same expected text. The
    // flag cp says how the bytes are really encoded, whatever the declaration in the page claims.
    for (const bool cp : {false, true}) {
        const std::string in = cp ? " in Windows-1251" : " in UTF-8";
        QTest::newRow(("no declaration" + in).c_str()) << std::string() << cp << utf8;
        QTest::newRow(("meta charset" + in).c_str())
            << std::string("<meta charset=\"windows-1251\">") << cp << utf8;
        QTest::newRow(("http-equiv" + in).c_str())
            << std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=Windows-1251\">")
            << cp << utf8;
    }
    // UTF-8 is read as such whatever the page says; other bytes as it says; a page that lies
    // (an empty expectation) gives well-formed UTF-8 all the same
    QTest::newRow("not UTF-8 declared UTF-8")
        << std::string("<meta charset=\"utf-8\">") << false << std::string();
    QTest::newRow("UTF-8 declared KOI8-R")
        << std::string("<meta charset=\"koi8-r\">") << false << utf8;
    // The bytes are Windows-1251 and get read as KOI8-R, since they are not valid UTF-8 and the
    // page says so. "Ё" is the byte A8, which KOI8-R shows as "╗", and "ж" is E6, shown as "Ф".
    QTest::newRow("KOI8-R declared")
        << std::string("<meta charset=\"koi8-r\">") << true << std::string("╗Ф & йН");
}

void TestPublished::pageEncodings() {
    QFETCH(std::string, meta);
    QFETCH(bool, cp1251);
    QFETCH(std::string, first);
    const std::string page = "<html><head>" + meta +
                             "</head><body><h2>Список</h2><table><tr><th>Код</th><th>Сумма<br>"
                             "баллов</th></tr><tr><td>Ёж &amp; Ко</td><td>1</td></tr></table>";
    TTable t;
    std::string fault;
    std::string bytes = cp1251 ? Cp1251(page) : page;
    // An empty expectation marks the page that lies. Its cell gets the byte 82, a continuation
    // byte with no lead byte before it, so the page is no longer valid UTF-8. The search works
    // because this row leaves the page in UTF-8.
    if (first.empty()) {
        const size_t at = bytes.find("Ёж &amp; Ко");
        bytes.replace(at, std::string("Ёж &amp; Ко").size(), "\xD0\xA1&\x82\xD0\xB0");
    }
    QVERIFY(ReadHtmlTable(bytes, 1, t, fault));
    QCOMPARE(t.Rows.size(), size_t(2));
    if (first.empty()) {
        // Which characters stand in for the bad bytes is left open; the cell only has to be valid
        // UTF-8.
        QVERIFY(utf8::Valid(t.Rows[1].Cells[0]));
        return;
    }
    QCOMPARE(t.Rows[1].Cells[0], first);
    // The header has a <br> between two words, which must become a blank so that the title can be
    // matched. Under KOI8-R the header is garbled like the cell, so it is checked only where the
    // text comes out right.
    if (first == "Ёж & Ко")
        QCOMPARE(t.Rows[0].Cells, (std::vector<std::string>{"Код", "Сумма баллов"}));
}

void TestPublished::hostileInputStaysBounded() {
    // A row of ten million columns: CSV refuses a line that long, a page keeps its first
    // columns only.
    const size_t wide = 10000000;
    {
        std::string csv = "Код,Сумма,Приоритет";
        csv.append(wide, ',');
        // The limit is on the line, not on the columns: ten million commas make a first line of
        // about 10 MB, and the good second line does not save the file.
        csv += "\nc,1,2\n";
        TTable t;
        std::string fault;
        QVERIFY(!ReadCsvTable(csv, t, fault));
        QCOMPARE(fault, std::string("line 1: a line is longer than 64 KiB"));
    }
    {
        std::string html = "<table><tr><td>Код<td>Сумма";
        // A million cells follow the first two, none of them closed, as HTML allows. The reader
        // cuts the row to exactly kMaxColumns and still succeeds.
        for (size_t k = 0; k < wide / 10; ++k)
            html += "<td>x";
        html += "</table>";
        TTable t;
        std::string fault;
        QVERIFY2(ReadHtmlTable(html, 1, t, fault), fault.c_str());
        QCOMPARE(t.Rows.size(), size_t(1));
        QCOMPARE(t.Rows[0].Cells.size(), kMaxColumns);
    }
    // The ODS fixture repeats empty cells and rows by the million: read as one empty row.
    TTable t;
    std::string fault;
    QVERIFY2(ReadOdsTable(Slurp(kFixtures + "/ods/lists.ods"), "ПМИ", t, fault), fault.c_str());
    // The repeated empty rows must not show up in the count, and the first row is marked as a
    // title, apart from the rows of cells after it.
    QCOMPARE(t.Rows.size(), size_t(9));
    QVERIFY(t.Rows[0].Title);
    QCOMPARE(t.Rows[1].Cells, (std::vector<std::string>{"На дату:", "27.07.2024"}));
}

void TestPublished::hostileZipBomb() {
    TTable t;
    std::string fault;
    QVERIFY(!ReadXlsxTable(Slurp(kFixtures + "/hostile/bomb.xlsx"), "", t, fault));
    // The fault names the part inside the archive that grew too large, so the limit is applied to
    // the unpacked size and not to that of the file.
    QCOMPARE(fault, std::string("xl/worksheets/sheet1.xml: unpacks to more than 128 MiB"));
}

void TestPublished::deepNesting() {
    const size_t depth = 100000;
    // A page nested that deep: the table inside is read, or the page refused, with no crash.
    std::string html;
    for (size_t k = 0; k < depth; ++k)
        html += "<div><table><tr><td>";
    html += "Код";
    TTable t;
    std::string fault;
    // Either outcome is accepted, as it depends on how deep the HTML parser goes, but a refusal
    // has to come with a message.
    if (!ReadHtmlTable(html, 3, t, fault))
        QVERIFY(!fault.empty());
    // The XML of a sheet nested that deep is refused.
    std::string xml = "<worksheet><sheetData>";
    for (size_t k = 0; k < depth; ++k)
        xml += "<row>";
    TXmlNodes x(xml);
    // Next() returns false at a fault as well as at the end, so the loop always has to be followed
    // by a look at Fault().
    while (x.Next()) {
    }
    QCOMPARE(x.Fault(), std::string("the XML is broken"));
}

// No application object is created: the tests need neither an event loop nor a display.
QTEST_APPLESS_MAIN(TestPublished)
#include "tst_published.moc"
