// The reserve list: joined application values through the index, and the rows it shows.
#include "data/reserve.h"
#include "support/core_state.h"
#include "support/random_dataset.h"
#include "support/small_dataset.h"

#include <QtTest>

#include <random>

namespace {

// JoinApps as a plain scan of MB, the reference the index must reproduce.
std::string ScanJoin(int32_t abit, int kind) {
    std::string out;
    bool first = true;
    for (const TMB& b : MB) {
        if (b.Abit != abit)
            continue;
        if (!first)
            out += '/';
        first = false;
        switch (kind) {
        case 1:
            if (b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size())
                out += MC[b.Spec].Code;
            break;
        case 2:
            out += std::to_string(b.Prior);
            break;
        case 3:
            out += std::to_string(b.SumBal);
            break;
        case 4:
            out += std::to_string(b.ProfBal);
            break;
        }
    }
    return out;
}

} // namespace

class TestReserve final : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void joinsInMbOrder();
    void joinsMatchScanOnRandomData();
    void joinsMatchScanWithStrayAbits_data();
    void joinsMatchScanWithStrayAbits();
    void indexFollowsChangesOfMb();
    void rowsOnePerUnplacedApplicant();
    void applicantWithoutApplicationGetsOwnRow();
    void twoLowPriorityApplicationsGiveOneRow();
    void rowsMatchCountOnRandomData();
    void visitGivesRowsWithTheirApplications_data();
    void visitGivesRowsWithTheirApplications();
};

void TestReserve::joinsInMbOrder() {
    SetFixture({5, 5, 5}, {1, 1},
               {{0, 1, 2, 250, 80}, {0, 2, 0, 241, 7}, {0, 3, 1, 199, 65}, {1, 1, 1, 100, 40}});
    QCOMPARE(JoinApps(0, 1), std::string("L2/L0/L1"));
    QCOMPARE(JoinApps(0, 2), std::string("1/2/3"));
    QCOMPARE(JoinApps(0, 3), std::string("250/241/199"));
    QCOMPARE(JoinApps(0, 4), std::string("80/7/65"));
    QCOMPARE(JoinApps(1, 1), std::string("L1")); // one application: no "/"
    QCOMPARE(JoinApps(2, 1), std::string());     // no such applicant
    QCOMPARE(JoinApps(-1, 2), std::string());
    std::string out = "x";
    AppendJoinApps(out, 0, 2);
    QCOMPARE(out, std::string("x1/2/3"));
}

void TestReserve::joinsMatchScanOnRandomData() {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        fx::RandomFixture(rng, round % 3 != 0);
        BuildAppIndex(); // the fixture may reuse MB's storage at the same size
        for (int32_t a = -1; a <= static_cast<int32_t>(MA.size()) + 1; ++a)
            for (int kind = 0; kind <= 5; ++kind)
                QCOMPARE(JoinApps(a, kind), ScanJoin(a, kind));
    }
}

void TestReserve::joinsMatchScanWithStrayAbits_data() {
    QTest::addColumn<std::vector<int32_t>>("abits");
    // Applicants 0..2 exist; -1, -3, 3 and 5 are strays.
    QTest::newRow("in order, strays at both ends")
        << std::vector<int32_t>{-3, -1, -1, 0, 0, 1, 2, 2, 3, 5, 5};
    QTest::newRow("in order, no strays") << std::vector<int32_t>{0, 0, 0, 2, 2};
    QTest::newRow("negative in the middle") << std::vector<int32_t>{0, 0, -1, 1, 2};
    QTest::newRow("beyond the applicants in the middle") << std::vector<int32_t>{-1, 0, 5, 1, 1, 2};
    QTest::newRow("descending") << std::vector<int32_t>{5, 2, 2, 1, 0, -1};
}

// Applications whose Abit indexes no applicant, where they sort and where they do not: the
// index answers as the scan does, for the applicants and for the strays.
void TestReserve::joinsMatchScanWithStrayAbits() {
    QFETCH(std::vector<int32_t>, abits);
    std::vector<TFixApp> apps;
    uint16_t n = 0;
    for (int32_t a : abits) {
        ++n;
        apps.push_back({a, n, static_cast<int32_t>(n % 3), static_cast<uint16_t>(100 + n),
                        static_cast<uint16_t>(n)});
    }
    SetFixture({5, 5}, {1, 1, 1}, apps);
    BuildAppIndex();
    for (int32_t a = -4; a <= 6; ++a)
        for (int kind = 1; kind <= 4; ++kind)
            QCOMPARE(JoinApps(a, kind), ScanJoin(a, kind));
}

