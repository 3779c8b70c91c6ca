// Explanations of a verdict: the row rule, the deciding entry and step, and the least total
// that would pass, on small hand-made datasets, random ones and the embedded day.
#include <QtTest>

#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/loader.h"
#include "konk/explain.h"
#include "konk/place_probe.h"
#include "par/threads.h"
#include "support/random_dataset.h"
#include "support/small_dataset.h"
#include "support/state_dump.h"
#include "text/cp1251.h"

Q_DECLARE_METATYPE(TMode)
Q_DECLARE_METATYPE(TDecidedBy)

namespace {

constexpr TMode kModes[] = {TMode::PrikazOr, TMode::PrikazKop, TMode::Konk};

// Every list may reach a total of 300, as three exams give.
std::vector<uint16_t> Max300() {
    return std::vector<uint16_t>(MC.size(), 300);
}

// The row of application app among the rows of its applicant, explained in place.
TExplainRow RowOf(int32_t app, TMode mode) {
    for (const TExplainRow& r : ExplainApplicant(MB[app].Abit, mode, Max300()))
        if (r.App == app)
            return r;
    return {};
}

// Whether app's row passes after a fresh run with its total set to total; the total is put
// back and the lists are left as a run at the present totals leaves them.
bool PassesAt(int32_t app, TMode mode, int total) {
    const uint16_t present = MB[app].SumBal;
    MB[app].SumBal = uint16_t(total);
    ApplyMode(mode);
    const bool pass = RowPasses(app, MC[MB[app].Spec]);
    MB[app].SumBal = present;
    ApplyMode(mode);
    return pass;
}

// Every field of a row, to compare rows.
QStringList Fields(const TExplainRow& r) {
    QStringList f;
    for (int64_t v : {int64_t(r.App),
                      int64_t(r.Abit),
                      int64_t(r.List),
                      int64_t(r.Prior),
                      int64_t(r.SumBal),
                      int64_t(r.TakesPart),
                      r.Position,
                      r.Standing,
                      int64_t(r.Plan),
                      int64_t(r.Count),
                      int64_t(r.Pass),
                      int64_t(r.HasEdge),
                      int64_t(r.EdgeApp),
                      int64_t(r.EdgeSumBal),
                      int64_t(r.EdgeProfBal),
                      int64_t(r.EdgeLgota),
                      int64_t(r.Margin),
                      int64_t(r.Decided),
                      int64_t(r.MaxSumBal),
                      int64_t(r.NeededSumBal),
                      int64_t(r.FailsAgainTo)})
        f << QString::number(v);
    f << QString::fromLatin1(r.Code.data(), qsizetype(r.Code.size()))
      << QString::fromLatin1(r.EdgeRegNom.data(), qsizetype(r.EdgeRegNom.size()));
    return f;
}

// A list of plan 1 held by E, and T applying to it; E stands first in MB.
struct TPair {
    int32_t E, T;
};
TPair Pair(const QList<int>& e, const QList<int>& t) {
    fx::Lists({1});
    const int32_t ea = fx::Abit(1, e[3], e[0]);
    const int32_t eApp = fx::App(ea, e[4], 0, e[1], e[2]);
    const int32_t ta = fx::Abit(1, t[3], t[0]);
    const int32_t tApp = fx::App(ta, t[4], 0, t[1], t[2]);
    return {eApp, tApp};
}

} // namespace

class TestExplain : public QObject {
    Q_OBJECT
private slots:
    void decidingStep_data();
    void decidingStep();
    void vacancyPasses_data();
    void vacancyPasses();
    void planZeroFails();
    void copyInPrikazOrComparesWithTheList();
    void edgeEntryIsTheApplicationItself();
    void tieBelowTheBoundaryIsFound();
    void neededMatchesScanOnRandomDatasets();
    void neededMatchesScanOnDuels();
    void neededMatchesScanWhereBenefitsFill();
    void runFromCheckpointMatchesWholeRun();
    void pinnedRunStopsWhereTheKeyIsPutOut();
    void rowsAtEveryThreadCount_data();
    void rowsAtEveryThreadCount();
    void rowsAgreeWithTheLists();
    void onCopyLeavesEverythingAsItWas();
    void afterRunLeavesTheRun();
    void catalogueMaxima();
    void embeddedDay();
    void onCopyMatchesWholeRunOnTheEmbeddedDay();
};

