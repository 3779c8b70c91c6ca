// The modes: the one table of their run flags, one run per mode with either engine, and the
// headline figures of the embedded day, which the window and abitron-cli both show.
#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/loader.h"
#include "konk/mode.h"
#include "support/random_dataset.h"
#include "support/core_state.h"
#include "support/small_dataset.h"

#include <QTest>

Q_DECLARE_METATYPE(TMode)

namespace {

struct THeadline {
    int64_t Placed = 0;
    int64_t Vacant = 0;
    int64_t Entries = 0; // over all lists, beyond the plan too
};

THeadline Headline() {
    THeadline h;
    for (const TMC& l : MC) {
        const int64_t within = std::min<int64_t>(l.Count, l.Plan);
        h.Placed += within;
        h.Vacant += l.Plan - within;
        h.Entries += l.Count;
    }
    return h;
}

} // namespace

class TestMode final : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void flags_data() {
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<bool>("onlyOrig");
        QTest::addColumn<bool>("allApps");
        QTest::addColumn<bool>("placement");
        QTest::newRow("prikaz-or") << TMode::PrikazOr << true << false << true;
        QTest::newRow("prikaz-kop") << TMode::PrikazKop << false << false << true;
        QTest::newRow("konk") << TMode::Konk << false << true << false;
    }

    void flags() {
        QFETCH(TMode, mode);
        QFETCH(bool, onlyOrig);
        QFETCH(bool, allApps);
        QFETCH(bool, placement);
        const TModeFlags f = ModeFlags(mode);
        QCOMPARE(f.OnlyOrig, onlyOrig);
        QCOMPARE(f.AllApps, allApps);
        QCOMPARE(f.Placement, placement);
        // The run sets the flags from the table, whatever they were before.
        fx::Lists({1});
        for (bool before : {false, true}) {
            OnlyOrig = AllApps = before;
            ApplyMode(mode);
            QCOMPARE(OnlyOrig, onlyOrig);
            QCOMPARE(AllApps, allApps);
        }
    }

    // A run starts from empty lists: what an earlier run of another mode left counts for
    // nothing, and both engines agree.
    void runStartsAfreshAndEnginesAgree_data() { flags_data(); }

    void runStartsAfreshAndEnginesAgree() {
        QFETCH(TMode, mode);
        QFETCH(bool, placement);
        for (uint32_t seed = 0; seed < 200; ++seed) {
            fx::RandomDataset(seed);
            ApplyMode(mode, false);
            const fx::Snapshot plain = fx::Snapshot::Take();
            ApplyMode(TMode::Konk, true); // leaves every list full
            ApplyMode(mode, true);
            const fx::Snapshot fast = fx::Snapshot::Take();
            QVERIFY2(fast == plain, qPrintable(QString("seed %1\nplain:\n%2\nfast:\n%3")
                                                   .arg(seed)
                                                   .arg(plain.Describe(), fast.Describe())));
            if (placement)
                QVERIFY2(fx::PlacementFault().isEmpty(), qPrintable(fx::PlacementFault()));
        }
    }

    // The copy of one applicant: left out by the originals-only run, placed by the others.
    void copyTakesPartByMode_data() { flags_data(); }

    void copyTakesPartByMode() {
        QFETCH(TMode, mode);
        QFETCH(bool, onlyOrig);
        fx::Lists({1});
        const int32_t copy = fx::Abit(0);
        const int32_t app = fx::App(copy, 1, 0);
        ApplyMode(mode);
        QCOMPARE(MC[0].Count, onlyOrig ? 0u : 1u);
        QCOMPARE(MC[0].Items[0], onlyOrig ? -1 : app);
    }

    // The embedded day as the window and abitron-cli show it after each mode. Both read the
    // same core, so a change that moves them together shows here.
    void embeddedDayHeadline_data() {
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<qint64>("placed");
        QTest::addColumn<qint64>("vacant");
        QTest::newRow("Приказ о зачислении") << TMode::PrikazOr << qint64(593) << qint64(109);
        QTest::newRow("Конкурсная ситуация по оригиналам и копиям")
            << TMode::PrikazKop << qint64(682) << qint64(20);
    }

    void embeddedDayHeadline() {
        QFETCH(TMode, mode);
        QFETCH(qint64, placed);
        QFETCH(qint64, vacant);
        CreateLists();
        LoadData();
        QCOMPARE(MC.size(), size_t(46));
        for (bool fast : {true, false}) {
            ApplyMode(mode, fast);
            const THeadline h = Headline();
            QCOMPARE(h.Placed, placed);
            QCOMPARE(h.Vacant, vacant);
            QCOMPARE(h.Entries, placed); // a placement never goes beyond the plan
            int64_t applicantsPlaced = 0;
            for (const TMA& a : MA)
                applicantsPlaced += a.Place >= 0;
            QCOMPARE(applicantsPlaced, placed);
        }
    }
};

QTEST_APPLESS_MAIN(TestMode)
#include "tst_mode.moc"
