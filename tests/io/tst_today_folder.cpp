// Today folders: every check of the three files with its exact message, all or nothing, the
// files written and read back.
#include "io/today_folder.h"
#include "par/threads.h"

#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

const std::string kGroups = "group,program,name,category,plan,exams,vacancies_to\n"
                            "G1,09.03.01,Информатика,general,10,Математика;Физика,\n"
                            "G1q,09.03.01,Информатика,special,2,Математика;Физика,G1\n"
                            "T1,09.03.02,\"Системы, сети\",target,3,,\n";
const std::string kApplicants = "code,name,consent,pp\n"
                                "A1,Иванов И.И.,1,0\n"
                                "A2,,0,1\n";
const std::string kApplications = "code,group,priority,bvi,total,scores\n"
                                  "A1,G1,1,1,250,80;70\n"
                                  "A1,G1q,2,0,250,80;70\n"
                                  "A2,T1,1,0,200,\n";

// The file's text with line (from 1) replaced by row, or with row appended when line is 0.
std::string Edited(const std::string& text, int line, const std::string& row) {
    // The text must end with a line break here, or the new row would run on from the last one.
    if (line == 0)
        return text + row + "\n";
    // getline drops the line breaks and the loop puts one back after each line. A row may hold
    // line breaks itself and so put several lines in place of one.
    std::istringstream in(text);
    std::string out, l;
    for (int k = 1; std::getline(in, l); ++k)
        out += (k == line ? row : l) + "\n";
    return out;
}

// Reads three texts as a folder would be read, without touching the disk. The result is true when
// the texts are good; otherwise faults holds the messages, with bare file names and no path.
bool Parse(const std::string& g, const std::string& a, const std::string& b, today::TData& data,
           std::vector<std::string>& faults) {
    TTodayTexts texts;
    texts.Groups = g;
    texts.Applicants = a;
    texts.Applications = b;
    return ParseTodayTexts(texts, data, faults);
}

// Binary mode keeps CR and LF as they are on disk, so the comparison with the constants is byte
// for byte. A file that does not open gives an empty string.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// The slots share nothing but the three constant texts, each test filling records of its own. A
// slot named with _data supplies the rows for the test of the same name, which Qt Test then runs
// once for each row.
class TestTodayFolder final : public QObject {
    Q_OBJECT
private slots:
    void goodFolderGivesTheRecords();
    void faults_data();
    void faults();
    void faultsAreCutAfterTen();
    void faultyFolderLeavesTheDataAlone();
    void bomAndCrLfAreAccepted();
    void folderIsWrittenAndReadBack();
    void missingFilesAreNamed();
    void partsOnThreadsReadAsOnePiece_data();
    void partsOnThreadsReadAsOnePiece();
    void textsOutliveTheDataTheyCameFrom();
};

void TestTodayFolder::goodFolderGivesTheRecords() {
    today::TData data;
    std::vector<std::string> faults;
    QVERIFY(Parse(kGroups, kApplicants, kApplications, data, faults));
    QVERIFY(faults.empty());
    QCOMPARE(data.Groups.size(), size_t(3));
    // A transfer is kept as an index into Groups, and -1 stands for an empty column: G1q names G1,
    // the group at index 0.
    QCOMPARE(data.Groups[1].VacanciesTo, 0);
    QCOMPARE(data.Groups[0].VacanciesTo, -1);
    // The quotes are gone and the comma inside them has not split the field.
    QCOMPARE(data.Groups[2].Name, std::string("Системы, сети"));
    QCOMPARE(data.Groups[2].Category, today::TCategory::Target);
    QCOMPARE(data.Groups[0].Exams, (std::vector<std::string>{"Математика", "Физика"}));
    // An empty exams column gives no exams, not one exam with an empty name.
    QVERIFY(data.Groups[2].Exams.empty());
    QCOMPARE(data.Applicants[1].Code, std::string("A2"));
    QVERIFY(data.Applicants[1].Name.empty());
    QVERIFY(data.Applicants[1].Pp && !data.Applicants[1].Consent);
    QCOMPARE(data.Applications.size(), size_t(3));
    const today::TApplication& b = data.Applications[0];
    QVERIFY(b.Bvi);
    QCOMPARE(b.Total, uint16_t(250));
    QCOMPARE(b.ScoreCount, uint8_t(2));
    QCOMPARE(b.Scores[1], uint8_t(70));
    // T1 has no exams, so the empty scores column gives a count of 0.
    QCOMPARE(data.Applications[2].ScoreCount, uint8_t(0));
    // Groups are kept by index here too: T1 is the third row, hence 2.
    QCOMPARE(data.Applications[2].Group, 2);
    QCOMPARE(data.Applications[1].Priority, uint8_t(2));
}

