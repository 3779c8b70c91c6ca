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
#include "text/cp1251.h"

#include <QtTest>

#include <cstdio>

namespace {

// The table as its columns are defined, one row per entry, written the simplest way.
std::string Expected() {
    TCsvOut out(nullptr);
    out.Header("list,code,position,regnom,fio,orig,prior,sumbal,profbal,attbal,lgota,within_plan");
    for (size_t k = 0; k < MC.size(); ++k)
        for (uint32_t j = 0; j < MC[k].Count; ++j) {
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
            out.Num(j < MC[k].Plan);
            out.EndRow();
        }
    return std::string(out.View());
}

std::string Written(unsigned workers) {
    const par::TForcedThreads forced(workers);
    TCsvOut out(nullptr);
    WriteLists(out);
    return std::string(out.View());
}

} // namespace

class TestListsOut final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void anyThreadsWriteTheSameTable_data();
    void anyThreadsWriteTheSameTable();
    void lostOutputIsTold();
};

void TestListsOut::initTestCase() {
    ConfTree = &Catalogue();
    CreateLists();
    // Large enough for many blocks of rows in the larger lists and a ring that wraps round.
    const TGeneratedDataset d = Generate(12, 777);
    LoadData(d.LinesA, d.LinesB);
    QVERIFY(MB.size() > 80000);
}

void TestListsOut::anyThreadsWriteTheSameTable_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("listing") << static_cast<int>(TMode::Konk);
    QTest::newRow("placement") << static_cast<int>(TMode::PrikazKop);
}

void TestListsOut::anyThreadsWriteTheSameTable() {
    QFETCH(int, mode);
    ApplyMode(static_cast<TMode>(mode));
    const std::string expected = Expected();
    for (unsigned workers : {1u, 2u, 3u, 7u, 16u})
        QVERIFY2(Written(workers) == expected, qPrintable(QString("workers %1").arg(workers)));
}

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
