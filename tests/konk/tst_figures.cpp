// The figures of the charts: demand of each specialty, the totals in bins with the benefit split,
// the last place within the plan and the vacancy case, and the user's own applications, on a
// small hand-made dataset.
#include <QtTest>

#include "data/model.h"
#include "konk/explain.h"
#include "konk/figures.h"
#include "konk/mode.h"
#include "support/core_state.h"
#include "support/small_dataset.h"

Q_DECLARE_METATYPE(TMode)

namespace {

// Three lists, plans 2, 3 and 1; five applicants of every benefit class, copies among them.
//   abit  orig lgota  applications (list prior total)
//   0     1    0      L0 1 215, L1 2 198
//   1     1    2      L0 1 150                      "Вне конкурса"
//   2     0    3      L0 1 209, L2 2 100            "Без экзаменов", a copy
//   3     1    0      L0 1 230, L1 2 231
//   4     0    1      L0 1 219                      "Преимущество", a copy
// Benefit classes 2 and 3 rank above every total, so in both placements the list L0 is full
// and its last place within the plan has a low total.
void Day() {
    fx::Lists({2, 3, 1});
    fx::Abit(1, 400, 0);
    fx::Abit(1, 400, 2);
    fx::Abit(0, 400, 3);
    fx::Abit(1, 400, 0);
    fx::Abit(0, 400, 1);
    fx::App(0, 1, 0, 215);
    fx::App(0, 2, 1, 198);
    fx::App(1, 1, 0, 150);
    fx::App(2, 1, 0, 209);
    fx::App(2, 2, 2, 100);
    fx::App(3, 1, 0, 230);
    fx::App(3, 2, 1, 231);
    fx::App(4, 1, 0, 219);
}

// Lists with the given plans, and apps[k] applicants with one application each to list k.
void Counts(const QList<int>& plans, const QList<int>& apps) {
    fx::Lists(std::vector<int>(plans.begin(), plans.end()));
    for (int k = 0; k < apps.size(); ++k)
        for (int n = 0; n < apps[k]; ++n)
            fx::App(fx::Abit(), 1, k, 200);
}

// The user registered as the last applicant, with applications to the given lists in order.
void AddMe(const QList<QPair<int, int>>& listAndTotal) {
    const int32_t me = fx::Abit();
    MA[me].RegNom = std::string(kMyRegNom);
    int prior = 1;
    for (const auto& [list, total] : listAndTotal)
        fx::App(me, prior++, list, total);
}

QList<int> Order(const std::vector<TDemand>& rows) {
    QList<int> out;
    for (const TDemand& d : rows)
        out << d.List;
    return out;
}

} // namespace

class TestFigures final : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void demandOrder_data();
    void demandOrder();
    void demandCountsEveryApplication();
    void placedFollowsTheRun_data();
    void placedFollowsTheRun();
    void binsAddUpToTheList_data();
    void binsAddUpToTheList();
    void binEdges_data();
    void binEdges();
    void benefitSplit();
    void noApplicationsNoBins();
    void passing_data();
    void passing();
    void passingIsTheExplainedEdge_data();
    void passingIsTheExplainedEdge();
    void passingBeforeRunIsVacancy();
    void myApplications();
    void notMineWhenNotLast();
};

void TestFigures::demandOrder_data() {
    QTest::addColumn<QList<int>>("plans");
    QTest::addColumn<QList<int>>("apps");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("most crowded first")
        << QList<int>{2, 3, 1} << QList<int>{5, 2, 1} << QList<int>{0, 2, 1};
    QTest::newRow("equal demand keeps catalogue order")
        << QList<int>{2, 4, 1} << QList<int>{1, 2, 3} << QList<int>{2, 0, 1};
    // 2 / 1 against 89 / 45: by the ratio, not by the count of applications.
    QTest::newRow("ratio, not count") << QList<int>{45, 1} << QList<int>{89, 2} << QList<int>{1, 0};
    // 1 / 3 and 2 / 6 are equal only when compared exactly.
    QTest::newRow("thirds compared exactly")
        << QList<int>{6, 3} << QList<int>{2, 1} << QList<int>{0, 1};
    QTest::newRow("nobody applied") << QList<int>{3, 5} << QList<int>{0, 0} << QList<int>{0, 1};
    QTest::newRow("plan 0 counts as no demand")
        << QList<int>{0, 9} << QList<int>{4, 1} << QList<int>{1, 0};
}

void TestFigures::demandOrder() {
    QFETCH(QList<int>, plans);
    QFETCH(QList<int>, apps);
    QFETCH(QList<int>, order);
    Counts(plans, apps);
    const std::vector<TDemand> rows = DemandBySpec();
    QCOMPARE(Order(rows), order);
    for (const TDemand& d : rows) {
        QCOMPARE(d.Code, MC[d.List].Code);
        QCOMPARE(d.Plan, MC[d.List].Plan);
        QCOMPARE(d.Apps, qint64(apps[d.List]));
        QCOMPARE(d.Ratio, d.Plan ? double(d.Apps) / d.Plan : 0.0);
    }
}

