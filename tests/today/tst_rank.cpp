// The ranking inside a group: БВИ, total, the scores in exam order, ПП, then the code.
#include <QtTest>

#include "support/today_data.h"
#include "today/enrol.h"
#include "today_plain.h"

using namespace today;

namespace {

// "60;40" -> one application's scores; "" -> empty.
int32_t ApplyText(TData& d, int32_t g, const QString& code, bool bvi, int total,
                  const QString& scores, bool pp) {
    const int32_t a = tfx::AddApplicant(d, code.toStdString(), true, pp);
    const int32_t app = tfx::Apply(d, a, g, 1, total, {}, bvi);
    // Empty text skips this block, so the application keeps what Apply made of an empty score
    // list, while "0;0" stores two explicit zeros; the table below compares the two forms.
    if (!scores.isEmpty()) {
        const QStringList parts = scores.split(';');
        d.Applications[size_t(app)].ScoreCount = uint8_t(parts.size());
        for (int i = 0; i < parts.size(); ++i)
            d.Applications[size_t(app)].Scores[i] = uint8_t(parts[i].toInt());
    }
    return app;
}

} // namespace

// pair runs small tables of two applications through both the pairwise comparison and the full
// ranking. The other two tests rank whole campaigns and compare each group with a plain sort by
// plain::Above.
class TestTodayRank : public QObject {
    Q_OBJECT
private slots:
    void pair_data();
    void pair();
    void groupsOrderAndPositions();
    void largeGroups();
};

void TestTodayRank::pair_data() {
    QTest::addColumn<int>("exams");
    QTest::addColumn<bool>("bviA");
    QTest::addColumn<int>("totalA");
    QTest::addColumn<QString>("scoresA");
    QTest::addColumn<bool>("ppA");
    QTest::addColumn<QString>("codeA");
    QTest::addColumn<bool>("bviB");
    QTest::addColumn<int>("totalB");
    QTest::addColumn<QString>("scoresB");
    QTest::addColumn<bool>("ppB");
    QTest::addColumn<QString>("codeB");
    // aAbove is the full order, code included; sameKey leaves the code out, so both can be true in
    // one row.
    QTest::addColumn<bool>("aAbove");
    QTest::addColumn<bool>("sameKey");
    // Everything but БВИ favours B here, the earlier code included, so no later criterion could
    // give the expected answer.
    QTest::newRow("bvi above any total") << 1 << true << 0 << "" << false << "Z" << false << 1000
                                         << "100" << true << "A" << true << false;
    QTest::newRow("bvi among bvi: total") << 0 << true << 100 << "" << false << "Z" << true << 101
                                          << "" << false << "A" << false << false;
    QTest::newRow("total first") << 2 << false << 201 << "0;0" << false << "Z" << false << 200
                                 << "100;100" << true << "A" << true << false;
    // 60 against 50 settles it; the 40 against 90 that follows must not be reached.
    QTest::newRow("first exam before second")
        << 2 << false << 200 << "60;40" << false << "Z" << false << 200 << "50;90" << false << "A"
        << true << false;
    QTest::newRow("second exam when first equal")
        << 2 << false << 200 << "60;40" << false << "A" << false << 200 << "60;41" << false << "Z"
        << false << false;
    // A's missing scores count as 0;0 and lose to 0;1 at the second exam, before A's ПП or earlier
    // code can help.
    QTest::newRow("empty scores as zeros") << 2 << false << 200 << "" << true << "A" << false << 200
                                           << "0;1" << false << "Z" << false << false;
    // Equal keys leave the decision to the code, and "A" puts application B first.
    QTest::newRow("empty equals zeros") << 2 << false << 200 << "" << false << "B" << false << 200
                                        << "0;0" << false << "A" << false << true;
    QTest::newRow("pp after scores") << 1 << false << 200 << "50" << true << "Z" << false << 200
                                     << "50" << false << "A" << true << false;
    QTest::newRow("pp loses to a better score") << 1 << false << 200 << "50" << true << "A" << false
                                                << 200 << "51" << false << "Z" << false << false;
    // Byte order puts "B" (0x42) before "a" (0x61); an order that ignores case would reverse them.
    QTest::newRow("code in byte order") << 0 << false << 200 << "" << false << "B" << false << 200
                                        << "" << false << "a" << true << true;
    // The first UTF-8 byte of the Cyrillic letter is 0xD0, above "z" (0x7A) only when bytes
    // compare as unsigned; as signed chars it would come first.
    QTest::newRow("utf-8 code after ascii")
        << 0 << false << 200 << "" << false << QString::fromUtf8("Я") << false << 200 << "" << false
        << "z" << false << true;
}

