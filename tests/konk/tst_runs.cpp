// The competition runs as written: reset, placement passes, listing, selection sort.
#include <QtTest>

#include "support/random_dataset.h"
#include "support/core_state.h"
#include "support/small_dataset.h"

using Items = std::vector<int32_t>;
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// List 0 with the given plan, holding applications of the given sums (all other keys equal)
// in MB order.
void ListOfSums(const std::vector<int>& sums, int plan) {
    // The plan must be at least the number of sums, since the loop at the end writes into slots
    // that exist already and adds none. Application i gets MB index i, so sums {150, 100} give
    // Items 0, 1.
    fx::Lists({plan});
    for (int s : sums)
        fx::App(fx::Abit(), 1, 0, s);
    MC[0].Count = uint32_t(sums.size());
    for (size_t i = 0; i < sums.size(); ++i)
        MC[0].Items[i] = int32_t(i);
}

// Places the applicant of application i into its list by hand, at the end.
void Stand(int32_t i) {
    // The list needs a free slot. Count and Place are set together because the list and its
    // applicant have to agree on where he stands.
    TMC& l = MC[MB[i].Spec];
    l.Items[l.Count++] = i;
    MA[MB[i].Abit].Place = MB[i].Spec;
}

} // namespace

// The tests build small datasets and read the result back from the lists in MC and the Place of
// the applicants in MA. fx::App returns the application's index in MB, and the order of these
// calls matters, because a pass goes through MB from the front and a tie leaves the earlier holder
// in place. Tests of single passes call ResetLists first and then PlacePass by hand; tests with a
// fast flag require the same result from both versions of a run or sort.
class TestRuns : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void resetEmptiesEverything();

    void originalsOnly_data();
    void originalsOnly();
    void displacesOnlyWhenStrictlyBetter_data();
    void displacesOnlyWhenStrictlyBetter();
    void displacedApplicantTakesPartAgain();
    void restartsWithTheReturnedPriority();
    void skipsTheRestOfAnInterruptedPass();
    void higherPriorityPassStopsAtFirstDisplacement();
    void firstPriorityPassRunsToTheEnd();
    void unplaceablePriorities_data();
    void unplaceablePriorities();
    void skipsApplicationsOutsideTheArrays_data();
    void skipsApplicationsOutsideTheArrays();
    void listWithoutPlacesAdmitsNobody();
    void placementInvariantsOnRandomData();

    void listingPutsEveryApplication();
    void listingThenPlacementEqualsPlacementAlone();

    void worstInList_data();
    void worstInList();
    void sortList_data();
    void sortList();
    void sortListOfOneLeavesSlots();
};

void TestRuns::resetEmptiesEverything() {
    fx::Lists({2, 1, 3});
    const int32_t a = fx::Abit();
    fx::App(a, 1, 0);
    ListAll(); // leaves a list of one slot and Place set
    MC[2].Count = 2;
    // Four slots against a plan of 3, two of them counted: the reset has to restore the size as
    // well as the contents.
    MC[2].Items = {7, 8, 9, 10};
    ResetLists();
    for (const TMC& l : MC) {
        QCOMPARE(l.Count, 0u);
        QCOMPARE(l.Items, Items(l.Plan, -1));
    }
    QCOMPARE(MA[a].Place, -1);
}

void TestRuns::originalsOnly_data() {
    QTest::addColumn<bool>("onlyOrig");
    QTest::addColumn<std::vector<int>>("place");
    // With copies taking part, the copy takes list 0 from the original, who then displaces
    // the weaker original from list 1 by his second choice.
    QTest::newRow("originals only") << true << std::vector<int>{-1, 0, -1, 1};
    QTest::newRow("originals and copies") << false << std::vector<int>{0, 1, 1, -1};
}

