// The fast runs against the literal ones: identical Items order, Count and Place.
#include <QtTest>

#include <algorithm>
#include <set>
#include <vector>

#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/loader.h"
#include "konk/indexset.h"
#include "konk/mode.h"
#include "par/threads.h"
#include "support/core_state.h"
#include "support/random_dataset.h"
#include "support/small_dataset.h"

namespace {

// How often the literal placement took the paths that are hard to get right.
struct PassStats {
    int Passes = 0;
    int Displacing = 0; // passes that displaced something
    int Back = 0;       // restarts at the same or a lower priority
    int Ahead = 0;      // a pass returned a higher priority than its own
};

// PlaceAll's loop, counting what the passes return.
void CountPasses(PassStats& st) {
    ResetLists();
    int p = 1;
    while (p >= 1 && p <= 5) {
        const int r = PlacePass(p);
        ++st.Passes;
        if (r != -1) {
            ++st.Displacing;
            ++(r > p ? st.Ahead : st.Back);
        }
        p = r == -1 ? p + 1 : r;
    }
}

QString Mismatch(uint32_t seed, const char* what, const fx::Snapshot& lit,
                 const fx::Snapshot& fast) {
    return QString("seed %1, %2\nliteral:\n%3\nfast:\n%4")
        .arg(seed)
        .arg(what)
        .arg(lit.Describe(), fast.Describe());
}

// The dataset as it stands listed by the literal and by the fast routines.
struct TListings {
    fx::Snapshot Lit, Fast;
};
TListings Listings() {
    TListings r;
    RunListing(false);
    r.Lit = fx::Snapshot::Take();
    RunListing(true);
    r.Fast = fx::Snapshot::Take();
    return r;
}

// The literal placement from empty lists, its passes counted, then the fast one.
struct TPlacements {
    fx::Snapshot Lit, Fast;
    PassStats Literal;
    TPlaceStats FastStats;
};
TPlacements Placements() {
    TPlacements r;
    ResetLists();
    CountPasses(r.Literal);
    r.Lit = fx::Snapshot::Take();
    ResetLists();
    PlaceAllFast(&r.FastStats);
    r.Fast = fx::Snapshot::Take();
    return r;
}

} // namespace

class TestFast : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void indexSetMatchesStdSet_data();
    void indexSetMatchesStdSet();
    void placementMatches();
    void placementOverStandingListsMatches();
    void crowdMatches_data();
    void crowdMatches();
    void duelMatches_data();
    void duelMatches();
    void longGroupsMatch_data();
    void longGroupsMatch();
    void listingSortMatches();
    void sortOnThreadsMatches_data();
    void sortOnThreadsMatches();
    void sortOfCrowdedLongListsMatches();
    void sortOfFewKeysMatches_data();
    void sortOfFewKeysMatches();
    void sortOfExtremeKeysMatches();
    void sortOfKeysFillingAWordMatches_data();
    void sortOfKeysFillingAWordMatches();
    void embeddedDatasetMatches();
};

void TestFast::indexSetMatchesStdSet_data() {
    QTest::addColumn<int>("size");
    for (int n : {1, 63, 64, 65, 4095, 4096, 4097, 262145})
        QTest::addRow("%d", n) << n;
}

void TestFast::indexSetMatchesStdSet() {
    QFETCH(int, size);
    std::mt19937 rng(size);
    TIndexSet set(size);
    std::set<size_t> ref;
    auto any = [&] { return std::uniform_int_distribution<size_t>(0, size - 1)(rng); };
    for (int step = 0; step < 20000; ++step) {
        const size_t i = any();
        switch (step % 4) {
        case 0:
        case 1:
            set.Insert(i);
            ref.insert(i);
            break;
        case 2:
            set.Erase(i);
            ref.erase(i);
            break;
        default: {
            const auto it = ref.lower_bound(i);
            const size_t want = it == ref.end() ? TIndexSet::npos : *it;
            QCOMPARE(set.Next(i), want);
            QCOMPARE(set.Contains(i), ref.count(i) == 1);
        }
        }
    }
    // The walks that fetch ahead meet the members as the plain ones do, and are told only of
    // members before they meet them.
    {
        std::vector<size_t> met, ahead;
        set.ForEachAhead([&](size_t i) { met.push_back(i); },
                         [&](size_t i) {
                             QVERIFY(ref.count(i) == 1);
                             QVERIFY(met.empty() || i > met.back());
                             ahead.push_back(i);
                         });
        QCOMPARE(met, std::vector<size_t>(ref.begin(), ref.end()));
        QVERIFY(std::is_sorted(ahead.begin(), ahead.end()));
        TIndexSet odd = set, oddAhead = set;
        odd.EraseIf([](size_t i) { return i % 3 == 1; });
        oddAhead.EraseIfAhead([](size_t i) { return i % 3 == 1; }, [](size_t) {});
        for (size_t i = 0; i < size_t(size); ++i) {
            QCOMPARE(oddAhead.Contains(i), ref.count(i) == 1 && i % 3 != 1);
            QCOMPARE(oddAhead.Next(i), odd.Next(i));
        }
    }
    // Drain in order, from the front.
    for (size_t i = set.Next(0); i != TIndexSet::npos; i = set.Next(i + 1)) {
        QVERIFY(!ref.empty());
        QCOMPARE(i, *ref.begin());
        ref.erase(ref.begin());
    }
    QVERIFY(ref.empty());
    QCOMPARE(set.Next(size_t(size)), TIndexSet::npos);
}