void TestExplain::decidingStep_data() {
    // Keys as lgota, sumbal, profbal, attbal, prior.
    QTest::addColumn<QList<int>>("edge");
    QTest::addColumn<QList<int>>("mine");
    QTest::addColumn<TDecidedBy>("decided");
    QTest::addColumn<bool>("pass");
    QTest::addColumn<int>("needed");

    QTest::newRow("benefit 2 over a total of 290")
        << QList<int>{2, 120, 40, 400, 1} << QList<int>{0, 290, 90, 500, 1} << TDecidedBy::Benefit
        << false << -1;
    QTest::newRow("benefit 3 over benefit 2")
        << QList<int>{3, 100, 40, 400, 1} << QList<int>{2, 280, 90, 500, 1} << TDecidedBy::Benefit
        << false << -1;
    QTest::newRow("total over benefit 1")
        << QList<int>{0, 201, 40, 400, 1} << QList<int>{1, 200, 40, 400, 1} << TDecidedBy::SumBal
        << false << 201;
    QTest::newRow("benefit 1 on equal totals")
        << QList<int>{1, 200, 40, 400, 1} << QList<int>{0, 200, 90, 500, 3}
        << TDecidedBy::Preference << false << 201;
    QTest::newRow("profile exam") << QList<int>{0, 200, 60, 400, 1}
                                  << QList<int>{0, 200, 50, 500, 3} << TDecidedBy::ProfBal << false
                                  << 201;
    QTest::newRow("certificate average")
        << QList<int>{0, 200, 50, 450, 1} << QList<int>{0, 200, 50, 400, 3} << TDecidedBy::AttBal
        << false << 201;
    QTest::newRow("priority") << QList<int>{0, 200, 50, 400, 3} << QList<int>{0, 200, 50, 400, 1}
                              << TDecidedBy::Prior << false << 201;
    QTest::newRow("total one below a tie")
        << QList<int>{0, 200, 50, 400, 1} << QList<int>{0, 199, 50, 400, 1} << TDecidedBy::SumBal
        << false << 200;
    QTest::newRow("no total above the maximum")
        << QList<int>{0, 300, 90, 500, 3} << QList<int>{0, 300, 80, 400, 1} << TDecidedBy::ProfBal
        << false << -1;
    QTest::newRow("equal keys pass")
        << QList<int>{0, 200, 50, 400, 2} << QList<int>{0, 200, 50, 400, 2} << TDecidedBy::Equal
        << true << -1;
}

void TestExplain::decidingStep() {
    QFETCH(QList<int>, edge);
    QFETCH(QList<int>, mine);
    QFETCH(TDecidedBy, decided);
    QFETCH(bool, pass);
    QFETCH(int, needed);
    for (TMode mode : {TMode::PrikazKop, TMode::Konk}) {
        const TPair p = Pair(edge, mine);
        const TExplainRow r = RowOf(p.T, mode);
        QCOMPARE(r.Pass, pass);
        QVERIFY(r.HasEdge);
        QCOMPARE(r.EdgeApp, p.E);
        QCOMPARE(r.EdgeRegNom, MA[MB[p.E].Abit].RegNom);
        QCOMPARE(r.EdgeSumBal, uint16_t(edge[1]));
        QCOMPARE(r.EdgeProfBal, uint16_t(edge[2]));
        QCOMPARE(r.Margin, mine[1] - edge[1]);
        QCOMPARE(r.Decided, decided);
        QCOMPARE(DecidedBy(p.T, p.E), decided);
        QCOMPARE(r.NeededSumBal, needed);
        QVERIFY(r.TakesPart);
        // Listed behind the edge entry, or outside the list of one place.
        QCOMPARE(r.Position, mode == TMode::Konk ? 2 : 0);
        if (!pass)
            QCOMPARE(r.Standing, 2);
        if (needed >= 0) {
            QVERIFY(PassesAt(p.T, mode, needed));
            QVERIFY(!PassesAt(p.T, mode, needed - 1));
        }
        QCOMPARE(NeededSumBalByScan(p.T, mode, 300), needed);
    }
}

