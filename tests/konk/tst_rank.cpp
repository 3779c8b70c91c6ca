// The ranking order of two applications.
#include <QtTest>

#include <random>

#include "support/core_state.h"
#include "support/small_dataset.h"

namespace {

// Checks the order in which RanksBelow and RankKey put two applications. A Side holds the five
// numbers that decide it: Lgota and AttBal go to the applicant, the other three to the
// application. The table in order_data pins single rules with chosen values, while the last test
// compares RanksBelow with BelowByRules on random ones. The fields are plain int, so values up to
// 65535 compare without turning negative.
struct Side {
    int Lgota, SumBal, ProfBal, AttBal, Prior;
};

// The ranking decided step by step, as a person would read it, to check the packed key against.
bool BelowByRules(const Side& a, const Side& b) {
    const int la = a.Lgota, lb = b.Lgota;
    // A kind above 1 on either side decides before the total: kind 2 with 120 against kind 0 with
    // 290 gives 0 < 2, so the 290 is below. Two equal kinds, such as 3 and 3, fall through to the
    // total.
    if ((la > 1 || lb > 1) && la != lb)
        return la < lb;
    if (a.SumBal != b.SumBal)
        return a.SumBal < b.SumBal;
    // With non-negative kinds, a difference left here is 0 against 1. Kind 1 thus wins on equal
    // totals but loses with 200 to 201.
    if ((la == 1 || lb == 1) && la != lb)
        return la < lb;
    if (a.ProfBal != b.ProfBal)
        return a.ProfBal < b.ProfBal;
    if (a.AttBal != b.AttBal)
        return a.AttBal < b.AttBal;
    // The larger Prior ranks higher, and the strict comparison makes a full tie false in both
    // directions.
    return a.Prior < b.Prior;
}

// Two applicants with one application each; returns the two application indices.
std::pair<int32_t, int32_t> Pair(const Side& a, const Side& b) {
    fx::Lists({3});
    // The applicant has to exist first, because the application takes his index.
    const int32_t ia = fx::App(fx::Abit(1, a.AttBal, a.Lgota), a.Prior, 0, a.SumBal, a.ProfBal);
    const int32_t ib = fx::App(fx::Abit(1, b.AttBal, b.Lgota), b.Prior, 0, b.SumBal, b.ProfBal);
    return {ia, ib};
}

} // namespace

// addColumn and QFETCH need Side as a metatype, and the macro has to stand at global scope, after
// the unnamed namespace closes.
Q_DECLARE_METATYPE(Side)

class TestRank : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void order_data();
    void order();
    void sameApplicantOtherSpecialty();
    void selfIsNeverBelow();
    void matchesTheRulesOnCrowdedValues();
};

// Each row gives both directions, since a tie is false both ways and one flag could not tell it
// from a ranking above b.
void TestRank::order_data() {
    QTest::addColumn<Side>("a");
    QTest::addColumn<Side>("b");
    QTest::addColumn<bool>("aBelowB");
    QTest::addColumn<bool>("bBelowA");

    // Lgota, SumBal, ProfBal, AttBal, Prior
    QTest::newRow("kind 3 above kind 2 whatever the scores")
        << Side{2, 290, 100, 500, 3} << Side{3, 90, 30, 300, 1} << true << false;
    QTest::newRow("kind 2 total 120 above kind 0 total 290")
        << Side{0, 290, 100, 500, 1} << Side{2, 120, 40, 300, 1} << true << false;
    QTest::newRow("kind 2 above kind 1 with a higher total")
        << Side{1, 290, 100, 500, 1} << Side{2, 100, 40, 300, 1} << true << false;
    QTest::newRow("equal kinds above 1 go on to the total")
        << Side{3, 150, 90, 500, 1} << Side{3, 151, 30, 300, 1} << true << false;
    QTest::newRow("kind 1 total 200 below kind 0 total 201")
        << Side{1, 200, 90, 500, 1} << Side{0, 201, 30, 300, 1} << true << false;
    QTest::newRow("kind 1 above kind 0 on equal totals despite the profile")
        << Side{0, 200, 90, 500, 1} << Side{1, 200, 40, 300, 1} << true << false;
    QTest::newRow("profile decides over the average")
        << Side{0, 200, 60, 500, 1} << Side{0, 200, 61, 300, 1} << true << false;
    QTest::newRow("average decides on equal profiles")
        << Side{0, 200, 60, 400, 5} << Side{0, 200, 60, 401, 1} << true << false;
    QTest::newRow("priority 1 ranks below priority 2")
        << Side{0, 200, 60, 400, 1} << Side{0, 200, 60, 400, 2} << true << false;
    QTest::newRow("equal keys tie both ways")
        << Side{1, 200, 60, 400, 2} << Side{1, 200, 60, 400, 2} << false << false;
    QTest::newRow("equal keys of kind 3 tie both ways")
        << Side{3, 0, 0, 0, 0} << Side{3, 0, 0, 0, 0} << false << false;
    // The values are 16-bit unsigned: the top of the range must stay on top.
    QTest::newRow("totals compare unsigned")
        << Side{0, 32767, 0, 0, 1} << Side{0, 65535, 0, 0, 1} << true << false;
    QTest::newRow("profile compares unsigned")
        << Side{0, 100, 32768, 0, 1} << Side{0, 100, 65535, 0, 1} << true << false;
    QTest::newRow("average compares unsigned")
        << Side{0, 100, 10, 0, 1} << Side{0, 100, 10, 65535, 1} << true << false;
    // Read as a signed 16-bit number, 65535 would be -1 and drop below 0, turning this row round.
    QTest::newRow("priority compares unsigned")
        << Side{0, 100, 10, 400, 0} << Side{0, 100, 10, 400, 65535} << true << false;
    // A packed key must not let its lower parts carry into the total: 101 with zeros behind it
    // still beats 100 with three times 65535.
    QTest::newRow("top values of all later keys do not outweigh the total")
        << Side{0, 100, 65535, 65535, 65535} << Side{0, 101, 0, 0, 0} << true << false;
    QTest::newRow("a kind beyond 3 still counts as a number")
        << Side{3, 290, 100, 500, 1} << Side{4, 0, 0, 0, 1} << true << false;
}