// With copies, copy holds list 0 with 250 against orig's 200, and copy2 and orig2 fill list 1 with
// 100 and 90; in the pass for priority 2 orig's 200 pushes out the 90. Without copies, orig takes
// list 0 and orig2 list 1 unopposed.
void TestRuns::originalsOnly() {
    QFETCH(bool, onlyOrig);
    QFETCH(std::vector<int>, place);
    fx::Lists({1, 2});
    const int32_t copy = fx::Abit(0);
    const int32_t orig = fx::Abit(1);
    const int32_t copy2 = fx::Abit(0);
    const int32_t orig2 = fx::Abit(1);
    fx::App(copy, 1, 0, 250);
    fx::App(orig, 1, 0, 200);
    fx::App(orig, 2, 1, 200);
    fx::App(copy2, 1, 1, 100);
    fx::App(orig2, 1, 1, 90);
    fx::App(copy2, 2, 0, 100);
    OnlyOrig = onlyOrig;
    RunPlacement(false);
    std::vector<int> got;
    for (const TMA& a : MA)
        got.push_back(a.Place);
    QCOMPARE(got, place);
    QVERIFY2(fx::PlacementFault().isEmpty(), qPrintable(fx::PlacementFault()));
}

void TestRuns::displacesOnlyWhenStrictlyBetter_data() {
    QTest::addColumn<int>("newSum");
    QTest::addColumn<int>("newProf");
    QTest::addColumn<int>("newPrior");
    QTest::addColumn<bool>("displaces");
    // The holder: total 200, profile 50, average 400, priority 1.
    QTest::newRow("equal key: the holder stays") << 200 << 50 << 1 << false;
    QTest::newRow("one point more: displaces") << 201 << 50 << 1 << true;
    QTest::newRow("one point less: refused") << 199 << 90 << 1 << false;
    QTest::newRow("profile decides") << 200 << 51 << 1 << true;
    // Reaches the list through its second choice, and the larger priority ranks above.
    QTest::newRow("priority 2 on equal scores displaces") << 200 << 50 << 2 << true;
}

void TestRuns::displacesOnlyWhenStrictlyBetter() {
    QFETCH(int, newSum);
    QFETCH(int, newProf);
    QFETCH(int, newPrior);
    QFETCH(bool, displaces);
    fx::Lists({1, 1});
    const int32_t holder = fx::Abit();
    const int32_t blocker = fx::Abit();
    const int32_t comer = fx::Abit();
    const int32_t h = fx::App(holder, 1, 0, 200, 50);
    fx::App(blocker, 1, 1, 300, 90); // fills list 1 beyond the newcomer's reach
    // The newcomer's first choice, list 1, refuses him because 200 is under the blocker's 300, so
    // the pass for priority 2 brings him to list 0. There 200, 50 and 400 tie, and priority 2
    // beats the holder's 1.
    if (newPrior == 2)
        fx::App(comer, 1, 1, newSum, newProf);
    const int32_t n = fx::App(comer, newPrior, 0, newSum, newProf);
    OnlyOrig = true;
    ResetLists();
    PlaceAll();
    QCOMPARE(fx::Entries(0), Items{displaces ? n : h});
    QCOMPARE(MA[holder].Place, displaces ? -1 : 0);
    QCOMPARE(MA[comer].Place, displaces ? 0 : -1);
}

// The applicant first takes list 0 with 150 and loses it to 200. Losing the place must set him
// free again, or the pass for priority 2 would skip him as placed and list 1 would stay empty.
void TestRuns::displacedApplicantTakesPartAgain() {
    fx::Lists({1, 1});
    const int32_t first = fx::Abit();
    const int32_t better = fx::Abit();
    fx::App(first, 1, 0, 150);
    const int32_t second = fx::App(first, 2, 1, 150);
    const int32_t top = fx::App(better, 1, 0, 200);
    OnlyOrig = true;
    RunPlacement(false);
    QCOMPARE(fx::Entries(0), Items{top});
    QCOMPARE(fx::Entries(1), Items{second});
    QCOMPARE(MA[first].Place, 1);
}