void TestExplain::vacancyPasses_data() {
    QTest::addColumn<TMode>("mode");
    QTest::addColumn<int>("orig");
    QTest::addColumn<int>("others"); // entries of the list besides T, of plan 4
    QTest::addColumn<bool>("takesPart");

    // T stands on its first priority elsewhere, so its second is not in the list.
    QTest::newRow("placed elsewhere, kop") << TMode::PrikazKop << 1 << 2 << true;
    QTest::newRow("placed elsewhere, or") << TMode::PrikazOr << 1 << 2 << true;
    QTest::newRow("copy, or, two entries") << TMode::PrikazOr << 0 << 2 << false;
    QTest::newRow("copy, or, empty list") << TMode::PrikazOr << 0 << 0 << false;
    QTest::newRow("listing, two entries") << TMode::Konk << 1 << 2 << true;
}

void TestExplain::vacancyPasses() {
    QFETCH(TMode, mode);
    QFETCH(int, orig);
    QFETCH(int, others);
    QFETCH(bool, takesPart);
    fx::Lists({1, 4});
    for (int n = 0; n < others; ++n)
        fx::App(fx::Abit(1), 1, 1, 280, 90);
    const int32_t t = fx::Abit(orig);
    fx::App(t, 1, 0, 200);
    const int32_t second = fx::App(t, 2, 1, 100, 30); // ranks below every other entry
    const TExplainRow r = RowOf(second, mode);
    QCOMPARE(r.TakesPart, takesPart);
    QVERIFY(r.Pass);
    QVERIFY(!r.HasEdge);
    QCOMPARE(r.Decided, TDecidedBy::None);
    QCOMPARE(r.NeededSumBal, -1);
    QCOMPARE(r.Plan, uint16_t(4));
    QCOMPARE(r.Count, uint32_t(others + (mode == TMode::Konk ? 1 : 0)));
    QCOMPARE(r.Position, mode == TMode::Konk ? others + 1 : 0);
    QVERIFY(RowPasses(second, MC[1]));
}

void TestExplain::planZeroFails() {
    for (TMode mode : kModes) {
        fx::Lists({0, 2});
        const int32_t t = fx::Abit(1);
        const int32_t app = fx::App(t, 1, 0, 290, 90);
        const TExplainRow r = RowOf(app, mode);
        QVERIFY(!r.Pass);
        QVERIFY(!r.HasEdge);
        QCOMPARE(r.NeededSumBal, -1);
        QCOMPARE(r.Decided, TDecidedBy::None);
        QVERIFY(r.TakesPart);
    }
}

void TestExplain::copyInPrikazOrComparesWithTheList() {
    // Plan 2, both places held by originals; T is a copy and not in the order.
    fx::Lists({2});
    fx::App(fx::Abit(1), 1, 0, 230, 50);
    const int32_t edge = fx::App(fx::Abit(1), 1, 0, 200, 50);
    const int32_t t = fx::Abit(0);
    const int32_t low = fx::App(t, 1, 0, 150, 50);
    TExplainRow r = RowOf(low, TMode::PrikazOr);
    QVERIFY(!r.TakesPart);
    QCOMPARE(r.Position, 0);
    QVERIFY(!r.Pass);
    QCOMPARE(r.EdgeApp, edge);
    QCOMPARE(r.Margin, -50);
    QCOMPARE(r.Standing, 3);
    // An equal key does not rank below the last place: 200 passes, as the rows are painted.
    QCOMPARE(r.NeededSumBal, 200);
    QVERIFY(PassesAt(low, TMode::PrikazOr, 200));
    QVERIFY(!PassesAt(low, TMode::PrikazOr, 199));

    // With a total above the last place the copy passes by comparison, still outside the order.
    MB[low].SumBal = 210;
    r = RowOf(low, TMode::PrikazOr);
    QVERIFY(r.Pass);
    QCOMPARE(r.Position, 0);
    QCOMPARE(r.Standing, 2);
    QCOMPARE(r.Margin, 10);
    QCOMPARE(r.Decided, TDecidedBy::SumBal);
    QCOMPARE(r.NeededSumBal, -1);
    // With copies the same total takes the place.
    r = RowOf(low, TMode::PrikazKop);
    QVERIFY(r.Pass);
    QCOMPARE(r.Position, 2);
}