// file: 0 groups, 1 applicants, 2 applications; line: the line replaced, 0 to append a row;
// expected: the first message (empty: the folder is good); count: the messages in all.
void TestTodayFolder::faults_data() {
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");
    // One fault can bring others. A wrong header in groups.csv or applicants.csv gives 4 messages,
    // the header's own and three more, as many as there are application rows; a wrong header in
    // applications.csv gives 1.
    QTest::addColumn<int>("count");
    // Long values are cut in messages to their first 40 characters and three dots, so 65 letters x
    // show as these 40.
    const QString x40 = QString(40, 'x');
    // groups.csv
    QTest::newRow("groups header") << 0 << 1 << "group,program,name,category,plan,exams"
                                   << "groups.csv:1: the header must be \"group,program,name,"
                                      "category,plan,exams,vacancies_to\", not \"group,program,"
                                      "name,category,plan,exams\""
                                   << 4;
    // A row with a wrong number of fields gives this one message and none about its single fields.
    QTest::newRow("group fields") << 0 << 0 << "G2,p,n,general,1,"
                                  << "groups.csv:5: 6 fields, expected 7" << 1;
    QTest::newRow("group empty line") << 0 << 0 << "\nG2,p,n,general,1,,"
                                      << "groups.csv:5: empty line" << 1;
    QTest::newRow("group empty") << 0 << 0 << ",p,n,general,1,,"
                                 << "groups.csv:5: group is empty" << 1;
    // The limit counts characters, not bytes: this letter takes two bytes in UTF-8, so 64 of them
    // are 128 bytes and still fit.
    QTest::newRow("group 64 letters") << 0 << 0 << QString(64, QChar(0x44F)) + ",p,n,general,1,,"
                                      << "" << 0;
    QTest::newRow("group 65") << 0 << 0 << QString(65, 'x') + ",p,n,general,1,,"
                              << "groups.csv:5: group \"" + x40 +
                                     "...\" has 65 characters, at most 64"
                              << 1;
    QTest::newRow("group twice") << 0 << 0 << "G1,p,n,general,1,,"
                                 << "groups.csv:5: group \"G1\" is already on line 2" << 1;
    QTest::newRow("program empty") << 0 << 0 << "G2,,n,general,1,,"
                                   << "groups.csv:5: program is empty" << 1;
    // With 33 characters the value is too long for the column but short enough to be shown whole.
    QTest::newRow("program 33") << 0 << 0 << "G2," + QString(33, '1') + ",n,general,1,,"
                                << "groups.csv:5: program \"" + QString(33, '1') +
                                       "\" has 33 characters, at most 32"
                                << 1;
    QTest::newRow("name 301") << 0 << 0 << "G2,p," + QString(301, 'n') + ",general,1,,"
                              << "groups.csv:5: name \"" + QString(40, 'n') +
                                     "...\" has 301 characters, at most 300"
                              << 1;
    // The doubled backslash keeps \xFF as four characters in the row; faults() makes one byte of
    // them. In the expected message they stay four characters, since a byte that is not UTF-8 is
    // shown in that form.
    QTest::newRow("name not UTF-8") << 0 << 0 << "G2,p,n\\xFF,general,1,,"
                                    << "groups.csv:5: name \"n\\xFF\" is not valid UTF-8" << 1;
    QTest::newRow("category") << 0 << 0 << "G2,p,n,common,1,,"
                              << "groups.csv:5: category \"common\" is not one of general, "
                                 "special, separate, target"
                              << 1;
    QTest::newRow("plan sign") << 0 << 0 << "G2,p,n,general,+1,,"
                               << "groups.csv:5: plan is not a whole number: \"+1\"" << 1;
    // The value would be zero and in range, but a sign is refused by its form.
    QTest::newRow("plan negative") << 0 << 0 << "G2,p,n,general,-0,,"
                                   << "groups.csv:5: plan is not a whole number: \"-0\"" << 1;
    QTest::newRow("plan empty") << 0 << 0 << "G2,p,n,general,,,"
                                << "groups.csv:5: plan is not a whole number: \"\"" << 1;
    // Digits alone are not enough: 01 must not pass as another spelling of 1.
    QTest::newRow("plan leading zero") << 0 << 0 << "G2,p,n,general,01,,"
                                       << "groups.csv:5: plan \"01\" has a leading zero" << 1;
    // Both ends of the limit are tried: 1000000 is the last plan accepted and 1000001 the first
    // refused.
    QTest::newRow("plan 1000000") << 0 << 0 << "G2,p,n,general,1000000,,"
                                  << "" << 0;
    QTest::newRow("plan 1000001") << 0 << 0 << "G2,p,n,general,1000001,,"
                                  << "groups.csv:5: plan 1000001 is outside 0..1000000" << 1;
    // These 23 digits do not fit in 64 bits. The fault must still be told as a range, and the
    // message quotes the text of the field instead of printing a number.
    QTest::newRow("plan huge") << 0 << 0 << "G2,p,n,general,99999999999999999999999,,"
                               << "groups.csv:5: plan \"99999999999999999999999\" is outside "
                                  "0..1000000"
                               << 1;
    QTest::newRow("exams 8") << 0 << 0 << "G2,p,n,general,1,a;b;c;d;e;f;g;h,"
                             << "" << 0;
    QTest::newRow("exams 9") << 0 << 0 << "G2,p,n,general,1,a;b;c;d;e;f;g;h;i,"
                             << "groups.csv:5: exams \"a;b;c;d;e;f;g;h;i\" names 9 exams, at "
                                "most 8"
                             << 1;
    // Two semicolons in a row enclose an empty name, which is refused although an empty column as
    // a whole is allowed.
    QTest::newRow("exams empty name") << 0 << 0 << "G2,p,n,general,1,a;;b,"
                                      << "groups.csv:5: exams \"a;;b\" holds an empty name" << 1;
    QTest::newRow("vacancies_to unknown")
        << 0 << 0 << "G2,p,n,special,1,,G9"
        << "groups.csv:5: vacancies_to \"G9\" is no group of the file" << 1;
    QTest::newRow("vacancies_to later") << 0 << 0 << "G2,p,n,special,1,,G3\nG3,p,n,general,1,,"
                                        << "" << 0;
    // A group that points to itself is the shortest cycle.
    QTest::newRow("vacancies_to itself")
        << 0 << 0 << "Z,p,n,general,1,,Z"
        << "groups.csv:5: vacancies_to \"Z\" closes a cycle of transfers: Z -> Z" << 1;
    QTest::newRow("vacancies_to cycle")
        << 0 << 0 << "X,p,n,general,1,,Y\nY,p,n,general,1,,X\nG0,p,n,general,1,,X"
        << "groups.csv:5: vacancies_to \"Y\" closes a cycle of transfers: X -> Y -> X" << 1;
    // applicants.csv
    QTest::newRow("applicants header") << 1 << 1 << "code,name,consent"
                                       << "applicants.csv:1: the header must be \"code,name,"
                                          "consent,pp\", not \"code,name,consent\""
                                       << 4;
    QTest::newRow("applicant fields") << 1 << 0 << "A3,n,1"
                                      << "applicants.csv:4: 3 fields, "
                                         "expected 4"
                                      << 1;
    QTest::newRow("code empty") << 1 << 0 << ",n,1,0"
                                << "applicants.csv:4: code is empty" << 1;
    // Exactly 40 characters fit; the next row adds one more and is refused, with the 40 shown
    // before the dots.
    QTest::newRow("code 40") << 1 << 0 << x40 + ",n,1,0"
                             << "" << 0;
    QTest::newRow("code 41") << 1 << 0 << x40 + "y,n,1,0"
                             << "applicants.csv:4: code \"" + x40 +
                                    "...\" has 41 characters, at most 40"
                             << 1;
    QTest::newRow("code control") << 1 << 0 << "A\\x01,n,1,0"
                                  << "applicants.csv:4: code \"A\\x01\" holds a control character"
                                  << 1;
    // The bytes C2 85 are valid UTF-8 for U+0085, a control character above the ASCII ones. The
    // message holds the character itself, while the byte 01 in the row before is written out as
    // \x01.
    QTest::newRow("code C1 control")
        << 1 << 0 << "A\\xC2\\x85,n,1,0"
        << "applicants.csv:4: code \"A" + QString(QChar(0x85)) + "\" holds a control character"
        << 1;
    QTest::newRow("code blank inside") << 1 << 0 << "123-456-789 00,n,1,0"
                                       << "" << 0;
    QTest::newRow("code twice") << 1 << 0 << "A1,n,1,0"
                                << "applicants.csv:4: code \"A1\" is already on line 2" << 1;
    // C0 AC is an overlong form of the comma. It must be refused as bad UTF-8 and not split the
    // field.
    QTest::newRow("code not UTF-8")
        << 1 << 0 << "\\xC0\\xAC,n,1,0"
        << "applicants.csv:4: code \"\\xC0\\xAC\" is not valid UTF-8" << 1;
    QTest::newRow("consent 2") << 1 << 0 << "A3,n,2,0"
                               << "applicants.csv:4: consent 2 is outside 0..1" << 1;
    QTest::newRow("pp word") << 1 << 0 << "A3,n,1,yes"
                             << "applicants.csv:4: pp is not a whole number: \"yes\"" << 1;
    // applications.csv
    QTest::newRow("applications header")
        << 2 << 1 << "code,group,priority,bvi,total"
        << "applications.csv:1: the header must be \"code,group,priority,bvi,total,scores\", not "
           "\"code,group,priority,bvi,total\""
        << 1;
    QTest::newRow("application fields") << 2 << 0 << "A2,G1,2,0,100"
                                        << "applications.csv:5: 5 fields, expected 6" << 1;
    QTest::newRow("code unknown")
        << 2 << 0 << "Z9,G1,1,0,100,"
        << "applications.csv:5: code \"Z9\" is no applicant of applicants.csv" << 1;
    QTest::newRow("group unknown")
        << 2 << 0 << "A2,G9,2,0,100,"
        << "applications.csv:5: group \"G9\" is no group of groups.csv" << 1;
    // A1 already has priorities 1 and 2, so priority 3 leaves the repeated group as the one fault.
    QTest::newRow("group twice")
        << 2 << 0 << "A1,G1,3,0,100,"
        << "applications.csv:5: code \"A1\" already applies to group \"G1\" on line 2" << 1;
    // A good row of A2 stands between the two rows of A1, so the repeat must be found even when
    // the rows of one applicant are not next to each other.
    QTest::newRow("group twice apart") << 2 << 0 << "A2,G1,2,0,100,\nA1,G1,3,0,100,"
                                       << "applications.csv:6: code \"A1\" already applies to "
                                          "group \"G1\" on line 2"
                                       << 1;
    QTest::newRow("priority twice")
        << 2 << 0 << "A2,G1,1,0,100,"
        << "applications.csv:5: priority 1 of code \"A2\" is already on line 4" << 1;
    QTest::newRow("priority 0") << 2 << 0 << "A2,G1,0,0,100,"
                                << "applications.csv:5: priority 0 is outside 1..99" << 1;
    // The scores are empty although G1 has two exams, and the row is good: scores may be left out
    // as a whole, but not in part, as the rows on scores below show.
    QTest::newRow("priority 99") << 2 << 0 << "A2,G1,99,0,100,"
                                 << "" << 0;
    QTest::newRow("priority 100") << 2 << 0 << "A2,G1,100,0,100,"
                                  << "applications.csv:5: priority 100 is outside 1..99" << 1;
    QTest::newRow("bvi 2") << 2 << 0 << "A2,G1,2,2,100,"
                           << "applications.csv:5: bvi 2 is outside 0..1" << 1;
    // bvi 1 is in range by itself; the fault comes from the category of the group, which has to be
    // looked up in groups.csv.
    QTest::newRow("bvi in a quota")
        << 2 << 0 << "A2,G1q,2,1,100,"
        << "applications.csv:5: bvi 1 in group \"G1q\", which is special: only a general group "
           "admits without exams"
        << 1;
    QTest::newRow("total 1000") << 2 << 0 << "A2,G1,2,0,1000,"
                                << "" << 0;
    QTest::newRow("total 1001") << 2 << 0 << "A2,G1,2,0,1001,"
                                << "applications.csv:5: total 1001 is outside 0..1000" << 1;
    QTest::newRow("total leading zero")
        << 2 << 0 << "A2,G1,2,0,0100,"
        << "applications.csv:5: total \"0100\" has a leading zero" << 1;
    QTest::newRow("scores too few")
        << 2 << 0 << "A2,G1,2,0,100,80"
        << "applications.csv:5: scores \"80\" holds 1 number; group \"G1\" has 2 exams" << 1;
    // An empty column is the sole good value for a group without exams. A1 has no application to
    // T1 yet, so nothing else is wrong with the row.
    QTest::newRow("scores without exams")
        << 2 << 0 << "A1,T1,3,0,100,5"
        << "applications.csv:5: scores \"5\" holds 1 number; group \"T1\" has 0 exams" << 1;
    QTest::newRow("score 101") << 2 << 0 << "A2,G1,2,0,100,80;101"
                               << "applications.csv:5: score 101 is outside 0..100" << 1;
    // The semicolon at the end opens a second score, which is empty. That is told as a bad number
    // and not as a wrong count of scores.
    QTest::newRow("score empty") << 2 << 0 << "A2,G1,2,0,100,80;"
                                 << "applications.csv:5: score is not a whole number: \"\"" << 1;
    QTest::newRow("score leading zero")
        << 2 << 0 << "A2,G1,2,0,100,08;1"
        << "applications.csv:5: score \"08\" has a leading zero" << 1;
    // The quote opened before G1 is still open at the end of the line, and the fault is told for
    // the line where the field began.
    QTest::newRow("quote not closed") << 2 << 0 << "A2,\"G1,2,0,100,"
                                      << "applications.csv:5: a quoted field is not closed" << 1;
    // Quotes are accepted around fields that do not need them, numbers and scores included.
    QTest::newRow("quoted fields") << 2 << 0 << "\"A2\",\"G1\",\"2\",0,100,\"80;70\""
                                   << "" << 0;
}