// A pass for priority 2 displaces a priority-1 entry: the run goes back to priority 1 and
// then runs priority 2 again from the start of MB, where the displaced applicant's second
// choice stands before the newcomer. Moving on to priority 3 instead would leave him out.
void TestRuns::restartsWithTheReturnedPriority() {
    fx::Lists({1, 1, 2});
    const int32_t a0 = fx::Abit();
    const int32_t a1 = fx::Abit();
    const int32_t a2 = fx::Abit();
    fx::App(a0, 1, 0, 20);
    // b1 has to stand before b3 in MB: the pass for priority 2 meets it while a0 still holds list
    // 0, and so passes over it.
    const int32_t b1 = fx::App(a0, 2, 2, 10);
    fx::App(a1, 1, 1, 30);
    const int32_t b3 = fx::App(a1, 2, 0, 60);
    const int32_t b4 = fx::App(a2, 1, 1, 70);
    OnlyOrig = true;
    ResetLists();
    QCOMPARE(PlacePass(1), 1); // b4 displaces a1
    QCOMPARE(PlacePass(1), -1);
    QCOMPARE(PlacePass(2), 1); // b3 displaces a0, whose b1 the pass has passed already
    QCOMPARE(MA[a0].Place, -1);
    QCOMPARE(fx::Entries(0), Items{b3});

    RunPlacement(false);
    QCOMPARE(fx::Entries(0), Items{b3});
    QCOMPARE(fx::Entries(1), Items{b4});
    QCOMPARE(fx::Entries(2), Items{b1});
    QCOMPARE(MA[a0].Place, 2);
    QCOMPARE(MA[a1].Place, 0);
    QCOMPARE(MA[a2].Place, 1);
}

// The pass for priority 2 stops when b3 displaces a0. The priority-2 application b6 behind it
// is not tried then: after priority 1, the pass for 2 starts over and a0's b1 reaches list 1
// first. Had the pass gone on, a3 would hold list 1 and a0 would stand nowhere.
void TestRuns::skipsTheRestOfAnInterruptedPass() {
    fx::Lists({1, 1});
    const int32_t a0 = fx::Abit();
    const int32_t a1 = fx::Abit();
    const int32_t a2 = fx::Abit();
    const int32_t a3 = fx::Abit();
    fx::App(a0, 1, 0, 50);
    const int32_t b1 = fx::App(a0, 2, 1, 90);
    fx::App(a1, 1, 1, 40);
    const int32_t b3 = fx::App(a1, 2, 0, 90);
    // a2 holds list 1 with the same 90 as b1, but with priority 1 against 2, so b1 displaces him
    // later.
    fx::App(a2, 1, 1, 90);
    fx::App(a3, 1, 0, 20);
    // This is b6. Its key equals that of b1, 90 with priority 2, and a tie keeps the holder:
    // whichever of the two reaches list 1 first stays there, which makes the order of the passes
    // visible.
    fx::App(a3, 2, 1, 90);
    OnlyOrig = true;
    RunPlacement(false);
    QCOMPARE(fx::Entries(0), Items{b3});
    QCOMPARE(fx::Entries(1), Items{b1});
    QCOMPARE(MA[a0].Place, 1);
    QCOMPARE(MA[a1].Place, 0);
    QCOMPARE(MA[a2].Place, -1);
    QCOMPARE(MA[a3].Place, -1);
}

void TestRuns::higherPriorityPassStopsAtFirstDisplacement() {
    fx::Lists({1, 1, 1});
    const int32_t held = fx::Abit();
    const int32_t comer = fx::Abit();
    const int32_t later = fx::Abit();
    const int32_t e = fx::App(held, 3, 0, 100);
    const int32_t n = fx::App(comer, 2, 0, 150);
    fx::App(later, 2, 1, 150); // list 1 has room, but the pass never gets here
    OnlyOrig = true;
    ResetLists();
    // Placed by hand after the reset, so that the pass for 2 finds a holder of priority 3 without
    // a pass for 3 having run.
    Stand(e);
    QCOMPARE(PlacePass(2), 3);
    QCOMPARE(fx::Entries(0), Items{n});
    QCOMPARE(MA[held].Place, -1);
    QCOMPARE(MA[comer].Place, 0);
    QCOMPARE(MA[later].Place, -1);
    QCOMPARE(MC[1].Count, 0u);
    // Nothing left to displace: the pass goes to the end.
    QCOMPARE(PlacePass(2), -1);
    QCOMPARE(MA[later].Place, 1);
}