void TestFast::placementMatches() {
    PassStats st;
    for (uint32_t seed = 0; seed < 800; ++seed) {
        fx::RandomDataset(seed, {.BadSpecs = seed % 5 == 0});
        for (bool only : {true, false}) {
            OnlyOrig = only;
            ResetLists();
            PlaceAll();
            const fx::Snapshot lit = fx::Snapshot::Take();
            SortAll();
            const fx::Snapshot litSorted = fx::Snapshot::Take();

            ResetLists();
            TPlaceStats fastStats;
            PlaceAllFast(&fastStats);
            const fx::Snapshot fast = fx::Snapshot::Take();
            SortAllFast();
            const fx::Snapshot fastSorted = fx::Snapshot::Take();

            QVERIFY2(fast == lit, qPrintable(Mismatch(seed, "placement", lit, fast)));
            QVERIFY2(fastSorted == litSorted,
                     qPrintable(Mismatch(seed, "sorted", litSorted, fastSorted)));
            const int before = st.Passes;
            CountPasses(st);
            // The fast run reports the passes the literal one makes.
            QCOMPARE(fastStats.Passes, int64_t(st.Passes - before));
        }
    }
    // The datasets must keep exercising displacements and both kinds of restart.
    QVERIFY2(st.Displacing > 2000 && st.Back > 1000 && st.Ahead >= 20,
             qPrintable(QString("displacing %1, back %2, ahead %3")
                            .arg(st.Displacing)
                            .arg(st.Back)
                            .arg(st.Ahead)));
}

// A placement started over lists that already hold a run's result (copies joining the
// originals, or a listing beyond the plans with priorities outside 1..5): the fast run must
// take the standing entries as the literal one does.
void TestFast::placementOverStandingListsMatches() {
    for (uint32_t seed = 1000; seed < 1600; ++seed) {
        fx::RandomDataset(seed);
        OnlyOrig = true;
        if (seed % 2)
            RunPlacement(false);
        else
            RunListing(false);
        const fx::Snapshot start = fx::Snapshot::Take();
        OnlyOrig = false;
        PlaceAll();
        const fx::Snapshot lit = fx::Snapshot::Take();
        fx::Restore(start);
        PlaceAllFast();
        const fx::Snapshot fast = fx::Snapshot::Take();
        QVERIFY2(fast == lit, qPrintable(Mismatch(seed, "second placement", lit, fast)));
    }
}

void TestFast::crowdMatches_data() {
    QTest::addColumn<int>("applicants");
    QTest::addColumn<bool>("benefits");
    QTest::newRow("300") << 300 << false;
    QTest::newRow("300, benefits") << 300 << true;
    QTest::newRow("2000") << 2000 << false;
}

// Datasets of many applicants, a few lists and many ties: the engine keeps its own tables of
// the applicants and walks sets of thousands of applications scattered by who takes part.
void TestFast::crowdMatches() {
    QFETCH(int, applicants);
    QFETCH(bool, benefits);
    int64_t displacements = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        fx::RandomDataset(seed * 7 + uint32_t(applicants),
                          {.Benefits = benefits, .Applicants = applicants});
        for (bool only : {true, false}) {
            OnlyOrig = only;
            const auto [lit, fast, st, fastStats] = Placements();
            QVERIFY2(fast == lit, qPrintable(Mismatch(seed, "crowd", lit, fast)));
            QCOMPARE(fastStats.Passes, int64_t(st.Passes));
            displacements += fastStats.Displacements;
        }
    }
    QVERIFY2(displacements > 100, qPrintable(QString("%1 displacements").arg(displacements)));
}

