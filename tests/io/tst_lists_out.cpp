// The lists table written by several threads is exactly the table of one thread, whatever the
// number of threads, and a lost output is still told.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "io/csv_out.h"
#include "io/tables.h"
#include "konk/mode.h"
#include "par/threads.h"
#include "support/builders.h"
#include "text/cp1251.h"

#include <QtTest>

#include <cstdio>

namespace {

// The table as its columns are defined, one row per entry, written the simplest way.
std::string Expected() {
    // With no file behind it the writer keeps the rows in its buffer, where View finds them at the
    // end.
    TCsvOut out(nullptr);
    out.Header("list,code,position,regnom,fio,orig,prior,sumbal,profbal,attbal,lgota,within_plan");
    for (size_t k = 0; k < MC.size(); ++k)
        for (uint32_t j = 0; j < MC[k].Count; ++j) {
            // An entry of Items is an index into MB, and its Abit is an index into MA. Both must
            // be in range here, so the lists have to be filled before the call.
            const TMB& b = MB[MC[k].Items[j]];
            const TMA& a = MA[b.Abit];
            out.Num(static_cast<int64_t>(k));
            out.Field(cp::ToUtf8(MC[k].Code));
            out.Num(j + 1);
            out.Field(cp::ToUtf8(a.RegNom));
            out.Field(cp::ToUtf8(a.FIO));
            out.Num(a.Orig != 0);
            out.Num(b.Prior);
            out.Num(b.SumBal);
            out.Num(b.ProfBal);
            out.Num(a.AttBal);
            out.Num(a.Lgota);
            // j counts from 0 here but from 1 in the position column: with Plan 2 and Count 3 the
            // three rows end in 1, 1, 0.
            out.Num(j < MC[k].Plan);
            out.EndRow();
        }
    // The view looks into the buffer of out, which ends with this function, so the text is copied.
    return std::string(out.View());
}

// The forced count lives until the return, so WriteLists runs wholly under it.
std::string Written(unsigned workers) {
    const par::TForcedThreads forced(workers);
    TCsvOut out(nullptr);
    WriteLists(out);
    return std::string(out.View());
}

} // namespace

// MC, MB and MA are shared by the slots, which Qt Test runs in the order declared. The tests that
// use the big dataset of initTestCase therefore stand before oddFieldsAsTheirColumns, which fills
// the tables with rows of its own.
class TestListsOut final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void anyThreadsWriteTheSameTable_data();
    void anyThreadsWriteTheSameTable();
    void lostOutputIsTold();
    void oddFieldsAsTheirColumns_data();
    void oddFieldsAsTheirColumns();
};

void TestListsOut::initTestCase() {
    ConfTree = &Catalogue();
    CreateLists();
    // Large enough for many blocks of rows in the larger lists and a ring that wraps round.
    const TGeneratedDataset d = Generate(12, 777);
    LoadData(d.LinesA, d.LinesB);
    // Qt Test runs no test after a failed initTestCase, so a dataset that came out too small stops
    // the class instead of letting the comparisons pass on short lists.
    QVERIFY(MB.size() > 80000);
}

void TestListsOut::anyThreadsWriteTheSameTable_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("listing") << static_cast<int>(TMode::Konk);
    QTest::newRow("placement") << static_cast<int>(TMode::PrikazKop);
}

// Expected is taken after ApplyMode and before the loop, so both writers read the same state of
// the lists. One worker compares the fast writer itself with the simple one; the larger counts add
// the joining of parts.
void TestListsOut::anyThreadsWriteTheSameTable() {
    QFETCH(int, mode);
    ApplyMode(static_cast<TMode>(mode));
    const std::string expected = Expected();
    for (unsigned workers : {1u, 2u, 3u, 7u, 16u})
        QVERIFY2(Written(workers) == expected, qPrintable(QString("workers %1").arg(workers)));
}

void TestListsOut::oddFieldsAsTheirColumns_data() {
    QTest::addColumn<std::string>("code");
    QTest::addColumn<std::string>("regnom");
    QTest::addColumn<std::string>("fio"); // Windows-1251
    QTest::addColumn<int>("value");       // every score, the priority, orig and the benefit
    QTest::addColumn<int>("entries");
    QTest::newRow("plain") << std::string("L0") << std::string("A001")
                           << std::string("\xC8\xE2\xE0\xED\xEE\xE2 \xC8.\xC8.") << 250 << 3;
    QTest::newRow("quotes and commas")
        << std::string("K\"1,2") << std::string("A,1") << std::string("O\"Brien, \xC0.") << 7 << 3;
    QTest::newRow("line breaks") << std::string("L\r\n") << std::string("A\n")
                                 << std::string("\xC0\r\xC1") << 0 << 2;
    // Forty Cyrillic letters are 40 bytes in Windows-1251 and 80 in UTF-8.
    QTest::newRow("long code") << std::string(40, '\xCA') << std::string("A001")
                               << std::string("\xDF") << 5 << 3;
    QTest::newRow("empty texts") << std::string() << std::string() << std::string() << 1 << 2;
    // The 46 bytes grow to 98: forty letters of two bytes and six signs of three.
    QTest::newRow("long name of three-byte forms")
        << std::string("L0") << std::string("A001")
        << std::string(40, '\xC0') + "\x88\x99\xB9\x88\x99\xB9" << 65535 << 3;
    // 65535 is the largest unsigned 16-bit number, five digits in the score columns.
    QTest::newRow("largest numbers")
        << std::string("L0") << std::string("A001") << std::string("\xDF") << 65535 << 3;
    QTest::newRow("positions in thousands")
        << std::string("L0") << std::string("A001") << std::string("\xDF \xDF.") << 999 << 2500;
}

// Texts that need quotes or conversion, numbers at the ends of their ranges, positions past
// the short forms: each column as the simple writer puts it.
void TestListsOut::oddFieldsAsTheirColumns() {
    QFETCH(std::string, code);
    QFETCH(std::string, regnom);
    QFETCH(std::string, fio);
    QFETCH(int, value);
    QFETCH(int, entries);
    fx::Lists({2, 0});
    MC[0].Code = code;
    for (int j = 0; j < entries; ++j) {
        // The first argument is kept within a byte: 65535 gives 255 and 999 gives 231.
        const int32_t a = fx::Abit(value % 256, value, value);
        MA[size_t(a)].RegNom = regnom;
        MA[size_t(a)].FIO = fio;
        fx::App(a, value, j % 2, value, value);
    }
    ApplyMode(TMode::Konk);
    // Checked before the tables are compared, since two tables with a header and no rows would
    // also be equal.
    QCOMPARE(MC[0].Count + MC[1].Count, uint32_t(entries));
    const std::string expected = Expected();
    for (unsigned workers : {1u, 3u})
        QCOMPARE(Written(workers), expected);
}

// On Linux /dev/full opens normally and refuses what is written with "no space left", so the loss
// shows up at a write or a flush, and Flush has to return false.
void TestListsOut::lostOutputIsTold() {
    ApplyMode(TMode::Konk);
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (!full)
        QSKIP("no /dev/full here");
    for (unsigned workers : {2u, 5u}) {
        const par::TForcedThreads forced(workers);
        TCsvOut out(full);
        WriteLists(out);
        QVERIFY(!out.Flush());
    }
    std::fclose(full);
}

QTEST_GUILESS_MAIN(TestListsOut)
#include "tst_lists_out.moc"