void TestRuns::firstPriorityPassRunsToTheEnd() {
    fx::Lists({1, 1, 1});
    const int32_t h0 = fx::Abit();
    const int32_t h1 = fx::Abit();
    const int32_t c0 = fx::Abit();
    const int32_t c1 = fx::Abit();
    const int32_t c2 = fx::Abit();
    const int32_t e0 = fx::App(h0, 3, 0, 100);
    const int32_t e1 = fx::App(h1, 2, 1, 100);
    const int32_t n0 = fx::App(c0, 1, 0, 150);
    const int32_t n1 = fx::App(c1, 1, 1, 150);
    // n2 stands behind both displacements, so it gets list 2 only if the pass for priority 1 does
    // not stop at them.
    const int32_t n2 = fx::App(c2, 1, 2, 150);
    OnlyOrig = true;
    ResetLists();
    Stand(e0);
    Stand(e1);
    // Two displacements, of priorities 3 and then 2: the last one's priority is returned.
    QCOMPARE(PlacePass(1), 2);
    QCOMPARE(fx::Entries(0), Items{n0});
    QCOMPARE(fx::Entries(1), Items{n1});
    QCOMPARE(fx::Entries(2), Items{n2});
    QCOMPARE(MA[h0].Place, -1);
    QCOMPARE(MA[h1].Place, -1);
    QCOMPARE(PlacePass(1), -1);
}

void TestRuns::unplaceablePriorities_data() {
    QTest::addColumn<int>("prior");
    QTest::newRow("priority 0") << 0;
    QTest::newRow("priority 6") << 6;
    QTest::newRow("priority 7") << 7;
}

// The list has three free places and the total is 290, so nothing but the priority keeps the
// application out. The listing does not look at priorities and puts it in, with Place 0.
void TestRuns::unplaceablePriorities() {
    QFETCH(int, prior);
    for (bool fast : {false, true}) {
        fx::Lists({3});
        const int32_t a = fx::Abit();
        const int32_t i = fx::App(a, prior, 0, 290, 100);
        OnlyOrig = false;
        RunPlacement(fast);
        QCOMPARE(MC[0].Count, 0u);
        QCOMPARE(MA[a].Place, -1);
        RunListing(fast);
        QCOMPARE(fx::Entries(0), Items{i});
        QCOMPARE(MA[a].Place, 0);
    }
}

// The bounds are those of the test below: two lists make 2 the first bad Spec, and one applicant
// makes 1 the first bad Abit. Adding a list or an applicant there would turn such rows into valid
// ones.
void TestRuns::skipsApplicationsOutsideTheArrays_data() {
    QTest::addColumn<int>("spec");
    QTest::addColumn<int>("abit");
    QTest::newRow("Spec -1") << -1 << 0;
    QTest::newRow("Spec one past the lists") << 2 << 0;
    QTest::newRow("Spec far beyond") << 1000000 << 0;
    QTest::newRow("Abit one past the applicants") << 0 << 1;
    QTest::newRow("Abit -1") << 0 << -1;
}

void TestRuns::skipsApplicationsOutsideTheArrays() {
    QFETCH(int, spec);
    QFETCH(int, abit);
    for (bool fast : {false, true}) {
        fx::Lists({1, 1});
        const int32_t a = fx::Abit();
        // The bad application comes first and has the higher total, so the runs must step over it
        // and still reach the good one behind it.
        fx::App(abit, 1, spec, 290);
        const int32_t good = fx::App(a, 2, 1, 100);
        OnlyOrig = false;
        RunPlacement(fast);
        QCOMPARE(fx::Entries(0), Items{});
        QCOMPARE(fx::Entries(1), Items{good});
        QCOMPARE(MA[a].Place, 1);
        RunListing(fast);
        QCOMPARE(fx::Entries(0), Items{});
        QCOMPARE(MC[0].Items, Items{-1});
        QCOMPARE(fx::Entries(1), Items{good});
        QCOMPARE(MA[a].Place, 1);
    }
}

