// Import of dataset files in-process: all or nothing, bounded messages, no fault on any bytes.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "io/import.h"

#include <QtTest>

#include <random>

namespace {

// Runs ImportDatasetText on a small valid pair of files, this one for the applicants and kB for
// their applications, and on damaged copies of them. An accepted import must fill the global
// arrays MA and MB; a refused one must return false with messages and leave both arrays as they
// were. MC has to be filled first, as initTestCase does, because the spec numbers are places in
// it.
const std::string kA = "index,regnom,fio,orig,attbal,lgota\n"
                       "0,1001,Иванов И.И.,1,425,0\n"
                       "1,1002,\"Петрова, А.Б.\",0,380,1\n"
                       "2,1003,Сидоров В.Г.,1,500,3\n";
// The abit column gives an applicant's index in kA and never falls from row to row. Spec 45 is the
// last place in the 46 entries of MC.
const std::string kB = "index,abit,prior,spec,sumbal,profbal\n"
                       "0,0,1,0,250,80\n"
                       "1,0,2,5,240,70\n"
                       "2,1,1,0,260,90\n"
                       "3,2,1,45,200,60\n";

// The two names are only labels here: no file is opened, and the messages begin with them.
bool Import(const std::string& a, const std::string& b, std::vector<std::string>& errors) {
    return ImportDatasetText("a.csv", a, "b.csv", b, errors);
}

} // namespace

class TestImport final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void goodFilesFillTheArrays();
    void badFilesLeaveTheArraysAlone();
    void manyFaultsAreCut();
    void unreadableApplicantsBlameNoApplication_data();
    void unreadableApplicantsBlameNoApplication();
    void namesConvertOrAreRefused_data();
    void namesConvertOrAreRefused();
    void mutatedFilesNeverBreakTheInvariants();
};

// Qt Test calls this once before the other slots.
void TestImport::initTestCase() {
    ConfTree = &Catalogue();
    CreateLists();
    QCOMPARE(MC.size(), size_t(46));
}

void TestImport::goodFilesFillTheArrays() {
    std::vector<std::string> errors;
    QVERIFY(Import(kA, kB, errors));
    QVERIFY(errors.empty());
    QCOMPARE(MA.size(), size_t(3));
    QCOMPARE(MB.size(), size_t(4));
    // The quotes around the field are gone, its comma is kept, and the text has turned from UTF-8
    // into Windows-1251.
    QCOMPARE(MA[1].FIO, std::string("\xCF\xE5\xF2\xF0\xEE\xE2\xE0, \xC0.\xC1.")); // Windows-1251
    QCOMPARE(MA[1].RegNom, std::string("1002"));
    QCOMPARE(MA[2].Lgota, uint16_t(3));
    QCOMPARE(MA[0].AttBal, uint16_t(425));
    // The file has no such column; after an import the field holds -1.
    QCOMPARE(MA[0].Place, -1);
    QCOMPARE(MB[3].Spec, 45);
    QCOMPARE(MB[3].Abit, 2);
    QCOMPARE(MB[1].Prior, uint16_t(2));
}

void TestImport::badFilesLeaveTheArraysAlone() {
    std::vector<std::string> errors;
    // A good import comes first, so that there is something the refused one could spoil.
    QVERIFY(Import(kA, kB, errors));
    const std::string badB = kB + "4,1,1,0,250,80\n"; // abit 1 after abit 2
    // The fourth applicant is valid. If the applicants were stored before the applications were
    // checked, MA would have 4 entries below.
    QVERIFY(!Import(kA + "3,1004,Новый Н.Н.,1,400,0\n", badB, errors));
    QCOMPARE(errors.size(), size_t(1));
    QCOMPARE(errors[0], std::string("b.csv:6: abit 1 after abit 2: the applications of one "
                                    "applicant must stand together, in non-decreasing abit "
                                    "order"));
    QCOMPARE(MA.size(), size_t(3));
    QCOMPARE(MB.size(), size_t(4));
}

void TestImport::manyFaultsAreCut() {
    std::string b = kB;
    // 36 rows with one fault each: the index goes on correctly and abit 2 keeps the order, but
    // prior 9 is out of range.
    for (int i = 4; i < 40; ++i)
        b += std::to_string(i) + ",2,9,0,1,1\n";
    std::vector<std::string> errors;
    QVERIFY(!Import(kA, b, errors));
    // Ten faults are told in full, and one closing line stands for the other 26.
    QCOMPARE(errors.size(), size_t(11));
    QCOMPARE(errors[0], std::string("b.csv:6: prior 9 is outside 0..7"));
    QCOMPARE(errors[10], std::string("b.csv: further faults not shown"));
}

void TestImport::unreadableApplicantsBlameNoApplication_data() {
    QTest::addColumn<std::string>("applicants");
    QTest::addColumn<std::string>("fault");
    std::string wrongHeader = kA;
    wrongHeader[0] = 'X';
    std::string brokenQuotes = kA; // 0,"001,... runs on to the next quote, on line 3
    brokenQuotes[kA.find("1001")] = '"';
    QTest::newRow("wrong header") << wrongHeader << std::string("a.csv:1: the header must be");
    QTest::newRow("broken quotes") << brokenQuotes << std::string("a.csv:2: a quoted field");
}