void TestRank::order() {
    QFETCH(Side, a);
    QFETCH(Side, b);
    QFETCH(bool, aBelowB);
    QFETCH(bool, bBelowA);
    const auto [ia, ib] = Pair(a, b);
    QCOMPARE(RanksBelow(ia, ib), aBelowB);
    QCOMPARE(RanksBelow(ib, ia), bBelowA);
    QCOMPARE(RankKey(ia) < RankKey(ib), aBelowB);
}

// First and second tie on everything up to the priority, so 1 against 2 decides although they
// stand in different lists. Third wins by 181 to 180 before its weaker profile, 10 against 70, is
// looked at.
void TestRank::sameApplicantOtherSpecialty() {
    fx::Lists({1, 1});
    const int32_t a = fx::Abit(1, 450, 1);
    const int32_t first = fx::App(a, 1, 0, 180, 70);
    const int32_t second = fx::App(a, 2, 1, 180, 70);
    const int32_t third = fx::App(a, 3, 1, 181, 10);
    // Same applicant: only the application's own scores and priority differ.
    QVERIFY(RanksBelow(first, second));
    QVERIFY(!RanksBelow(second, first));
    QVERIFY(RanksBelow(second, third));
}

void TestRank::selfIsNeverBelow() {
    fx::Lists({1});
    for (int lgota = 0; lgota <= 3; ++lgota) {
        const int32_t i = fx::App(fx::Abit(1, 400, lgota), 1, 0, 200, 60);
        QVERIFY(!RanksBelow(i, i));
    }
}

// Over small value ranges nearly every pair ties in some keys; the packed key must agree with
// the rules on every pair, in both directions.
void TestRank::matchesTheRulesOnCrowdedValues() {
    std::mt19937 rng(2009);
    auto pick = [&](std::initializer_list<int> values) {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng));
    };
    fx::Lists({1});
    std::vector<Side> sides;
    for (int n = 0; n < 120; ++n) {
        const Side s{pick({0, 1, 2, 3}), pick({0, 199, 200, 65535}), pick({0, 1, 65535}),
                     pick({300, 301}), pick({1, 2, 5})};
        sides.push_back(s);
        // Application n must be built from sides[n], because the loops below use one index for
        // both.
        fx::App(fx::Abit(1, s.AttBal, s.Lgota), s.Prior, 0, s.SumBal, s.ProfBal);
    }
    // 120 sides give 14400 ordered pairs, each side with itself included.
    for (size_t x = 0; x < sides.size(); ++x)
        for (size_t y = 0; y < sides.size(); ++y)
            if (RanksBelow(int32_t(x), int32_t(y)) != BelowByRules(sides[x], sides[y]))
                QFAIL(qPrintable(QString("pair %1, %2").arg(x).arg(y)));
}

QTEST_APPLESS_MAIN(TestRank)
#include "tst_rank.moc"