// With plan 0 a list is full while it has no holder to compare with, so the placement must refuse
// without reading an entry. a then goes on to list 1 with his second choice, and b, who has none,
// stays out.
void TestRuns::listWithoutPlacesAdmitsNobody() {
    for (bool fast : {false, true}) {
        fx::Lists({0, 1});
        const int32_t a = fx::Abit();
        const int32_t b = fx::Abit();
        fx::App(a, 1, 0, 290);
        const int32_t second = fx::App(a, 2, 1, 100);
        const int32_t other = fx::App(b, 1, 0, 200);
        OnlyOrig = true;
        RunPlacement(fast);
        QCOMPARE(MC[0].Count, 0u);
        QCOMPARE(fx::Entries(1), Items{second});
        QCOMPARE(MA[b].Place, -1);
        RunListing(fast);
        // The listing ignores the plan and puts 290 before 200. The extra brackets keep the comma
        // from splitting the macro's argument.
        QCOMPARE(fx::Entries(0), (Items{0, other}));
    }
}

void TestRuns::placementInvariantsOnRandomData() {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        fx::RandomDataset(seed, {.BadSpecs = true});
        // Each dataset runs under both settings, the second time on lists filled by the first,
        // which the run has to clear for itself.
        for (bool only : {true, false}) {
            OnlyOrig = only;
            RunPlacement(false);
            const QString fault = fx::PlacementFault();
            QVERIFY2(fault.isEmpty(), qPrintable(QString("seed %1: %2").arg(seed).arg(fault)));
            for (const TMA& a : MA)
                if (only && a.Orig == 0)
                    QCOMPARE(a.Place, -1);
        }
    }
}

void TestRuns::listingPutsEveryApplication() {
    fx::Lists({1, 2, 2});
    const int32_t a0 = fx::Abit(1);
    const int32_t a1 = fx::Abit(0);
    const int32_t a2 = fx::Abit(1);
    const int32_t none = fx::Abit(1);
    fx::App(a0, 1, 0, 100);
    fx::App(a0, 2, 1, 200);
    fx::App(a1, 1, 0, 150);
    fx::App(a2, 1, 0, 120);
    fx::App(a2, 0, 0, 120);
    OnlyOrig = true; // the listing takes copies too
    RunListing(false);
    QCOMPARE(MC[0].Count, 4u); // beyond its plan of 1
    // 150 leads; the two totals of 120 differ by priority, so 3 with priority 1 goes before 4 with
    // priority 0; 100 comes last.
    QCOMPARE(MC[0].Items, (Items{2, 3, 4, 0}));
    // Slots are cut to the number of entries, one here although the plan is 2, while the empty
    // list 2 keeps its two slots at -1.
    QCOMPARE(MC[1].Items, Items{1});
    QCOMPARE(MC[2].Count, 0u);
    QCOMPARE(MC[2].Items, (Items{-1, -1}));
    QCOMPARE(MA[a0].Place, 1); // its last application, not its first choice
    QCOMPARE(MA[a1].Place, 0);
    QCOMPARE(MA[none].Place, -1);
    QVERIFY2(fx::ListingFault().isEmpty(), qPrintable(fx::ListingFault()));

    for (uint32_t seed = 0; seed < 100; ++seed) {
        fx::RandomDataset(seed);
        RunListing(false);
        QVERIFY2(fx::ListingFault().isEmpty(), qPrintable(fx::ListingFault()));
    }
}