void TestExplain::edgeEntryIsTheApplicationItself() {
    for (TMode mode : kModes) {
        fx::Lists({2});
        fx::App(fx::Abit(1), 1, 0, 250);
        const int32_t t = fx::App(fx::Abit(1), 1, 0, 200);
        fx::App(fx::Abit(1), 1, 0, 150);
        const TExplainRow r = RowOf(t, mode);
        QVERIFY(r.Pass);
        QCOMPARE(r.Position, 2);
        QCOMPARE(r.Standing, 2);
        QCOMPARE(r.EdgeApp, t);
        QCOMPARE(r.EdgeRegNom, MA[MB[t].Abit].RegNom);
        QCOMPARE(r.Margin, 0);
        QCOMPARE(r.Decided, TDecidedBy::Equal);
        QCOMPARE(r.NeededSumBal, -1);
    }
}

void TestExplain::tieBelowTheBoundaryIsFound() {
    // List 0 of plan 2 holds A and W; Y holds list 1 of plan 1. T, on list 0 with W's key
    // but 10 points less, fails. At W's total T ties W and passes without a place; one point
    // more lets T displace W, W displaces Y from list 1, and Y, stronger than T, takes T's place
    // on list 0: a fail again, up to the total that beats Y.
    fx::Lists({2, 1});
    const int32_t a = fx::Abit(1);
    fx::App(a, 1, 0, 280, 90);
    const int32_t w = fx::Abit(1);
    fx::App(w, 1, 0, 150, 50);
    fx::App(w, 2, 1, 200, 50);
    const int32_t y = fx::Abit(1);
    fx::App(y, 1, 1, 190, 50);
    fx::App(y, 2, 0, 250, 60);
    const int32_t t = fx::App(fx::Abit(1), 1, 0, 140, 50);

    const TMode mode = TMode::PrikazKop;
    QVERIFY(!PassesAt(t, mode, 149));
    QVERIFY(PassesAt(t, mode, 150));
    QVERIFY(!PassesAt(t, mode, 151));
    QVERIFY(!PassesAt(t, mode, 250));
    QVERIFY(PassesAt(t, mode, 251));
    QCOMPARE(NeededSumBalByScan(t, mode, 300), 150);
    QCOMPARE(NeededSumBal(t, mode, 300), 150);
    const TExplainRow r = RowOf(t, mode);
    QVERIFY(!r.Pass);
    QCOMPARE(r.NeededSumBal, 150);
    QCOMPARE(r.FailsAgainTo, 250); // passes from 150, not from 151 to 250
    QCOMPARE(r.Decided, TDecidedBy::SumBal);
    QCOMPARE(MB[t].SumBal, uint16_t(140));
}

void TestExplain::neededMatchesScanOnRandomDatasets() {
    int searched = 0, found = 0, ties = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        fx::RandomDataset(seed);
        uint16_t top = 0;
        for (const TMB& b : MB)
            top = std::max(top, b.SumBal);
        const uint16_t maxSum = uint16_t(top + 5);
        for (TMode mode : kModes) {
            ApplyMode(mode);
            for (size_t i = 0; i < MB.size(); i += 1 + seed % 3) {
                const int32_t app = int32_t(i);
                const TMB& b = MB[app];
                if (b.Spec < 0 || size_t(b.Spec) >= MC.size())
                    continue;
                int32_t failsAgainTo = -1;
                const int32_t fast = NeededSumBal(app, mode, maxSum, &failsAgainTo);
                const int32_t scan = NeededSumBalByScan(app, mode, maxSum);
                QVERIFY2(fast == scan, qPrintable(QString("seed %1 mode %2 app %3: %4, scan %5")
                                                      .arg(seed)
                                                      .arg(int(mode))
                                                      .arg(app)
                                                      .arg(fast)
                                                      .arg(scan)));
                ++searched;
                if (fast >= 0) {
                    ++found;
                    if (fast > MB[app].SumBal + 1 && PassesAt(app, mode, fast - 1))
                        QFAIL("passes below the total found");
                    const bool failsAgain = fast < maxSum && !PassesAt(app, mode, fast + 1);
                    ties += failsAgain;
                    // The next total that passes again, by trying them in turn.
                    int32_t again = fast + 1;
                    while (failsAgain && again <= maxSum && !PassesAt(app, mode, again))
                        ++again;
                    QCOMPARE(failsAgainTo, failsAgain ? again - 1 : -1);
                } else {
                    QCOMPARE(failsAgainTo, -1);
                }
            }
        }
    }
    qInfo("%d searches, %d totals found, %d of them ties below a fail", searched, found, ties);
    QVERIFY(found > 100);
}

