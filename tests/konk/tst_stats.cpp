// The statistics figures: counters by kind, row labels and the rounded ratio.
#include "konk/stats.h"
#include "support/core_state.h"
#include "support/small_dataset.h"
#include "support/text.h"
#include "text/cp1251.h"

#include <QtTest>

// Checks the counters, labels and ratio against small fixtures whose answers can be counted by
// hand. SetFixture takes the plans of the lists, the Orig of each applicant and the applications;
// the tests then set Place in MA and Count in MC themselves, since no competition run is made
// here. Placed applicants are counted from Place and vacant places from Count, so a test that
// needs both figures must set both.
class TestStats final : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void ratio_data();
    void ratio();
    void labels();
    void countsFollowOnlyOrig_data();
    void countsFollowOnlyOrig();
    void vacantIgnoresOverfullLists();
    void computeMatchesCounters();
};

void TestStats::ratio_data() {
    QTest::addColumn<qint64>("placed");
    QTest::addColumn<qint64>("unplaced");
    QTest::addColumn<qint64>("plan");
    QTest::addColumn<double>("expected");
    // 1.125 and 1.375 are exact halves of a hundredth: they go to the even neighbour.
    QTest::newRow("9 on 8") << qint64(5) << qint64(4) << qint64(8) << 1.12;
    // 11 / 8 is 1.375, so 137.5 hundredths go up to the even 138; 9 / 8 gives 112.5, which goes
    // down to 112.
    QTest::newRow("11 on 8") << qint64(11) << qint64(0) << qint64(8) << 1.38;
    QTest::newRow("whole") << qint64(10) << qint64(6) << qint64(8) << 2.0;
    QTest::newRow("third") << qint64(1) << qint64(0) << qint64(3) << 0.33;
    QTest::newRow("two thirds") << qint64(0) << qint64(2) << qint64(3) << 0.67;
    QTest::newRow("nobody") << qint64(0) << qint64(0) << qint64(702) << 0.0;
    // No places give 0 instead of a division by zero.
    QTest::newRow("plan 0") << qint64(5) << qint64(5) << qint64(0) << 0.0;
    QTest::newRow("embedded scale") << qint64(0) << qint64(1948) << qint64(702) << 2.77;
}

void TestStats::ratio() {
    QFETCH(qint64, placed);
    QFETCH(qint64, unplaced);
    QFETCH(qint64, plan);
    QFETCH(double, expected);
    QCOMPARE(StatRatio(placed, unplaced, plan), expected);
}

void TestStats::labels() {
    const char* expected[] = {"Параметр",
                              "План приема, чел.",
                              "Абитуриентов в базе, чел.",
                              " - из них оригиналов, чел.",
                              " - из них копий, чел.",
                              "Заявлений по специальностям, шт.",
                              " - из них оригиналов, шт.",
                              " - из них копий, шт.",
                              "Прошли по конкурсу, чел.",
                              "Не прошли по конкурсу, чел.",
                              "Вакантных мест, шт.",
                              "Конкурс по ПАЛВИС, чел./место"};
    // Row 0 is the caption, so the array needs StatRows + 1 entries; a new row without a text here
    // would read past its end.
    for (int row = 0; row <= StatRows; ++row)
        QCOMPARE(Utf(StatLabel(row)), QString::fromUtf8(expected[row]));
    QCOMPARE(Utf(StatValueCaption()), QStringLiteral("Значение"));
    QVERIFY(StatLabel(-1).empty());
    QVERIFY(StatLabel(12).empty());
}

void TestStats::countsFollowOnlyOrig_data() {
    QTest::addColumn<bool>("onlyOrig");
    QTest::addColumn<qint64>("placed");
    QTest::addColumn<qint64>("unplaced");
    QTest::newRow("originals only") << true << qint64(1) << qint64(1);
    QTest::newRow("all") << false << qint64(2) << qint64(2);
}

// The counts of kinds 0 to 2 stay the same in both rows. Placed and unplaced follow OnlyOrig: with
// originals alone applicant 0 is placed and 2 is not, 1 and 1; with copies 1 and 3 join them, 2
// and 2.
void TestStats::countsFollowOnlyOrig() {
    QFETCH(bool, onlyOrig);
    QFETCH(qint64, placed);
    QFETCH(qint64, unplaced);
    // Applicants 0 and 2 hold originals; 0 and 1 are placed.
    SetFixture({2, 3}, {1, 0, 1, 0}, {{0, 1, 0}, {0, 2, 1}, {1, 1, 1}, {2, 1, 0}, {3, 1, 1}});
    MA[0].Place = 0;
    MA[1].Place = 1;
    OnlyOrig = onlyOrig;
    QCOMPARE(CountAbitN(0), qint64(4));
    QCOMPARE(CountAbitN(1), qint64(2));
    QCOMPARE(CountAbitN(2), qint64(2));
    QCOMPARE(CountAbitN(3), placed);
    QCOMPARE(CountAbitN(4), unplaced);
    QCOMPARE(CountAppsN(0), qint64(5));
    QCOMPARE(CountAppsN(1), qint64(3)); // two of applicant 0, one of applicant 2
    QCOMPARE(CountAppsN(2), qint64(2));
    QCOMPARE(CountPlacesN(1), qint64(5));
    QCOMPARE(CountAbit(3), std::to_string(placed));
    QCOMPARE(CountAbitN(7), qint64(0));
    OnlyOrig = true;
}

void TestStats::vacantIgnoresOverfullLists() {
    // After the listing mode a list may hold more entries than places: it lacks none.
    SetFixture({2, 3, 1}, {1, 1, 1, 1}, {});
    MC[0].Count = 5;
    MC[1].Count = 1;
    MC[2].Count = 0;
    // 2 - 5 counts as 0 and not as -3, which would eat up the 2 and 1 free places of the other
    // lists.
    QCOMPARE(CountPlacesN(3), qint64(2 + 1));
    QCOMPARE(CountPlaces(1), std::string("6"));
}

void TestStats::computeMatchesCounters() {
    SetFixture({2, 3}, {1, 0, 1}, {{0, 1, 0}, {1, 1, 1}, {2, 1, 0}});
    MA[0].Place = 0;
    MC[0].Count = 1;
    OnlyOrig = false;
    const TStatFigures f = ComputeStat();
    // Entry 0 is a filler, so that the index is the row. Row 1 is the plan 2 + 3, and row 10 the
    // vacant places, 5 - 1 = 4.
    const int64_t expected[] = {0, 5, 3, 2, 1, 3, 2, 1, 1, 2, 4};
    for (int row = 1; row <= 10; ++row)
        QCOMPARE(f.Count[row], expected[row]);
    // Three applicants on five places.
    QCOMPARE(f.Ratio, 0.6);
    OnlyOrig = true;
}

QTEST_GUILESS_MAIN(TestStats)
#include "tst_stats.moc"