// When the applicants file cannot be read to its end, the applications are not blamed for
// applicants that may well stand in it.
void TestImport::unreadableApplicantsBlameNoApplication() {
    QFETCH(std::string, applicants);
    QFETCH(std::string, fault);
    std::vector<std::string> errors;
    QVERIFY(!Import(applicants, kB, errors));
    // None of the applicants was read, yet the four rows of kB must not add messages of their own.
    QCOMPARE(errors.size(), size_t(1));
    // Searching backwards from position 0 can match only there, so this tests how the message
    // begins.
    QVERIFY2(errors[0].rfind(fault, 0) == 0, errors[0].c_str());
}

void TestImport::namesConvertOrAreRefused_data() {
    QTest::addColumn<std::string>("fio");
    QTest::addColumn<bool>("good");
    QTest::addColumn<std::string>("cp1251");
    // For a refused name the last column stays empty and is not looked at.
    auto row = [](const char* name, const std::string& fio, bool good, const std::string& to) {
        QTest::newRow(name) << fio << good << to;
    };
    row("Cyrillic at both ends of the range", "\xD0\x90\xD1\x8F", true, "\xC0\xFF");
    // These two letters lie outside the run from C0 to FF that holds the rest of the Russian
    // alphabet.
    row("Ё and ё", "\xD0\x81\xD1\x91", true, "\xA8\xB8");
    row("no-break space and U+0098", "\xC2\xA0\xC2\x98", true, "\xA0\x98");
    // The blank also ends the hex escape, which would otherwise take in the digit 5.
    row("three bytes: the numero sign", "\xE2\x84\x96 5", true, "\xB9 5");
    row("two bytes 1251 cannot hold: À", "\xC3\x80", false, "");
    row("two bytes 1251 cannot hold: Greek alpha", "\xCE\xB1", false, "");
    // The bits give 1 * 64 + 1 = 65, the letter A, but UTF-8 allows only the shortest form.
    row("overlong spelling of A", "\xC1\x81", false, "");
    row("overlong spelling of NUL", "\xC0\x80", false, "");
    // In the file the next byte is the comma that ends the field, and it must not be taken as the
    // second half of a letter.
    row("lead byte at the end", "\xD0", false, "");
    // The literal is split because A is a hex digit and would become part of the escape.
    row("lead byte before ASCII",
        "\xD0"
        "A",
        false, "");
    row("lone continuation byte", "\x90", false, "");
    // The bytes decode to U+D800, which UTF-8 does not allow.
    row("surrogate", "\xED\xA0\x80", false, "");
    row("four bytes", "\xF0\x9F\x98\x80", false, "");
}

// Names are read from UTF-8 two bytes at a time where they can be; whatever the strict
// decoder refuses, or Windows-1251 cannot hold, stays a fault.
void TestImport::namesConvertOrAreRefused() {
    QFETCH(std::string, fio);
    QFETCH(bool, good);
    QFETCH(std::string, cp1251);
    // The name goes in without quotes, so it must hold no comma, quote or line break, or the row
    // would change its shape.
    const std::string a = "index,regnom,fio,orig,attbal,lgota\n0,1001," + fio + ",1,425,0\n";
    const std::string b = "index,abit,prior,spec,sumbal,profbal\n0,0,1,0,250,80\n";
    std::vector<std::string> errors;
    QCOMPARE(Import(a, b, errors), good);
    if (good) {
        QCOMPARE(MA[0].FIO, cp1251);
    } else {
        QCOMPARE(errors.size(), size_t(1));
        QVERIFY2(errors[0].find("fio") != std::string::npos, errors[0].c_str());
    }
}

void TestImport::mutatedFilesNeverBreakTheInvariants() {
    std::mt19937 rng(5);
    // Digits and separators damage the structure, D0 begins a two-byte letter, and FF occurs
    // nowhere in UTF-8.
    const std::string bytes = "0123456789,-\"\n\r ;x\xD0\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string a = kA, b = kB;
        std::string& t = rng() % 2 ? a : b;
        for (int m = 1 + rng() % 3; m > 0; --m) {
            // The position may be the very end, where a byte can be inserted but none erased or
            // replaced.
            const size_t at = rng() % (t.size() + 1);
            switch (rng() % 3) {
            case 0:
                t.insert(at, 1, bytes[rng() % bytes.size()]);
                break;
            case 1:
                if (at < t.size())
                    t.erase(at, 1);
                break;
            default:
                if (at < t.size())
                    t[at] = bytes[rng() % bytes.size()];
            }
        }
        std::vector<std::string> errors;
        if (!Import(a, b, errors)) {
            QVERIFY(!errors.empty());
            // After a refusal the arrays hold an earlier state, so there is nothing new to check.
            continue;
        }
        // Starting from 0 makes the first comparison refuse a negative abit as well, before the
        // cast to size_t could turn it into a large number.
        int32_t prev = 0;
        for (const TMB& x : MB) {
            QVERIFY(x.Abit >= prev && static_cast<size_t>(x.Abit) < MA.size());
            QVERIFY(x.Spec >= 0 && static_cast<size_t>(x.Spec) < MC.size());
            QVERIFY(x.Prior <= 7);
            prev = x.Abit;
        }
        for (const TMA& x : MA) {
            // A number that gained or lost a character must have been refused.
            QCOMPARE(x.RegNom.size(), size_t(4));
            QVERIFY(x.Orig <= 1 && x.Lgota <= 3);
        }
    }
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