// Restarts of the passes and one applicant's many applications to one list: the search runs
// the placement again from the middle of a pass.
void TestExplain::neededMatchesScanOnDuels() {
    int found = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        fx::DuelDataset(seed, 4 + int(seed % 5));
        // The duelists' totals are 0; the holders' stay out of reach.
        const uint16_t maxSum = 3;
        for (TMode mode : {TMode::PrikazOr, TMode::PrikazKop})
            for (size_t i = 0; i < MB.size(); ++i) {
                const int32_t app = int32_t(i);
                const int32_t fast = NeededSumBal(app, mode, maxSum);
                QCOMPARE(fast, NeededSumBalByScan(app, mode, maxSum));
                found += fast >= 0;
            }
    }
    qInfo("%d totals found", found);
    QVERIFY(found > 20);
}

// Lists full of applicants with a benefit, many of them tied, and ceilings that leave some
// applications refused whatever their total: the search through one run kept for several
// applicants, as the command line makes it, against trying every total.
void TestExplain::neededMatchesScanWhereBenefitsFill() {
    int failing = 0, found = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        fx::RandomDataset(seed, {.Benefits = true});
        if (MB.empty())
            continue;
        // Above every total, or a middle one, where those above the ceiling block the list.
        std::vector<uint16_t> totals;
        for (const TMB& b : MB)
            totals.push_back(b.SumBal);
        std::sort(totals.begin(), totals.end());
        const uint16_t ceiling = seed % 2 ? uint16_t(totals.back() + 5) : totals[totals.size() / 2];
        const std::vector<uint16_t> maxSum(MC.size(), ceiling);
        // Every other applicant at once (a run of its own for each with many applications),
        // or two at a time (one run kept for both).
        std::vector<std::vector<int32_t>> groups(1);
        for (int32_t a = int32_t(seed % 3 == 0); a < int32_t(MA.size()); a += 2)
            groups.back().push_back(a);
        if (seed % 3 != 0) {
            groups.clear();
            for (int32_t a = 0; a < int32_t(MA.size()); a += 2)
                groups.push_back({a, std::min(a + 1, int32_t(MA.size()) - 1)});
        }
        for (TMode mode : kModes) {
            std::vector<std::vector<TExplainRow>> all;
            for (const std::vector<int32_t>& abits : groups)
                for (std::vector<TExplainRow>& rows : ExplainApplicants(abits, mode, maxSum, false))
                    all.push_back(std::move(rows));
            for (const std::vector<TExplainRow>& rows : all)
                for (const TExplainRow& r : rows) {
                    if (r.Pass || r.List < 0)
                        continue;
                    ++failing;
                    const int32_t scan = NeededSumBalByScan(r.App, mode, maxSum[r.List]);
                    QVERIFY2(r.NeededSumBal == scan,
                             qPrintable(QString("seed %1 mode %2 app %3: %4, scan %5")
                                            .arg(seed)
                                            .arg(int(mode))
                                            .arg(r.App)
                                            .arg(r.NeededSumBal)
                                            .arg(scan)));
                    found += scan >= 0;
                }
        }
    }
    qInfo("%d failing rows, %d totals found", failing, found);
    QVERIFY(failing > 1000);
    QVERIFY(found > 100);
}