void TestReserve::indexFollowsChangesOfMb() {
    SetFixture({5, 5}, {1, 1, 1}, {{0, 1, 0}, {1, 1, 1}, {2, 1, 0}});
    QCOMPARE(JoinApps(1, 1), std::string("L1"));
    // Registration-like growth: new applications at the end.
    MB.push_back({1, 2, 0, 1, 1});
    QCOMPARE(JoinApps(1, 1), std::string("L1/L0"));
    // Cut back and refill to the same size: the values are read afresh.
    MB.resize(3);
    MB.push_back({2, 2, 1, 1, 1});
    QCOMPARE(JoinApps(1, 1), std::string("L1"));
    QCOMPARE(JoinApps(2, 1), std::string("L0/L1"));
    // An Abit changed in place, then an explicit rebuild.
    MB[0].Abit = 2;
    BuildAppIndex();
    QCOMPARE(JoinApps(0, 1), std::string());
    QCOMPARE(JoinApps(2, 2), std::string("1/1/2"));
    // A fresh dataset of the same size in the same storage: the reserve rows rebuild the
    // index, so the joins written for them are the new ones.
    SetFixture({5, 5}, {1, 1, 1}, {{0, 1, 1}, {0, 2, 0}, {2, 1, 1}, {2, 2, 0}});
    QCOMPARE(ReserveRows().size(), size_t(3));
    QCOMPARE(JoinApps(0, 1), std::string("L1/L0"));
    QCOMPARE(JoinApps(1, 1), std::string());
    QCOMPARE(JoinApps(2, 4), std::string("60/60"));
}

void TestReserve::rowsOnePerUnplacedApplicant() {
    SetFixture({5, 5}, {1, 0, 1, 1}, {{0, 1, 0}, {0, 2, 1}, {1, 1, 1}, {2, 1, 0}, {3, 1, 1}});
    MA[2].Place = 0;
    const auto rows = ReserveRows();
    QCOMPARE(ReserveCount(), size_t(3));
    QCOMPARE(rows.size(), size_t(3));
    const int32_t abits[] = {0, 1, 3};
    const int32_t apps[] = {0, 2, 4};
    for (size_t r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows[r].Abit, abits[r]);
        QCOMPARE(rows[r].App, apps[r]);
    }
}

void TestReserve::applicantWithoutApplicationGetsOwnRow() {
    // Applicant 1 has no application: he is counted and gets his own row, at the end, with
    // App -1; no row shows another applicant's data in his place.
    SetFixture({5}, {1, 1, 1}, {{0, 1, 0}, {2, 1, 0}});
    const auto rows = ReserveRows();
    QCOMPARE(ReserveCount(), size_t(3));
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].Abit, 0);
    QCOMPARE(rows[1].Abit, 2);
    QCOMPARE(rows[2].Abit, 1);
    QCOMPARE(rows[2].App, -1);
    QCOMPARE(JoinApps(1, 1), std::string());
}

void TestReserve::twoLowPriorityApplicationsGiveOneRow() {
    // Priorities 0 and 1 of one applicant would each open a row: he is shown once.
    SetFixture({5, 5}, {1, 1}, {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}});
    const auto rows = ReserveRows();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].Abit, 0);
    QCOMPARE(rows[0].App, 0);
    QCOMPARE(rows[1].Abit, 1);
    QCOMPARE(rows[1].App, 2);
}

void TestReserve::rowsMatchCountOnRandomData() {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        fx::RandomFixture(rng, true);
        const auto rows = ReserveRows();
        QCOMPARE(rows.size(), ReserveCount());
        std::vector<int> seen(MA.size(), 0);
        int32_t lastApp = -1;
        bool tail = false;
        for (const TReserveRow& r : rows) {
            QVERIFY(r.Abit >= 0 && static_cast<size_t>(r.Abit) < MA.size());
            QVERIFY(MA[r.Abit].Place < 0);
            QCOMPARE(++seen[r.Abit], 1);
            if (r.App < 0) {
                tail = true;
                continue;
            }
            QVERIFY(!tail); // rows with an application come first, in MB order
            QCOMPARE(MB[r.App].Abit, r.Abit);
            QVERIFY(MB[r.App].Prior <= 1);
            QVERIFY(r.App > lastApp);
            lastApp = r.App;
        }
    }
}

void TestReserve::visitGivesRowsWithTheirApplications_data() {
    QTest::addColumn<bool>("grouped");
    QTest::newRow("grouped by applicant") << true; // one pass beside MA
    QTest::newRow("shuffled") << false;            // through the index
}

void TestReserve::visitGivesRowsWithTheirApplications() {
    QFETCH(bool, grouped);
    std::mt19937 rng(grouped ? 5 : 6);
    for (int round = 0; round < 300; ++round) {
        fx::RandomFixture(rng, grouped);
        // Applications of no applicant: before all others, and past the last applicant.
        if (rng() % 3 == 0)
            MB.insert(MB.begin(), {-1, 1, 0, 100, 10});
        if (rng() % 3 == 0)
            MB.push_back({static_cast<int32_t>(MA.size()) + 1, 1, 0, 100, 10});
        if (!grouped && rng() % 2 == 0 && !MB.empty())
            std::swap(MB.front(), MB.back());
        const auto rows = ReserveRows();
        std::vector<int32_t> abits;
        ForEachReserveRow([&](int32_t abit, const int32_t* apps, size_t n) {
            abits.push_back(abit);
            std::vector<int32_t> expected;
            for (size_t i = 0; i < MB.size(); ++i)
                if (MB[i].Abit == abit)
                    expected.push_back(static_cast<int32_t>(i));
            QCOMPARE(std::vector<int32_t>(apps, apps + n), expected);
        });
        QCOMPARE(abits.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            QCOMPARE(abits[r], rows[r].Abit);
    }
}

QTEST_GUILESS_MAIN(TestReserve)
#include "tst_reserve.moc"