void TestFast::duelMatches_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("seeds");
    QTest::newRow("k 1") << 1 << 60;
    QTest::newRow("k 2") << 2 << 60;
    QTest::newRow("k 7") << 7 << 60;
    QTest::newRow("k 40") << 40 << 40;
    QTest::newRow("k 300") << 300 << 20;
    QTest::newRow("k 3000") << 3000 << 3;
}

// Two (or three) applicants pushing each other out of one list once per pass: the same
// result as the literal run, and the fast run's work stays linear in the applications (a
// walk over an applicant's applications on every placement made it quadratic here).
void TestFast::duelMatches() {
    QFETCH(int, k);
    QFETCH(int, seeds);
    int longest = 0;
    for (int seed = 0; seed < seeds; ++seed) {
        fx::DuelDataset(uint32_t(seed * 7919 + k), k);
        for (bool only : {true, false}) {
            OnlyOrig = only;
            RunPlacement(false);
            const fx::Snapshot lit = fx::Snapshot::Take();
            PassStats st;
            CountPasses(st);

            ResetLists();
            TPlaceStats fastStats;
            PlaceAllFast(&fastStats);
            SortAllFast();
            const fx::Snapshot fast = fx::Snapshot::Take();
            QVERIFY2(fast == lit, qPrintable(Mismatch(uint32_t(seed), "duel", lit, fast)));
            QCOMPARE(fastStats.Passes, int64_t(st.Passes));
            QVERIFY2(fastStats.Steps <= 24 * int64_t(MB.size()),
                     qPrintable(QString("seed %1: %2 steps for %3 applications")
                                    .arg(seed)
                                    .arg(fastStats.Steps)
                                    .arg(MB.size())));
            longest = std::max(longest, st.Passes);
        }
    }
    // The family must keep its point: some variants restart once per displacement.
    if (k >= 40)
        QVERIFY2(longest > k, qPrintable(QString("at most %1 passes").arg(longest)));
}

namespace {

enum class TOrder { Applicants, PrioritiesMixed, Shuffled };

// A few applicants, each with a run of applications at every priority (some runs empty, some
// long), into three small lists and one without places; priorities 0 and 6 and a Spec of -1
// among them; with strays, applications whose Abit indexes no applicant, in front and at the
// end. In applicant order MB runs by applicant, then priority.
void LongGroupsDataset(uint32_t seed, TOrder order, bool strays) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    fx::Lists({uni(1, 3), uni(1, 2), uni(1, 3), 0});
    auto app = [&](int32_t abit, int prior) {
        const int spec = uni(0, 9) == 0 ? -1 : uni(0, 3);
        fx::App(abit, prior, spec, 100 + uni(0, 3), 40 + uni(0, 1));
    };
    const int applicants = uni(2, 6);
    if (strays)
        for (int j = uni(1, 3); j > 0; --j)
            app(-1 - uni(0, 1), uni(1, 5));
    for (int n = 0; n < applicants; ++n) {
        const int32_t a = fx::Abit(uni(0, 4) ? 1 : 0, 300 + uni(0, 1));
        for (int prior = 0; prior <= 6; ++prior) {
            const bool odd = prior == 0 || prior == 6;
            const int count = odd ? uni(0, 1) : uni(0, 3) == 0 ? 0 : uni(1, uni(0, 2) ? 4 : 120);
            for (int j = 0; j < count; ++j)
                app(a, prior);
        }
    }
    if (strays)
        for (int j = uni(1, 3); j > 0; --j)
            app(int32_t(MA.size()) + uni(0, 2), uni(1, 5));
    if (order == TOrder::Applicants) {
        std::stable_sort(MB.begin(), MB.end(), [](const TMB& x, const TMB& y) {
            return std::pair(x.Abit, x.Prior) < std::pair(y.Abit, y.Prior);
        });
    } else if (order == TOrder::PrioritiesMixed) {
        // Each applicant's applications in an order of their own; applicants still grouped.
        for (size_t from = 0; from < MB.size();) {
            size_t to = from + 1;
            while (to < MB.size() && MB[to].Abit == MB[from].Abit)
                ++to;
            std::shuffle(MB.begin() + from, MB.begin() + to, rng);
            from = to;
        }
    } else if (order == TOrder::Shuffled) {
        std::shuffle(MB.begin(), MB.end(), rng);
    }
}

} // namespace