// A placement made again from an application's first trial at another total gives the lists
// and places of a whole run at that total; after PutBack the first run's are back.
void TestExplain::runFromCheckpointMatchesWholeRun() {
    auto take = [] {
        std::vector<std::vector<int32_t>> lists;
        for (const TMC& l : MC)
            lists.emplace_back(l.Items.begin(), l.Items.begin() + l.Count);
        std::vector<int32_t> places;
        for (const TMA& a : MA)
            places.push_back(a.Place);
        return std::pair{lists, places};
    };
    auto put = [](const std::pair<std::vector<std::vector<int32_t>>, std::vector<int32_t>>& st) {
        for (size_t k = 0; k < MC.size(); ++k) {
            MC[k].Items.assign(MC[k].Plan, -1);
            std::copy(st.first[k].begin(), st.first[k].end(), MC[k].Items.begin());
            MC[k].Count = uint32_t(st.first[k].size());
        }
        for (size_t a = 0; a < MA.size(); ++a)
            MA[a].Place = st.second[a];
    };
    int compared = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        if (seed % 4 == 0)
            fx::DuelDataset(seed, 3 + int(seed % 4));
        else
            fx::RandomDataset(seed);
        OnlyOrig = seed % 3 == 0;
        std::vector<int32_t> all(MB.size());
        for (size_t i = 0; i < MB.size(); ++i)
            all[i] = int32_t(i);
        TPlaceProbe probe(all);
        const auto first = take();
        for (size_t i = 0; i < MB.size(); i += 1 + seed % 2) {
            const int32_t app = int32_t(i);
            if (!probe.FirstTrial(app).Tried)
                continue;
            const uint16_t present = MB[app].SumBal;
            for (int total : {0, present + 1, present + 20, 400}) {
                MB[app].SumBal = uint16_t(total);
                ResetLists();
                PlaceAllFast();
                const auto whole = take();
                put(first); // the first run's lists, where RunFrom starts from
                probe.RunFrom(app);
                QVERIFY2(
                    take() == whole,
                    qPrintable(QString("seed %1 app %2 total %3").arg(seed).arg(app).arg(total)));
                ++compared;
                probe.PutBack();
                QVERIFY(take() == first);
            }
            MB[app].SumBal = present;
        }
    }
    QVERIFY(compared > 1000);
}

// A pinned run told to stop at a key ends at the first trial that puts the pinned application
// out at that key, and sees the trials of a whole pinned run up to there.
void TestExplain::pinnedRunStopsWhereTheKeyIsPutOut() {
    const TRankKey never{~uint64_t{0}, ~uint32_t{0}}; // no newcomer outranks it
    const auto putsOut = [](const TListTrial& t, TRankKey key, uint32_t slot) {
        const bool lowest =
            !t.HasLowest || key < t.Lowest || (key == t.Lowest && slot < t.LowestSlot);
        return lowest && key < t.Key;
    };
    int stopped = 0, whole = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        if (seed % 5 == 0)
            fx::DuelDataset(seed, 3 + int(seed % 4));
        else
            fx::RandomDataset(seed, {.Benefits = seed % 2 == 0});
        OnlyOrig = seed % 3 == 0;
        std::vector<int32_t> all(MB.size());
        for (size_t i = 0; i < MB.size(); ++i)
            all[i] = int32_t(i);
        TPlaceProbe probe(all);
        const QString before = fx::StateDump();
        for (size_t i = 0; i < MB.size(); ++i) {
            const int32_t app = int32_t(i);
            if (!probe.FirstTrial(app).Tried)
                continue;
            const TRankKey floor = RankKey(app);
            std::vector<TListTrial> full;
            uint32_t fullSlot = 0;
            probe.RunPinned(app, floor, never, full, fullSlot);
            probe.PutBack();
            const uint16_t present = MB[app].SumBal;
            for (int total : {int(present), present + 15, 300, 400}) {
                MB[app].SumBal = uint16_t(total);
                const TRankKey stop = RankKey(app);
                MB[app].SumBal = present;
                std::vector<TListTrial> part;
                uint32_t slot = 0;
                probe.RunPinned(app, floor, stop, part, slot);
                probe.PutBack();
                size_t first = 0;
                while (first < full.size() && !putsOut(full[first], stop, fullSlot))
                    ++first;
                const size_t expected = first < full.size() ? first + 1 : full.size();
                QCOMPARE(part.size(), expected);
                for (size_t k = 0; k < part.size(); ++k) {
                    QCOMPARE(part[k].Key, full[k].Key);
                    QCOMPARE(part[k].HasLowest, full[k].HasLowest);
                    QCOMPARE(part[k].Lowest, full[k].Lowest);
                    QCOMPARE(part[k].LowestSlot, full[k].LowestSlot);
                }
                if (!part.empty())
                    QCOMPARE(slot, fullSlot);
                (first < full.size() ? stopped : whole) += 1;
            }
            QCOMPARE(fx::StateDump(), before);
        }
    }
    qInfo("%d runs stopped early, %d ran to the end", stopped, whole);
    QVERIFY(stopped > 500);
    QVERIFY(whole > 500);
}