void TestTodayRank::pair() {
    QFETCH(int, exams);
    TData d;
    std::vector<std::string> names;
    for (int e = 0; e < exams; ++e)
        names.push_back(tfx::Numbered("E", e));
    const int32_t g = tfx::AddGroup(d, "P:general", 1, TCategory::General, names);
    QFETCH(bool, bviA);
    QFETCH(int, totalA);
    QFETCH(QString, scoresA);
    QFETCH(bool, ppA);
    QFETCH(QString, codeA);
    QFETCH(bool, bviB);
    QFETCH(int, totalB);
    QFETCH(QString, scoresB);
    QFETCH(bool, ppB);
    QFETCH(QString, codeB);
    QFETCH(bool, aAbove);
    QFETCH(bool, sameKey);
    const int32_t a = ApplyText(d, g, codeA, bviA, totalA, scoresA, ppA);
    const int32_t b = ApplyText(d, g, codeB, bviB, totalB, scoresB, ppB);
    QCOMPARE(RanksAbove(d, a, b), aAbove);
    // The codes differ in every row, so exactly one of the two stands above the other, even with
    // equal keys.
    QCOMPARE(RanksAbove(d, b, a), !aAbove);
    QCOMPARE(SameKey(d, a, b), sameKey);
    // The sort must agree with the pairwise comparison. Order holds application rows, best first;
    // Position is indexed by row and counts from 1.
    const TRanking r = RankGroups(d);
    QCOMPARE(r.Order[0], aAbove ? a : b);
    QCOMPARE(r.Position[size_t(a)], aAbove ? 1u : 2u);
}

// On random campaigns every group's order is the plain comparison's, positions match, and
// each applicant's applications come in priority order; with up to 8 exams, past what one
// word of key holds.
void TestTodayRank::groupsOrderAndPositions() {
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        const TData d = tfx::RandomToday(seed, {7, 30, seed % 2 ? 2 : 8});
        const TRanking r = RankGroups(d);
        // One entry more than there are groups lets group g span Start[g] to Start[g + 1], with
        // equal bounds for an empty group.
        QCOMPARE(r.Start.size(), d.Groups.size() + 1);
        QCOMPARE(r.Start.back(), uint32_t(d.Applications.size()));
        for (size_t g = 0; g < d.Groups.size(); ++g) {
            // Built from the applications alone, so a row that the ranking lost, repeated or put
            // in the wrong group shows up as well as a wrong order.
            std::vector<int32_t> expected;
            for (size_t i = 0; i < d.Applications.size(); ++i)
                if (d.Applications[i].Group == int32_t(g))
                    expected.push_back(int32_t(i));
            std::sort(expected.begin(), expected.end(),
                      [&](int32_t x, int32_t y) { return plain::Above(d, x, y); });
            const std::vector<int32_t> got(r.Order.begin() + r.Start[g],
                                           r.Order.begin() + r.Start[g + 1]);
            QCOMPARE(got, expected);
            for (size_t i = 0; i < got.size(); ++i)
                QCOMPARE(r.Position[size_t(got[i])], uint32_t(i + 1));
        }
        const auto lists = plain::Lists(d);
        for (size_t a = 0; a < d.Applicants.size(); ++a) {
            const std::vector<int32_t> got(r.ByApplicant.begin() + r.ApplicantStart[a],
                                           r.ByApplicant.begin() + r.ApplicantStart[a + 1]);
            QCOMPARE(got, lists[a]);
        }
    }
}

// Groups of thousands, few distinct keys (or, in a third group, keys spread over every digit
// of the sort), codes of varied length that share their first bytes: the order is still the
// plain comparison's.
void TestTodayRank::largeGroups() {
    // The seed is fixed, but the distributions' results and the order of argument evaluation
    // depend on the implementation, so the checks compare two orders rather than expect particular
    // rows.
    std::mt19937 rng(5);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TData d;
    const int32_t g = tfx::AddGroup(d, "A:general", 10, TCategory::General, {"E0", "E1"});
    const int32_t h = tfx::AddGroup(d, "B:general", 10);
    const int32_t w = tfx::AddGroup(d, "C:general", 10, TCategory::General, {"E0"});
    for (int a = 0; a < 3000; ++a) {
        // A prefix of "N2345678", then "-" and the row: unique, often equal in 8 bytes.
        std::string code = std::to_string(uni(0, 3));
        code += "2345678";
        code.resize(size_t(uni(1, 8)));
        code += '-';
        code += std::to_string(a);
        const int32_t who = tfx::AddApplicant(d, code, true, uni(0, 3) == 0);
        // Two totals, two values for each score, ПП and БВИ allow at most 32 distinct keys for
        // 3000 applications, so long runs are ordered by code alone.
        tfx::Apply(d, who, g, 1, 200 + uni(0, 1), {50 + uni(0, 1), uni(0, 1)}, uni(0, 50) == 0);
        if (uni(0, 1))
            tfx::Apply(d, who, h, 2, uni(0, 2));
        if (uni(0, 3))
            tfx::Apply(d, who, w, 3, uni(0, 1000), {uni(0, 100)}, uni(0, 200) == 0);
    }
    const TRanking r = RankGroups(d);
    for (int32_t group : {g, h, w}) {
        std::vector<int32_t> expected;
        for (size_t i = 0; i < d.Applications.size(); ++i)
            if (d.Applications[i].Group == group)
                expected.push_back(int32_t(i));
        std::sort(expected.begin(), expected.end(),
                  [&](int32_t x, int32_t y) { return plain::Above(d, x, y); });
        // Keeps the test from passing on small groups if the random choices change; about 3000,
        // 1500 and 2250 applications are expected in the three.
        QVERIFY(expected.size() > 512);
        QVERIFY(
            std::equal(expected.begin(), expected.end(), r.Order.begin() + r.Start[size_t(group)]));
    }
}

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestTodayRank)
#include "tst_rank.moc"