void TestFast::longGroupsMatch_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("strays");
    QTest::newRow("applicant order") << int(TOrder::Applicants) << false;
    QTest::newRow("applicant order, strays") << int(TOrder::Applicants) << true;
    QTest::newRow("priorities mixed") << int(TOrder::PrioritiesMixed) << false;
    QTest::newRow("priorities mixed, strays") << int(TOrder::PrioritiesMixed) << true;
    QTest::newRow("shuffled, strays") << int(TOrder::Shuffled) << true;
}

// Long runs of applications of one applicant at one priority, next to empty and short ones:
// the fast run finds an applicant's groups, and an application within them, by searching;
// MB in applicant order serves as its own index, any other order gets one built.
void TestFast::longGroupsMatch() {
    QFETCH(int, order);
    QFETCH(bool, strays);
    int displacing = 0;
    for (uint32_t seed = 0; seed < 150; ++seed) {
        LongGroupsDataset(seed * 31 + uint32_t(order), TOrder(order), strays);
        for (bool only : {true, false}) {
            OnlyOrig = only;
            const auto [lit, fast, st, fastStats] = Placements();
            displacing += st.Displacing;
            QVERIFY2(fast == lit, qPrintable(Mismatch(seed, "long groups", lit, fast)));
            QCOMPARE(fastStats.Passes, int64_t(st.Passes));
            QVERIFY(fastStats.Steps <= 24 * int64_t(MB.size()) + 24);
        }
    }
    QVERIFY2(displacing > 300, qPrintable(QString("%1 displacing passes").arg(displacing)));
}

void TestFast::listingSortMatches() {
    for (uint32_t seed = 2000; seed < 2400; ++seed) {
        fx::RandomDataset(seed);
        const auto [lit, fast] = Listings();
        QVERIFY2(fast == lit, qPrintable(Mismatch(seed, "listing", lit, fast)));
    }
}

void TestFast::sortOnThreadsMatches_data() {
    QTest::addColumn<unsigned>("workers");
    QTest::newRow("1 thread") << 1u;
    QTest::newRow("2 threads") << 2u;
    QTest::newRow("3 threads") << 3u;
    QTest::newRow("7 threads") << 7u;
    QTest::newRow("8 threads") << 8u;
    QTest::newRow("16 threads") << 16u;
}

// Lists sorted on several threads at once, each with buffers of its own, come out as the
// plain sort leaves them.
void TestFast::sortOnThreadsMatches() {
    QFETCH(unsigned, workers);
    for (uint32_t seed = 2400; seed < 2460; ++seed) {
        fx::RandomDataset(seed);
        RunListing(false);
        const fx::Snapshot lit = fx::Snapshot::Take();
        {
            const par::TForcedThreads forced(workers);
            RunListing(true);
        }
        const fx::Snapshot fast = fx::Snapshot::Take();
        QVERIFY2(fast == lit, qPrintable(Mismatch(seed, "listing on threads", lit, fast)));
    }
    ConfTree = &Catalogue();
    CreateLists();
    LoadData();
    RunListing(false);
    const fx::Snapshot lit = fx::Snapshot::Take();
    {
        const par::TForcedThreads forced(workers);
        RunListing(true);
    }
    QVERIFY(fx::Snapshot::Take() == lit);
}

// Long lists where most keys repeat, so the order of equal entries after the swaps shows.
void TestFast::sortOfCrowdedLongListsMatches() {
    std::mt19937 rng(7);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 4; ++round) {
        fx::Lists({1, 2, 3});
        const int n = 600 + round * 500;
        for (int j = 0; j < n; ++j)
            fx::App(fx::Abit(1, 300 + uni(0, 1), uni(0, 4) == 0 ? uni(1, 3) : 0), uni(1, 3),
                    uni(0, 2), 100 + uni(0, 3), 40 + uni(0, 1));
        const auto [lit, fast] = Listings();
        QVERIFY2(fast == lit, qPrintable(QString("round %1").arg(round)));
    }
}

void TestFast::sortOfFewKeysMatches_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("keys"); // distinct total scores
    QTest::newRow("one key") << 700 << 1;
    QTest::newRow("two keys") << 701 << 2;
    QTest::newRow("three keys, short") << 9 << 3;
    QTest::newRow("ten keys") << 1500 << 10;
    QTest::newRow("mostly distinct") << 1200 << 900;
}