void TestExplain::rowsAtEveryThreadCount_data() {
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("one thread") << 1u;
    QTest::newRow("two threads") << 2u;
    QTest::newRow("seven threads") << 7u;
}

// The rows of several applicants from the lists they apply to only, on any number of threads,
// are those of a whole run on one.
void TestExplain::rowsAtEveryThreadCount() {
    QFETCH(unsigned, threads);
    int rows = 0;
    for (uint32_t seed = 900; seed < 1100; ++seed) {
        fx::RandomDataset(seed, {.Benefits = seed % 2 == 0});
        std::vector<int32_t> abits;
        for (int32_t a = int32_t(seed % 3); a < int32_t(MA.size()); a += 3)
            abits.push_back(a);
        for (TMode mode : kModes) {
            std::vector<std::vector<TExplainRow>> whole, some;
            {
                par::TForcedThreads one(1);
                whole = ExplainApplicants(abits, mode, Max300(), true);
            }
            {
                par::TForcedThreads forced(threads);
                some = ExplainApplicants(abits, mode, Max300(), false);
            }
            QCOMPARE(some.size(), whole.size());
            for (size_t a = 0; a < whole.size(); ++a) {
                QCOMPARE(some[a].size(), whole[a].size());
                for (size_t k = 0; k < whole[a].size(); ++k) {
                    QCOMPARE(Fields(some[a][k]), Fields(whole[a][k]));
                    ++rows;
                }
            }
        }
    }
    QVERIFY(rows > 1000);
}

void TestExplain::rowsAgreeWithTheLists() {
    for (uint32_t seed = 500; seed < 700; ++seed) {
        fx::RandomDataset(seed);
        for (TMode mode : kModes) {
            for (int32_t abit = 0; abit < int32_t(MA.size()); abit += 2) {
                const std::vector<TExplainRow> rows = ExplainApplicant(abit, mode, Max300());
                size_t n = 0;
                for (const TMB& b : MB)
                    n += b.Abit == abit && b.Spec >= 0 && size_t(b.Spec) < MC.size();
                QCOMPARE(rows.size(), n);
                int32_t last = -1;
                for (const TExplainRow& r : rows) {
                    QVERIFY(r.App > last); // MB order
                    last = r.App;
                    const TMC& l = MC[r.List];
                    QCOMPARE(r.Pass, RowPasses(r.App, l));
                    QCOMPARE(r.Count, l.Count);
                    const auto at = std::find(l.Items.begin(), l.Items.begin() + l.Count, r.App);
                    QCOMPARE(r.Position,
                             at == l.Items.begin() + l.Count ? 0 : at - l.Items.begin() + 1);
                    int64_t above = 0;
                    for (uint32_t j = 0; j < l.Count; ++j)
                        above += l.Items[j] != r.App && RankKey(r.App) < RankKey(l.Items[j]);
                    QCOMPARE(r.Standing, above + 1);
                    QCOMPARE(r.HasEdge, l.Count >= l.Plan);
                    if (r.HasEdge) {
                        QCOMPARE(r.EdgeApp, l.Items[l.Plan - 1]);
                        QCOMPARE(r.Decided == TDecidedBy::Equal,
                                 RankKey(r.App) == RankKey(r.EdgeApp));
                        // A row passes a full list exactly when it stands within the plan.
                        QCOMPARE(r.Standing <= l.Plan, r.Pass);
                    }
                    if (r.Pass)
                        QCOMPARE(r.NeededSumBal, -1);
                    else if (r.NeededSumBal >= 0)
                        QVERIFY(r.NeededSumBal > r.SumBal && r.NeededSumBal <= 300);
                }
            }
        }
    }
}