// Copies and second priorities count: demand is that of the listing mode.
void TestFigures::demandCountsEveryApplication() {
    Day();
    const std::vector<TDemand> rows = DemandBySpec();
    QCOMPARE(Order(rows), (QList<int>{0, 2, 1})); // 5 on 2, 1 on 1, 2 on 3
    QCOMPARE(rows[0].Apps, qint64(5));
    QCOMPARE(rows[0].Ratio, 2.5);
    QCOMPARE(rows[1].Apps, qint64(1));
    QCOMPARE(rows[2].Apps, qint64(2));
    ApplyMode(TMode::Konk);
    for (const TDemand& d : DemandBySpec())
        QCOMPARE(d.Apps, qint64(MC[d.List].Count));
}

void TestFigures::placedFollowsTheRun_data() {
    QTest::addColumn<TMode>("mode");
    QTest::addColumn<QList<int>>("placed"); // by list index
    // Originals only: L0 takes "Вне конкурса" and 230; 215 goes on to L1.
    QTest::newRow("PrikazOr") << TMode::PrikazOr << QList<int>{2, 1, 0};
    // With copies, "Без экзаменов" takes L0 too, and 230 goes on to L1 beside 215.
    QTest::newRow("PrikazKop") << TMode::PrikazKop << QList<int>{2, 2, 0};
    // The listing holds every application; within the plan are at most the plan's worth.
    QTest::newRow("Konk") << TMode::Konk << QList<int>{2, 2, 1};
}

void TestFigures::placedFollowsTheRun() {
    QFETCH(TMode, mode);
    QFETCH(QList<int>, placed);
    Day();
    for (const TDemand& d : DemandBySpec())
        QCOMPARE(d.Placed, qint64(0));
    ApplyMode(mode);
    for (const TDemand& d : DemandBySpec()) {
        QCOMPARE(d.Placed, qint64(placed[d.List]));
        QCOMPARE(d.Filled, double(placed[d.List]) / d.Plan);
    }
}

void TestFigures::binsAddUpToTheList_data() {
    QTest::addColumn<int>("list");
    QTest::newRow("L0") << 0;
    QTest::newRow("L1") << 1;
    QTest::newRow("L2") << 2;
}

void TestFigures::binsAddUpToTheList() {
    QFETCH(int, list);
    Day();
    ApplyMode(TMode::Konk);
    const TTotals t = TotalsOf(list);
    QCOMPARE(t.List, list);
    int64_t sum = 0;
    for (size_t n = 0; n < t.Bins.size(); ++n) {
        sum += t.Bins[n].Total();
        if (n > 0)
            QCOMPARE(t.Bins[n].From, t.Bins[n - 1].From + kTotalsBin);
    }
    QCOMPARE(sum, qint64(MC[list].Count));
    QCOMPARE(t.Apps, qint64(MC[list].Count));
    // The first and the last bin hold the lowest and the highest total.
    QVERIFY(t.Bins.front().Total() > 0 && t.Bins.back().Total() > 0);
    for (uint32_t j = 0; j < MC[list].Count; ++j) {
        const int total = MB[MC[list].Items[j]].SumBal;
        QVERIFY(total >= t.Bins.front().From && total < t.Bins.back().From + kTotalsBin);
    }
}

void TestFigures::binEdges_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("from");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("199") << 199 << 190;
    QTest::newRow("200") << 200 << 200;
    QTest::newRow("300") << 300 << 300;
}

void TestFigures::binEdges() {
    QFETCH(int, total);
    QFETCH(int, from);
    fx::Lists({5});
    fx::App(fx::Abit(), 1, 0, total);
    const TTotals t = TotalsOf(0);
    QCOMPARE(int(t.Bins.size()), 1);
    QCOMPARE(t.Bins[0].From, from);
    QCOMPARE(t.Bins[0].General, qint64(1));
}

// L0's totals: 150 "Вне конкурса", 209 "Без экзаменов", 215 and 219 ("Преимущество" is no
// class of its own here), 230; the empty bins between 150 and 200 are kept.
void TestFigures::benefitSplit() {
    Day();
    const TTotals t = TotalsOf(0);
    QCOMPARE(int(t.Bins.size()), 9);
    QCOMPARE(t.Bins.front().From, 150);
    QCOMPARE(t.Bins.back().From, 230);
    const auto bin = [&](int from) { return t.Bins[size_t((from - 150) / kTotalsBin)]; };
    QCOMPARE(bin(150).OutOfCompetition, qint64(1));
    QCOMPARE(bin(150).General + bin(150).NoExams, qint64(0));
    QCOMPARE(bin(200).NoExams, qint64(1));
    QCOMPARE(bin(200).General + bin(200).OutOfCompetition, qint64(0));
    QCOMPARE(bin(210).General, qint64(2));
    QCOMPARE(bin(210).OutOfCompetition + bin(210).NoExams, qint64(0));
    QCOMPARE(bin(230).General, qint64(1));
    for (int from = 160; from < 200; from += kTotalsBin)
        QCOMPARE(bin(from).Total(), qint64(0));
}