void TestRuns::listingThenPlacementEqualsPlacementAlone() {
    for (uint32_t seed = 0; seed < 50; ++seed) {
        fx::RandomDataset(seed);
        OnlyOrig = false;
        RunPlacement(false);
        // Taken before the listing, which overfills lists, changes their slots and sets Place.
        // None of that may show in the second placement.
        const fx::Snapshot alone = fx::Snapshot::Take();
        RunListing(false);
        RunPlacement(false);
        QVERIFY2(fx::Snapshot::Take() == alone, qPrintable(QString("seed %1").arg(seed)));
    }
}

// The answer is a position in Items. For an empty list it is 0, which points at no entry, so a
// caller has to look at Count first.
void TestRuns::worstInList_data() {
    QTest::addColumn<std::vector<int>>("sums");
    QTest::addColumn<int>("worst");
    QTest::newRow("empty") << std::vector<int>{} << 0;
    QTest::newRow("one entry") << std::vector<int>{150} << 0;
    QTest::newRow("lowest in the middle") << std::vector<int>{150, 100, 200} << 1;
    QTest::newRow("lowest last") << std::vector<int>{150, 200, 100} << 2;
    QTest::newRow("equal lowest: the front one") << std::vector<int>{150, 100, 200, 100} << 1;
    QTest::newRow("equal lowest at the front") << std::vector<int>{100, 150, 100} << 0;
    QTest::newRow("all equal") << std::vector<int>{120, 120, 120} << 0;
}

void TestRuns::worstInList() {
    QFETCH(std::vector<int>, sums);
    QFETCH(int, worst);
    // At least three slots, so short lists have -1 slots behind their entries and the search must
    // stop at Count.
    ListOfSums(sums, std::max<int>(3, int(sums.size())));
    QCOMPARE(WorstInList(0), uint32_t(worst));
}

void TestRuns::sortList_data() {
    QTest::addColumn<std::vector<int>>("sums");
    QTest::addColumn<std::vector<int>>("order"); // positions before the sort, best first
    QTest::newRow("already best first")
        << std::vector<int>{300, 200, 100} << std::vector<int>{0, 1, 2};
    QTest::newRow("reversed") << std::vector<int>{100, 200, 300} << std::vector<int>{2, 1, 0};
    QTest::newRow("a tie keeps the earlier entry")
        << std::vector<int>{100, 100} << std::vector<int>{0, 1};
    QTest::newRow("all equal") << std::vector<int>{100, 100, 100} << std::vector<int>{0, 1, 2};
    // The swap that brings 200 to the front sends the first 100 behind the second.
    QTest::newRow("swap reorders equal entries")
        << std::vector<int>{100, 100, 200} << std::vector<int>{2, 1, 0};
    // The first step swaps positions 0 and 1, giving 1, 0, 2, 3; the second finds the other 200 at
    // the end and swaps it with 0, giving 1, 3, 2, 0.
    QTest::newRow("two swaps among equals")
        << std::vector<int>{100, 200, 100, 200} << std::vector<int>{1, 3, 2, 0};
    QTest::newRow("first of the equal best is taken")
        << std::vector<int>{150, 100, 150, 100} << std::vector<int>{0, 2, 1, 3};
}

// The sort is not stable, and the fast version must repeat its exact order among equal entries,
// not just a valid ranking.
void TestRuns::sortList() {
    QFETCH(std::vector<int>, sums);
    QFETCH(std::vector<int>, order);
    Items expected(order.begin(), order.end());
    for (bool fast : {false, true}) {
        ListOfSums(sums, int(sums.size()));
        fast ? SortListFast(0) : SortList(0);
        QCOMPARE(MC[0].Items, expected);
    }
}

void TestRuns::sortListOfOneLeavesSlots() {
    for (bool fast : {false, true}) {
        // One entry and two free slots: the sorts must leave the -1 slots alone, as -1 is no index
        // into MB, and must not cut them off.
        ListOfSums({150}, 3);
        fast ? SortAllFast() : SortAll();
        QCOMPARE(MC[0].Items, (Items{0, -1, -1}));
        QCOMPARE(MC[0].Count, 1u);
    }
}

QTEST_APPLESS_MAIN(TestRuns)
#include "tst_runs.moc"