void TestExplain::onCopyLeavesEverythingAsItWas() {
    for (uint32_t seed = 700; seed < 760; ++seed) {
        fx::RandomDataset(seed);
        // Whatever the arrays hold: here the listing, while the placement is explained.
        ApplyMode(TMode::Konk);
        const QString before = fx::StateDump();
        for (TMode mode : kModes)
            for (int32_t abit = 0; abit < int32_t(MA.size()); ++abit) {
                const std::vector<TExplainRow> onCopy =
                    ExplainApplicantOnCopy(abit, mode, Max300());
                QCOMPARE(fx::StateDump(), before);
                if (abit % 5 == 0) {
                    const std::vector<TExplainRow> inPlace = ExplainApplicant(abit, mode, Max300());
                    QCOMPARE(onCopy.size(), inPlace.size());
                    for (size_t k = 0; k < onCopy.size(); ++k) {
                        QCOMPARE(onCopy[k].Pass, inPlace[k].Pass);
                        QCOMPARE(onCopy[k].Position, inPlace[k].Position);
                        QCOMPARE(onCopy[k].NeededSumBal, inPlace[k].NeededSumBal);
                    }
                    ApplyMode(TMode::Konk);
                }
            }
    }
}

void TestExplain::afterRunLeavesTheRun() {
    for (uint32_t seed = 800; seed < 860; ++seed) {
        fx::RandomDataset(seed);
        for (TMode mode : kModes) {
            ApplyMode(mode);
            const QString run = fx::StateDump();
            for (int32_t abit = 0; abit < int32_t(MA.size()); ++abit) {
                ExplainAfterRun(abit, mode, Max300());
                QCOMPARE(fx::StateDump(), run);
            }
        }
    }
}

void TestExplain::catalogueMaxima() {
    ConfTree = &Catalogue();
    CreateLists();
    const std::vector<uint16_t> max = CatalogueMaxSumBal();
    QCOMPARE(max.size(), MC.size());
    int three = 0;
    for (size_t k = 0; k < MC.size(); ++k) {
        const std::string& code = MC[k].Code;
        // Drawing is a fourth exam; the shortened courses take two.
        const uint16_t expected = code == "261001"                              ? 400
                                  : code.find(W(" Сокр.")) != std::string::npos ? 200
                                                                                : 300;
        QVERIFY2(max[k] == expected, code.c_str());
        three += expected == 300;
    }
    QCOMPARE(three, int(MC.size()) - 4);
    // Lists that are not the catalogue's have no maxima.
    fx::Lists({1, 2});
    QVERIFY(CatalogueMaxSumBal().empty());
}

void TestExplain::embeddedDay() {
    ConfTree = &Catalogue();
    CreateLists();
    LoadData();
    const std::vector<uint16_t> max = CatalogueMaxSumBal();
    int compared = 0;
    for (TMode mode : kModes) {
        ApplyMode(mode);
        const QString run = fx::StateDump();
        for (int32_t abit = 0; abit < int32_t(MA.size()) && compared < 12 * (int(mode) + 1);
             abit += 37) {
            for (const TExplainRow& r : ExplainAfterRun(abit, mode, max)) {
                QCOMPARE(fx::StateDump(), run);
                if (r.Pass || compared >= 12 * (int(mode) + 1))
                    continue;
                QCOMPARE(r.NeededSumBal, NeededSumBalByScan(r.App, mode, r.MaxSumBal));
                ApplyMode(mode);
                ++compared;
            }
        }
    }
    QCOMPARE(compared, 36);
}

// The window's explanation on a copy fills and sorts only the applicant's lists: the rows are
// those after a whole run.
void TestExplain::onCopyMatchesWholeRunOnTheEmbeddedDay() {
    ConfTree = &Catalogue();
    CreateLists();
    LoadData();
    const std::vector<uint16_t> max = CatalogueMaxSumBal();
    int rows = 0;
    for (TMode mode : kModes)
        for (int32_t abit = 5; abit < int32_t(MA.size()); abit += 149) {
            const std::vector<TExplainRow> copy = ExplainApplicantOnCopy(abit, mode, max);
            const std::vector<TExplainRow> whole = ExplainApplicant(abit, mode, max);
            QCOMPARE(copy.size(), whole.size());
            for (size_t k = 0; k < whole.size(); ++k)
                QCOMPARE(Fields(copy[k]), Fields(whole[k]));
            rows += int(whole.size());
        }
    QVERIFY(rows > 30);
}

QTEST_APPLESS_MAIN(TestExplain)
#include "tst_explain.moc"