void TestTodayFolder::faults() {
    QFETCH(int, file);
    QFETCH(int, line);
    QFETCH(QString, row);
    QFETCH(QString, expected);
    QFETCH(int, count);
    // "\xNN" in a row stands for that byte.
    std::string bytes;
    const std::string text = row.toStdString();
    for (size_t k = 0; k < text.size(); ++k) {
        if (text.compare(k, 2, "\\x") == 0 && k + 3 < text.size() + 1) {
            // The two characters after \x are read as a hexadecimal number: FF gives 255, stored
            // as one byte.
            bytes += static_cast<char>(std::stoi(text.substr(k + 2, 2), nullptr, 16));
            // Together with the step of the loop this passes the four characters of \xFF.
            k += 3;
        } else {
            bytes += text[k];
        }
    }
    // The order matches the file column, so files[file] is the text to edit. The copies are made
    // anew for each row of data and leave the constants as they are.
    std::string files[3] = {kGroups, kApplicants, kApplications};
    files[file] = Edited(files[file], line, bytes);
    today::TData data;
    std::vector<std::string> faults;
    const bool ok = Parse(files[0], files[1], files[2], data, faults);
    // The messages are joined to be printed if the next check fails; otherwise the log would not
    // say what was found.
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    QVERIFY2(ok == expected.isEmpty(), all.c_str());
    // The count catches messages that follow the expected one, since the text of the first alone
    // is compared.
    QCOMPARE(int(faults.size()), count);
    // A good folder has no first message to look at.
    if (count)
        QCOMPARE(QString::fromStdString(faults[0]), expected);
}

