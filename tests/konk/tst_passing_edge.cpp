// The last entry within the plan: the one found without sorting (the passing table) is the
// one the sorted list holds there (the explanations, the charts), whatever the shape of the
// lists, and the edge counts only for a full list.
#include <QtTest>

#include "data/model.h"
#include "konk/konk.h"
#include "konk/passing_edge.h"
#include "support/random_dataset.h"

class TestPassingEdge final : public QObject {
    Q_OBJECT
private slots:
    void unsortedEdgeIsSortedEdge_data();
    void unsortedEdgeIsSortedEdge();
    void edgeOfShortAndFullLists();
};

void TestPassingEdge::unsortedEdgeIsSortedEdge_data() {
    QTest::addColumn<bool>("placement");
    QTest::newRow("listing") << false;
    QTest::newRow("placement") << true;
}

void TestPassingEdge::unsortedEdgeIsSortedEdge() {
    QFETCH(bool, placement);
    for (uint32_t seed = 900; seed < 1100; ++seed) {
        fx::RandomDataset(seed, {.BadSpecs = seed % 3 == 0});
        OnlyOrig = false;
        AllApps = !placement;
        ResetLists();
        if (placement)
            PlaceAll();
        else
            ListAll();
        const std::vector<int32_t> unsorted = PassingEdges();
        SortAll();
        for (size_t k = 0; k < MC.size(); ++k) {
            const int32_t sorted = PlanEdge(MC[k]).App;
            // Equal keys may stand in either order: the scores shown are the key's parts.
            const bool same = unsorted[k] == sorted || (unsorted[k] >= 0 && sorted >= 0 &&
                                                        RankKey(unsorted[k]) == RankKey(sorted));
            QVERIFY2(same, qPrintable(QString("seed %1, list %2: %3 against %4")
                                          .arg(seed)
                                          .arg(k)
                                          .arg(unsorted[k])
                                          .arg(sorted)));
        }
    }
}

void TestPassingEdge::edgeOfShortAndFullLists() {
    fx::Lists({2});
    const int32_t a = fx::App(fx::Abit(), 1, 0, 200), b = fx::App(fx::Abit(), 1, 0, 150);
    TMC& l = MC[0];
    l.Items = {a, -1};
    l.Count = 1; // one place vacant: the last within the plan is the first, not full
    QCOMPARE(LastWithinPlan(l), 1u);
    QCOMPARE(PlanEdge(l).App, a);
    QVERIFY(!PlanEdge(l).Full);
    l.Items = {a, b, a};
    l.Count = 3; // more than the plan
    QCOMPARE(LastWithinPlan(l), 2u);
    QCOMPARE(PlanEdge(l).App, b);
    QVERIFY(PlanEdge(l).Full);
    l.Count = 9; // beyond its entries: read as far as they go
    QCOMPARE(l.InUse(), 3u);
    QCOMPARE(PlanEdge(l).App, b);
    l.Items = {a, 12345}; // an entry that indexes no application
    QCOMPARE(PlanEdge(l).App, -1);
    QVERIFY(PlanEdge(l).Full);
    l.Plan = 0;
    QCOMPARE(LastWithinPlan(l), 0u);
    QVERIFY(!PlanEdge(l).Full);
}

QTEST_GUILESS_MAIN(TestPassingEdge)
#include "tst_passing_edge.moc"