void TestFigures::noApplicationsNoBins() {
    Counts({4, 4}, {3, 0});
    QCOMPARE(TotalsOf(1).Apps, qint64(0));
    QVERIFY(TotalsOf(1).Bins.empty());
    QVERIFY(TotalsOf(-1).Bins.empty());
    QVERIFY(TotalsOf(2).Bins.empty());
}

void TestFigures::passing_data() {
    QTest::addColumn<TMode>("mode");
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("sumBal");
    QTest::addColumn<int>("vacant");
    // L0 holds the two benefit classes; the last place within the plan is the lower class.
    QTest::newRow("PrikazKop L0") << TMode::PrikazKop << 0 << true << 150 << 0;
    QTest::newRow("PrikazKop L1 vacant") << TMode::PrikazKop << 1 << false << 0 << 1;
    QTest::newRow("PrikazKop L2 empty") << TMode::PrikazKop << 2 << false << 0 << 1;
    // Without the copy "Без экзаменов", 230 holds the second place.
    QTest::newRow("PrikazOr L0") << TMode::PrikazOr << 0 << true << 230 << 0;
    QTest::newRow("PrikazOr L1 vacant") << TMode::PrikazOr << 1 << false << 0 << 2;
    // The listing holds more than the plan: the place at the plan, not the last entry.
    QTest::newRow("Konk L0 overfull") << TMode::Konk << 0 << true << 150 << 0;
    QTest::newRow("Konk L2 exactly full") << TMode::Konk << 2 << true << 100 << 0;
}

void TestFigures::passing() {
    QFETCH(TMode, mode);
    QFETCH(int, list);
    QFETCH(bool, full);
    QFETCH(int, sumBal);
    QFETCH(int, vacant);
    Day();
    ApplyMode(mode);
    const TPassing p = PassingOf(list);
    QCOMPARE(p.Full, full);
    QCOMPARE(int(p.Vacant), vacant);
    if (full) {
        QCOMPARE(int(p.SumBal), sumBal);
        QCOMPARE(p.EdgeApp, MC[list].Items[MC[list].Plan - 1]);
        QCOMPARE(p.ProfBal, MB[p.EdgeApp].ProfBal);
    } else {
        QCOMPARE(p.EdgeApp, -1);
    }
}

void TestFigures::passingIsTheExplainedEdge_data() {
    QTest::addColumn<TMode>("mode");
    QTest::newRow("PrikazOr") << TMode::PrikazOr;
    QTest::newRow("PrikazKop") << TMode::PrikazKop;
    QTest::newRow("Konk") << TMode::Konk;
}

// The line of the chart and the explanation of a row name the same last place.
void TestFigures::passingIsTheExplainedEdge() {
    QFETCH(TMode, mode);
    Day();
    for (int32_t abit = 0; abit < int32_t(MA.size()); ++abit) {
        for (const TExplainRow& r :
             ExplainApplicant(abit, mode, std::vector<uint16_t>(MC.size(), 300))) {
            const TPassing p = PassingOf(r.List);
            QCOMPARE(p.Full, r.HasEdge);
            if (p.Full) {
                QCOMPARE(p.EdgeApp, r.EdgeApp);
                QCOMPARE(p.SumBal, r.EdgeSumBal);
            }
        }
    }
}

// Right after a reset (start-up, a registration) every list has all its places free.
void TestFigures::passingBeforeRunIsVacancy() {
    Day();
    ResetLists();
    for (int k = 0; k < 3; ++k) {
        QVERIFY(!PassingOf(k).Full);
        QCOMPARE(PassingOf(k).Vacant, uint32_t(MC[k].Plan));
    }
    QVERIFY(!PassingOf(3).Full);
    QCOMPARE(PassingOf(3).Vacant, 0u);
}

void TestFigures::myApplications() {
    Day();
    QCOMPARE(MyAbit(), -1);
    QVERIFY(MyApps().empty());
    QCOMPARE(MyFirstList(), -1);
    QCOMPARE(MyTotal(0), -1);
    AddMe({{1, 240}, {0, 205}});
    QCOMPARE(MyAbit(), 5);
    QCOMPARE(MyApps(), (std::vector<int32_t>{8, 9}));
    QCOMPARE(MyFirstList(), 1);
    QCOMPARE(MyTotal(1), 240);
    QCOMPARE(MyTotal(0), 205);
    QCOMPARE(MyTotal(2), -1);
    QCOMPARE(MyTotal(7), -1);
    // He counts among the demand like anyone else.
    for (const TDemand& d : DemandBySpec())
        if (d.List == 1)
            QCOMPARE(d.Apps, qint64(3));
}

// "E001" only marks the user as the last applicant; a registration without specialties has
// no first list.
void TestFigures::notMineWhenNotLast() {
    Day();
    MA[2].RegNom = std::string(kMyRegNom);
    QCOMPARE(MyAbit(), -1);
    QCOMPARE(MyTotal(0), -1);
    MA[2].RegNom = "R002";
    AddMe({});
    QCOMPARE(MyAbit(), 5);
    QVERIFY(MyApps().empty());
    QCOMPARE(MyFirstList(), -1);
}

QTEST_APPLESS_MAIN(TestFigures)
#include "tst_figures.moc"