void TestTodayFolder::faultsAreCutAfterTen() {
    // Found by three checks in two passes: the ten kept are the first by line.
    std::string b = kApplications;
    for (int k = 0; k < 12; ++k)
        b += k % 2 ? "A2,G1,1,0,100,\n" : "A2,G1,2,0,1001,\n";
    today::TData data;
    std::vector<std::string> faults;
    QVERIFY(!Parse(kGroups, kApplicants, b, data, faults));
    // Ten messages and a closing line that counts the rest.
    QCOMPARE(faults.size(), size_t(11));
    QCOMPARE(faults[0], std::string("applications.csv:5: total 1001 is outside 0..1000"));
    QCOMPARE(faults[1],
             std::string("applications.csv:6: priority 1 of code \"A2\" is already on line 4"));
    QCOMPARE(faults[4], std::string("applications.csv:8: code \"A2\" already applies to group "
                                    "\"G1\" on line 6"));
    QCOMPARE(faults[9], std::string("applications.csv:12: priority 1 of code \"A2\" is already "
                                    "on line 4"));
    // 17 faults less the 10 shown.
    QCOMPARE(faults[10], std::string("applications.csv: 7 more faults not shown"));
}

void TestTodayFolder::faultyFolderLeavesTheDataAlone() {
    today::TData data;
    std::vector<std::string> faults;
    QVERIFY(Parse(kGroups, kApplicants, kApplications, data, faults));
    // The same data goes into a second reading, which fails. The checks below find the three
    // applications and three groups of the first reading, so a failed reading neither clears nor
    // adds to them.
    QVERIFY(!Parse(kGroups, kApplicants, kApplications + "A2,G1,2,0,1001,\n", data, faults));
    QCOMPARE(data.Applications.size(), size_t(3));
    QCOMPARE(data.Groups.size(), size_t(3));
    // Every file is checked, whatever the others hold.
    faults.clear();
    QVERIFY(!Parse(kGroups + "G2,p,n,general,x,,\n", kApplicants + "A3,n,2,0\n",
                   kApplications + "A2,G1,2,0,1001,\n", data, faults));
    // One fault in each text gives three messages, in the order groups, applicants, applications.
    QCOMPARE(faults.size(), size_t(3));
    QCOMPARE(faults[0].substr(0, 13), std::string("groups.csv:5:"));
    QCOMPARE(faults[1].substr(0, 17), std::string("applicants.csv:4:"));
    QCOMPARE(faults[2].substr(0, 19), std::string("applications.csv:5:"));
}