// Lists whose entries share a handful of keys: every entry the swaps move lands among equals,
// so a wrong order of equal entries shows at once.
void TestFast::sortOfFewKeysMatches() {
    QFETCH(int, entries);
    QFETCH(int, keys);
    std::mt19937 rng(uint32_t(entries * 31 + keys));
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    fx::Lists({1});
    for (int j = 0; j < entries; ++j)
        fx::App(fx::Abit(1, 300, 0), 1, 0, 100 + uni(0, keys - 1), 40);
    const auto [lit, fast] = Listings();
    QVERIFY2(fast == lit, qPrintable(Mismatch(0, "listing", lit, fast)));
}

// Every part of the key at the ends of its range, the benefit kinds beyond 3 included, so
// that each byte of the key orders some entries.
void TestFast::sortOfExtremeKeysMatches() {
    std::mt19937 rng(11);
    auto pick = [&](std::initializer_list<int> v) {
        return *(v.begin() + std::uniform_int_distribution<int>(0, int(v.size()) - 1)(rng));
    };
    fx::Lists({1});
    for (int j = 0; j < 3000; ++j)
        fx::App(fx::Abit(1, pick({0, 1, 255, 256, 65535}), pick({0, 1, 2, 3, 255, 256, 65535})),
                pick({0, 1, 7, 255, 256, 65535}), 0, pick({0, 255, 256, 65535}),
                pick({0, 1, 255, 256, 65535}));
    const auto [lit, fast] = Listings();
    QVERIFY2(fast == lit, qPrintable(Mismatch(0, "listing", lit, fast)));
}

void TestFast::sortOfKeysFillingAWordMatches_data() {
    // 3000 entries need 12 bits of position; the three other parts of the key differ in all
    // 16 bits each, the total score in sumBits low bits.
    QTest::addColumn<int>("sumBits");
    QTest::addColumn<int>("lgota"); // 0: none; else a benefit kind that differs too
    QTest::newRow("one bit short of a word") << 3 << 0;
    QTest::newRow("a word exactly") << 4 << 0;
    QTest::newRow("one bit past a word") << 5 << 0;
    QTest::newRow("a word exactly, with benefits") << 1 << 1;
    QTest::newRow("past a word, with benefits") << 2 << 1;
}

// Keys whose differing bits, with the position beside them, just fit a 64-bit word or just do
// not; half the entries share one of a few keys, so the order of equals after the swaps shows.
void TestFast::sortOfKeysFillingAWordMatches() {
    QFETCH(int, sumBits);
    QFETCH(int, lgota);
    std::mt19937 rng(uint32_t(sumBits * 7 + lgota));
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    struct TKey {
        int Att, Lgota, Prior, Sum, Prof;
    };
    auto wide = [&] {
        return TKey{uni(0, 65535), lgota ? uni(0, 3) : 0, uni(0, 65535), uni(0, (1 << sumBits) - 1),
                    uni(0, 65535)};
    };
    std::vector<TKey> few;
    for (int j = 0; j < 5; ++j)
        few.push_back(wide());
    // Every bit of each part set in one key and clear in another.
    few.push_back({65535, lgota ? 3 : 0, 65535, (1 << sumBits) - 1, 65535});
    few.push_back({0, 0, 0, 0, 0});
    fx::Lists({7});
    for (int j = 0; j < 3000; ++j) {
        const TKey k = uni(0, 1) ? few[size_t(uni(0, int(few.size()) - 1))] : wide();
        fx::App(fx::Abit(1, k.Att, k.Lgota), k.Prior, 0, k.Sum, k.Prof);
    }
    const auto [lit, fast] = Listings();
    QVERIFY2(fast == lit, qPrintable(Mismatch(0, "listing", lit, fast)));
}

// The day's own dataset in the three modes.
void TestFast::embeddedDatasetMatches() {
    ConfTree = &Catalogue();
    CreateLists();
    LoadData();
    QVERIFY(MB.size() > 7000);
    for (TMode mode : {TMode::PrikazOr, TMode::PrikazKop, TMode::Konk}) {
        ApplyMode(mode, false);
        const fx::Snapshot lit = fx::Snapshot::Take();
        ApplyMode(mode, true);
        const fx::Snapshot fast = fx::Snapshot::Take();
        QVERIFY2(fast == lit, qPrintable(QString("mode %1").arg(int(mode))));
        const QString fault = ModeFlags(mode).Placement ? fx::PlacementFault() : fx::ListingFault();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

QTEST_APPLESS_MAIN(TestFast)
#include "tst_fast.moc"