void TestTodayFolder::bomAndCrLfAreAccepted() {
    // Puts a UTF-8 byte order mark before the text and a CR before every LF. A mark left in place
    // would spoil the first name of the header, and a CR left in place would stick to the last
    // field of a row.
    const auto crlf = [](std::string s) {
        std::string out = "\xEF\xBB\xBF";
        for (const char c : s)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    today::TData data;
    std::vector<std::string> faults;
    QVERIFY(Parse(crlf(kGroups), crlf(kApplicants), crlf(kApplications), data, faults));
    // An empty last column must still be empty without its CR, and G1 in the next row must still
    // be found by its name.
    QCOMPARE(data.Groups[0].VacanciesTo, -1);
    QCOMPARE(data.Groups[1].VacanciesTo, 0);
    QCOMPARE(data.Applications[2].ScoreCount, uint8_t(0));
    QCOMPARE(data.Applicants[1].Pp, true);
}

void TestTodayFolder::folderIsWrittenAndReadBack() {
    today::TData data;
    std::vector<std::string> faults;
    QVERIFY(Parse(kGroups, kApplicants, kApplications, data, faults));
    // The process id keeps runs that go on at the same time out of each other's folders.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("today-folder-" + std::to_string(::getpid())))
            .string();
    // Neither dir nor day inside it has been made by the test, so the writer has to create both.
    QVERIFY(WriteTodayFolder(dir + "/day", data, stderr));
    // The constants are in the form the writer uses: LF line ends, quotes just where a comma needs
    // them, no mark in front. A change of that form breaks these comparisons even if the files
    // still read well.
    QCOMPARE(Text(dir + "/day/groups.csv"), kGroups);
    QCOMPARE(Text(dir + "/day/applicants.csv"), kApplicants);
    QCOMPARE(Text(dir + "/day/applications.csv"), kApplications);
    today::TData back;
    // Equal bytes are not enough here: the reading from disk must accept the folder and find the
    // transfer of G1q again.
    QVERIFY(ReadTodayFolder(dir + "/day", back, faults));
    QCOMPARE(back.Applications.size(), data.Applications.size());
    QCOMPARE(back.Groups[1].VacanciesTo, 0);
    // Nothing is left under a temporary name.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir + "/day"))
        ++files;
    QCOMPARE(files, size_t(3));
    std::filesystem::remove_all(dir);
}

void TestTodayFolder::missingFilesAreNamed() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("today-missing-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the folder is read.
    std::ofstream(dir + "/groups.csv") << kGroups;
    today::TData data;
    std::vector<std::string> faults;
    QVERIFY(!ReadTodayFolder(dir, data, faults));
    // Both absent files are named in one go; the reading does not stop at the first.
    QCOMPARE(faults.size(), size_t(2));
    // A reading from disk gives the whole path and the system's reason, unlike the texts given to
    // Parse, whose messages have the bare file name.
    QCOMPARE(faults[0], dir + "/applicants.csv: cannot open: No such file or directory");
    QCOMPARE(faults[1], dir + "/applications.csv: cannot open: No such file or directory");
    // A faulty file in a folder is named with its path.
    std::ofstream(dir + "/applicants.csv") << kApplicants << "A1,n,1,0\n";
    std::ofstream(dir + "/applications.csv") << kApplications;
    // The messages about the absent files are dropped, so the count below is that of the second
    // reading.
    faults.clear();
    QVERIFY(!ReadTodayFolder(dir, data, faults));
    QCOMPARE(faults.size(), size_t(1));
    QCOMPARE(faults[0], dir + "/applicants.csv:4: code \"A1\" is already on line 2");
    std::filesystem::remove_all(dir);
}

// A folder of many applications, read in parts on threads and in one piece: the same records
// and the same messages, whatever the edits.
void TestTodayFolder::partsOnThreadsReadAsOnePiece_data() {
    // The word tells the test which edit to make to the generated texts; an empty word leaves them
    // good.
    QTest::addColumn<QString>("edit");
    QTest::newRow("good") << "";
    QTest::newRow("no last line break") << "open end";
    QTest::newRow("BOM and CR LF") << "crlf";
    QTest::newRow("faults everywhere") << "faults";
    QTest::newRow("a quote") << "quote";
    QTest::newRow("an applicant apart") << "apart";
    QTest::newRow("a code three times, far apart") << "thrice";
}

void TestTodayFolder::partsOnThreadsReadAsOnePiece() {
    QFETCH(QString, edit);
    // a keeps the rows of A1 and A2, so applicant Ck is on line k + 4, while b starts from its
    // header alone and has Ck on line k + 2. The line numbers expected below rest on this, as long
    // as no extra row has gone in before.
    std::string a = kApplicants, b = "code,group,priority,bvi,total,scores\n";
    for (int k = 0; k < 3000; ++k) {
        const std::string code = std::string("C").append(std::to_string(k));
        a += code + ",n,1,0\n";
        // The row is good as it stands: priorities run from 1 to 3, totals from 0 to 999, and
        // there are two scores for the two exams of G1.
        b +=
            code + ",G1," + std::to_string(1 + k % 3) + ",0," + std::to_string(k % 1000) + ",1;2\n";
        // Eight rows, from k = 7 to k = 2814, spread over the file. Each has a consent out of
        // range and a code already used one line above.
        if (edit == "faults" && k % 401 == 7)
            a += code + ",n,2,0\n";
        // Eight rows again, from k = 5 to k = 2784. An odd k repeats the group, and an even k has
        // a priority that is not a number.
        if (edit == "faults" && k % 397 == 5)
            b += code + ",G1," + (k % 2 ? "1" : "x") + ",0,1,1;2\n";
        if (edit == "faults" && k == 2000)
            b += "\n";
        if (edit == "thrice" && (k == 1000 || k == 2500))
            a += "C2,m,0,0\n";
        if (edit == "apart" && k == 1500)
            b += "C7,T1,7,0,5,\nC9,G1,3,0,5,1;2\n";
    }
    // A single quote at the very end: the rows before it have none, and the result must not depend
    // on that.
    if (edit == "quote")
        b += "\"C1\",T1,9,0,5,\n";
    if (edit == "open end")
        b.pop_back();
    std::string g = kGroups;
    if (edit == "crlf") {
        // All three files are changed, so the mark and the CR are met in files of a few lines and
        // of thousands.
        for (std::string* t : {&g, &a, &b}) {
            std::string out = "\xEF\xBB\xBF";
            for (const char c : *t)
                out += c == '\n' ? std::string("\r\n") : std::string(1, c);
            *t = out;
        }
    }
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("today-parts-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/groups.csv", std::ios::binary) << g;
    std::ofstream(dir + "/applicants.csv", std::ios::binary) << a;
    std::ofstream(dir + "/applications.csv", std::ios::binary) << b;
    // The two readings go into separate records and messages, so that nothing of the first can
    // stand in for a result of the second.
    today::TData whole, parts;
    std::vector<std::string> wholeFaults, partFaults;
    bool wholeOk, partsOk;
    {
        // One thread gives the result to compare with. The braces end this forced count before the
        // next one is set.
        const par::TForcedThreads one(1);
        wholeOk = ReadTodayFolder(dir, whole, wholeFaults);
    }
    {
        const par::TForcedThreads several(5);
        partsOk = ReadTodayFolder(dir, parts, partFaults);
    }
    // Removed before the checks, because a failed QCOMPARE leaves the function at once and the
    // folder would stay behind. The path is still needed below as text for the messages.
    std::filesystem::remove_all(dir);
    QCOMPARE(partsOk, wholeOk);
    // Comparing the two readings alone would let them be wrong together, so the outcome is also
    // checked against the edit.
    QCOMPARE(wholeOk, edit != "faults" && edit != "apart" && edit != "thrice");
    // Texts, line numbers and order must agree, so parts read at the same time may not tell their
    // faults in the order they finish.
    QCOMPARE(partFaults, wholeFaults);
    // The sizes come first, since a difference here ends the test before the loop could index past
    // the shorter one.
    QCOMPARE(parts.Applicants.size(), whole.Applicants.size());
    for (size_t k = 0; k < whole.Applicants.size(); ++k)
        QCOMPARE(parts.Applicants[k].Code, whole.Applicants[k].Code);
    QCOMPARE(parts.Applications.size(), whole.Applications.size());
    for (size_t k = 0; k < whole.Applications.size(); ++k) {
        // The applicant is an index into the whole file, so a part that counted from its own
        // beginning would show here.
        QCOMPARE(parts.Applications[k].Applicant, whole.Applications[k].Applicant);
        QCOMPARE(parts.Applications[k].Total, whole.Applications[k].Total);
        QCOMPARE(parts.Applications[k].Priority, whole.Applications[k].Priority);
    }
    // One row for each of the 3000 applicants, and one more for the edit with quotes.
    if (wholeOk)
        QCOMPARE(whole.Applications.size(), size_t(3000 + (edit == "quote")));
    // A file gives at most ten messages and a closing count, eleven lines. 21 is therefore ten
    // from one file and eleven from the other.
    if (edit == "faults") // both files' faults, the first ten of each by line
        QCOMPARE(wholeFaults.size(), size_t(21));
    if (edit == "thrice") // both later rows told against the first, in the order of lines
        QCOMPARE(wholeFaults,
                 std::vector<std::string>(
                     {dir + "/applicants.csv:1005: code \"C2\" is already on line 6",
                      dir + "/applicants.csv:2506: code \"C2\" is already on line 6"}));
    if (edit == "apart")
        QCOMPARE(wholeFaults.back(),
                 dir + "/applications.csv:1504: code \"C9\" already applies to group \"G1\" on "
                       "line 11");
}

// The applicants' texts are views into the data's own store: a copy has its own, a move takes
// them along, and neither dangles once the data they came from is gone (ASan tells).
void TestTodayFolder::textsOutliveTheDataTheyCameFrom() {
    // Declared outside the block so that they live on after data, whose texts they were filled
    // from, has been destroyed.
    today::TData copy, assigned, moved;
    // The record put in beforehand must be replaced by the later assignment: with Z0 kept, the
    // size below would be 3.
    assigned.AddApplicant("Z0", "Кто-то");
    {
        today::TData data;
        std::vector<std::string> faults;
        QVERIFY(Parse(kGroups, kApplicants, kApplications, data, faults));
        // The copy passes through a temporary that is gone at the end of the statement, so views
        // left pointing into the temporary would dangle already here.
        copy = today::TData(data);
        // Assigned while data still holds its records, so it has to come before the move.
        assigned = data;
        moved = std::move(data);
        data.AddApplicant("X9", "Никто"); // the data moved from writes into a store of its own
        QCOMPARE(data.Applicants.back().Code, std::string_view("X9"));
    }
    // By now data is gone. Reading the characters, and not just the sizes, is what touches the
    // memory behind the views; the size of 2 also shows that X9 did not reach moved.
    for (const today::TData* d : {&copy, &assigned, &moved}) {
        QCOMPARE(d->Applicants.size(), size_t(2));
        QCOMPARE(d->Applicants[0].Code, std::string_view("A1"));
        QCOMPARE(d->Applicants[0].Name, std::string_view("Иванов И.И."));
        QCOMPARE(d->Applicants[1].Code, std::string_view("A2"));
        QVERIFY(d->Applicants[1].Name.empty());
    }
}

// No application object is made, since the tests need neither an event loop nor a window.
QTEST_APPLESS_MAIN(TestTodayFolder)
#include "tst_today_folder.moc"
