// The answers: standing in each group, who above leaves, the least total that places him (and
// the check that a higher one never fails again), the list above him, and two days compared.
#include <QtTest>

#include <set>

#include "support/today_data.h"
#include "today/answers.h"
#include "today/whatif.h"
#include "today_plain.h"

using namespace today;
using tfx::AddGroup;
using tfx::Applicant;

namespace {

// Keeps a day's data together with what was computed from it. Day() hands out pointers into this
// object, so the run has to outlive every use of the TDay; the tests keep their runs in named
// locals for that.
struct TDayRun {
    TData D;
    TRanking Ranking;
    TEnrolment E;
    TDay Day() const { return {&D, &Ranking, &E}; }
};

TDayRun RunDay(TData d, TRunOptions o = {}) {
    TDayRun r;
    // The data moves in before anything is computed, so the ranking and the enrolment are made
    // from the very copy the run keeps.
    r.D = std::move(d);
    r.Ranking = RankGroups(r.D);
    r.E = Enrol(r.D, r.Ranking, o);
    return r;
}

// The priority index of the application the applicant ends in with application app's total
// set to total, by a plain re-run; -1 for none. above gets app's 0-based position then.
int32_t EndsAtByRerun(const TData& d, const TRunOptions& o, int32_t app, int total,
                      uint32_t* above = nullptr) {
    // The new total goes into a copy, because callers try many totals on the same d. The ranking
    // has to be rebuilt too, since the total changes positions.
    TData c = d;
    c.Applications[size_t(app)].Total = uint16_t(total);
    const TRanking r = RankGroups(c);
    const TEnrolment e = Enrol(c, r, o);
    // Position counts from 1, so the number of applications above is one less: position 5 has 4
    // above.
    if (above)
        *above = r.Position[size_t(app)] - 1;
    const int32_t who = d.Applications[size_t(app)].Applicant;
    // When he is enrolled nowhere this is -1, which matches no application index, and the loop
    // falls through to the final -1.
    const int32_t in = e.Enrolled[size_t(who)];
    for (uint32_t i = r.ApplicantStart[size_t(who)]; i < r.ApplicantStart[size_t(who) + 1]; ++i)
        if (r.ByApplicant[i] == in)
            return int32_t(i - r.ApplicantStart[size_t(who)]);
    return -1;
}

// The applications of who lie in ByApplicant from ApplicantStart[who] up to ApplicantStart[who +
// 1], and the result is the offset in that slice. An application that isn't his gives UINT32_MAX,
// which would make any comparison "at this choice or higher" true, so callers pass his own.
uint32_t ChoiceIndex(const TRanking& r, int32_t who, int32_t app) {
    for (uint32_t i = r.ApplicantStart[size_t(who)]; i < r.ApplicantStart[size_t(who) + 1]; ++i)
        if (r.ByApplicant[i] == app)
            return i - r.ApplicantStart[size_t(who)];
    return UINT32_MAX;
}

// The candidate totals above app's own: T and T + 1 for every other total T in its group.
std::vector<int> CandidateTotals(const TData& d, int32_t app) {
    // The set drops repeats and keeps the totals ascending, so the first one that places him in a
    // scan is the least.
    std::set<int> out;
    const TApplication& x = d.Applications[size_t(app)];
    for (size_t i = 0; i < d.Applications.size(); ++i)
        if (int32_t(i) != app && d.Applications[i].Group == x.Group)
            for (int t : {int(d.Applications[i].Total), int(d.Applications[i].Total) + 1})
                if (t > x.Total && t <= 1000)
                    out.insert(t);
    return {out.begin(), out.end()};
}

// Consent only, everyone, and consent with one applicant treated as if he had given it. The seed
// picks that applicant, so he varies from one dataset to the next; he may have consented already.
std::vector<TRunOptions> Views(const TData& d, uint32_t seed) {
    std::vector<TRunOptions> v{{TView::Consent, -1}, {TView::All, -1}};
    if (!d.Applicants.empty())
        v.push_back({TView::Consent, int32_t(seed % d.Applicants.size())});
    return v;
}

} // namespace

// Each slot builds its own data, so the slots share no state and can run alone or in any order.
class TestTodayAnswers : public QObject {
    Q_OBJECT
private slots:
    void standing();
    void neededTotal_data();
    void neededTotal();
    void neededTotalEmpty();
    void neededTotalWithHypotheticalConsent();
    void whatIfEqualsReruns();
    void neededTotalAgainstScan();
    void above();
    void diffGroups();
    void diffCode();
};

void TestTodayAnswers::standing() {
    TData d;
    // Groups and applications are referred to by index in the order they are added. Here h has
    // applications 0 and 1, n has 2, i has 3, x has 4 and "me" has 5.
    const int32_t b = AddGroup(d, "B:general", 1);
    const int32_t g = AddGroup(d, "A:general", 2);
    Applicant(d, "h", {b, g}, 300);     // above in A, ends higher
    Applicant(d, "n", {g}, 290, false); // above in A, no consent
    Applicant(d, "i", {g}, 280);        // in
    Applicant(d, "x", {g}, 250);        // in, the edge
    Applicant(d, "me", {g}, 240);       // out
    tfx::AddApplicant(d, "nothing");
    const TDayRun r = RunDay(d);
    const int32_t me = tfx::ApplicantIndex(r.D, "me");
    const auto rows = Explain(r.D, r.Ranking, r.E, {}, me);
    QCOMPARE(rows.size(), size_t(1));
    const TStanding& s = rows[0];
    QCOMPARE(s.Status, TStatus::Out);
    QCOMPARE(s.Position, 5u);
    // Of the four above him h ends in B and n takes no part, so 5 - 2 = 3, one past the plan of 2.
    QCOMPARE(s.EffectivePosition, 3u);
    QCOMPARE(s.AboveLeaving, 2u);
    QCOMPARE(s.PlanFinal, 2u);
    QCOMPARE(s.Count, 2u);
    QCOMPARE(s.Edge, 4); // x's application
    QVERIFY(s.HasMargin);
    // His total less that of the edge: 240 - 250.
    QCOMPARE(s.Margin, -10);
    QCOMPARE(s.NeededTotal, 250); // "me" sorts before "x"
    QCOMPARE(s.FailsAgainAt, -1);
    const auto hs = Explain(r.D, r.Ranking, r.E, {}, tfx::ApplicantIndex(r.D, "h"));
    QCOMPARE(hs.size(), size_t(2));
    QCOMPARE(hs[0].Status, TStatus::In);
    QVERIFY(hs[0].HasMargin); // B is full: its edge is h himself
    QCOMPARE(hs[0].Margin, 0);
    QCOMPARE(hs[1].Status, TStatus::Higher);
    // He already has a place in a choice he ranks higher, so no total is looked for in A.
    QCOMPARE(hs[1].NeededTotal, -1);
    QVERIFY(Explain(r.D, r.Ranking, r.E, {}, tfx::ApplicantIndex(r.D, "nothing")).empty());
}

void TestTodayAnswers::neededTotal_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("scores");
    QTest::addColumn<int>("needed");
    // The edge holds 250 with score 50 and code "m".
    QTest::newRow("a smaller code wins the tie") << "a" << 50 << 250;
    QTest::newRow("a larger code needs one more") << "z" << 50 << 251;
    // Scores are compared before codes, so 51 against 50 settles the tie at 250 and the later code
    // does no harm.
    QTest::newRow("a better score wins at the same total") << "z" << 51 << 250;
    QTest::newRow("a worse score needs one more") << "a" << 49 << 251;
}

void TestTodayAnswers::neededTotal() {
    QFETCH(QString, code);
    QFETCH(int, scores);
    QFETCH(int, needed);
    TData d;
    const int32_t g = AddGroup(d, "A:general", 1, TCategory::General, {"Math"});
    tfx::Apply(d, tfx::AddApplicant(d, "m"), g, 1, 250, {50});
    // Gives the search a total that is passed on the way but isn't enough: from 100 the candidates
    // are 120, 121, 250 and 251, and the single place stays with "m" up to 250.
    tfx::Apply(d, tfx::AddApplicant(d, "q"), g, 1, 120, {90});
    const int32_t me = tfx::AddApplicant(d, code.toStdString());
    tfx::Apply(d, me, g, 1, 100, {scores});
    const TDayRun r = RunDay(d);
    const auto rows = Explain(r.D, r.Ranking, r.E, {}, me);
    QCOMPARE(rows[0].Status, TStatus::Out);
    QCOMPARE(rows[0].NeededTotal, needed);
    QCOMPARE(rows[0].FailsAgainAt, -1);
}

void TestTodayAnswers::neededTotalEmpty() {
    TData d;
    // With no places at all, even the first in the ranking is turned away.
    const int32_t zero = AddGroup(d, "Z:general", 0);
    const int32_t full = AddGroup(d, "F:general", 1);
    // His total of 0 shows that the flag is compared before the total: "me" with 100 still stands
    // below him.
    tfx::Apply(d, tfx::AddApplicant(d, "b"), full, 1, 0, {}, true); // БВИ: no total passes him
    const int32_t me = Applicant(d, "me", {zero, full}, 100);
    // Without consent he takes no part in this view, so a higher total would change nothing for
    // him.
    const int32_t off = Applicant(d, "off", {full}, 50, false);
    const TDayRun r = RunDay(d);
    const auto rows = Explain(r.D, r.Ranking, r.E, {}, me);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].NeededTotal, -1);
    QCOMPARE(rows[1].NeededTotal, -1);
    const auto offRows = Explain(r.D, r.Ranking, r.E, {}, off);
    QCOMPARE(offRows[0].Status, TStatus::NoConsent);
    QCOMPARE(offRows[0].NeededTotal, -1);
}

void TestTodayAnswers::neededTotalWithHypotheticalConsent() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 1);
    Applicant(d, "rival", {g}, 200);
    const int32_t me = Applicant(d, "me", {g}, 100, false);
    // The same options go to RunDay and to Explain: the enrolment has to be computed with his
    // assumed consent for the answer about him to fit it. Without it he would not take part at
    // all.
    const TRunOptions as{TView::Consent, me};
    const TDayRun r = RunDay(d, as);
    const auto rows = Explain(r.D, r.Ranking, r.E, as, me);
    QCOMPARE(rows[0].Status, TStatus::Out);
    QCOMPARE(rows[0].NeededTotal, 200); // "me" before "rival"
}

// The what-if runs give what re-running the whole enrolment gives, for every candidate total
// of every application of every applicant taking part, in every view: continuing the kept
// rounds, and placing a round whose plans changed from scratch.
void TestTodayAnswers::whatIfEqualsReruns() {
    // Counted to prove at the end that the random data reached the cases meant to be tested;
    // without them the test could pass having compared next to nothing.
    uint32_t runs = 0, scratch = 0, multiRound = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        const TData d = tfx::RandomToday(seed, {6, 16});
        const TRanking ranking = RankGroups(d);
        for (const TRunOptions& o : Views(d, seed))
            for (size_t a = 0; a < d.Applicants.size(); ++a) {
                if (!TakesPart(d, o, int32_t(a)))
                    continue;
                // Both objects serve all the totals of all his applications, so anything one
                // question left behind would show up as a wrong answer to a later one. The switch
                // of slow comes before its first question.
                detail::TWhatIf w(d, ranking, o, int32_t(a)), slow(d, ranking, o, int32_t(a));
                slow.AlwaysFromScratch();
                multiRound += w.Rounds() > 1;
                for (uint32_t i = ranking.ApplicantStart[a]; i < ranking.ApplicantStart[a + 1];
                     ++i) {
                    const int32_t app = ranking.ByApplicant[i];
                    const uint32_t choice = i - ranking.ApplicantStart[a];
                    std::vector<int> totals = CandidateTotals(d, app);
                    // CandidateTotals leaves out his present total, so it is added here: the
                    // unchanged case must give the present outcome.
                    totals.push_back(d.Applications[size_t(app)].Total);
                    for (int t : totals) {
                        uint32_t above = 0;
                        // EndsAt is asked by the number of applications above, not by a total. The
                        // re-run turns the total t into that number and gives the expected choice
                        // at the same time.
                        const int32_t expected = EndsAtByRerun(d, o, app, t, &above);
                        QCOMPARE(w.EndsAt(choice, above), expected);
                        QCOMPARE(slow.EndsAt(choice, above), expected);
                        ++runs;
                    }
                }
                scratch += slow.FromScratch();
            }
    }
    QVERIFY(runs > 10000);
    QVERIFY(multiRound > 100);
    QVERIFY(scratch > 0);
}

// The least total agrees with a scan of every candidate total, re-runs place him at it and
// not one below; a higher total never fails again (transfers included).
void TestTodayAnswers::neededTotalAgainstScan() {
    uint32_t found = 0;
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        const TData d = tfx::RandomToday(seed, {6, 20});
        for (const TRunOptions& o : Views(d, seed)) {
            const TRanking ranking = RankGroups(d);
            const TEnrolment e = Enrol(d, ranking, o);
            for (size_t a = 0; a < d.Applicants.size(); ++a) {
                const auto rows = Explain(d, ranking, e, o, int32_t(a));
                for (const TStanding& s : rows) {
                    // Checked for rows of every status, before those that are not Out are skipped.
                    QCOMPARE(s.FailsAgainAt, -1);
                    const int32_t app = s.Application;
                    const uint32_t choice = ChoiceIndex(ranking, int32_t(a), app);
                    auto placedAt = [&](int t) {
                        const int32_t at = EndsAtByRerun(d, o, app, t);
                        // Ending in a higher choice counts as success too. The test for -1 has to
                        // come first, as the cast would turn it into a huge number.
                        return at >= 0 && uint32_t(at) <= choice;
                    };
                    if (s.Status != TStatus::Out) {
                        QCOMPARE(s.NeededTotal, -1);
                        continue;
                    }
                    int scan = -1;
                    for (int t : CandidateTotals(d, app))
                        if (placedAt(t)) {
                            scan = t;
                            break;
                        }
                    // When no candidate places him scan stays -1, and the answer has to be -1 as
                    // well.
                    QCOMPARE(s.NeededTotal, scan);
                    if (scan < 0)
                        continue;
                    ++found;
                    QVERIFY(placedAt(scan));
                    // Tests that the candidates skip nothing: if 250 is the least and the
                    // candidate before it is 121, then 249, which the scan did not try, must fail.
                    // When scan - 1 is his own total there is nothing to try, as he is Out with
                    // it.
                    if (scan - 1 > d.Applications[size_t(app)].Total)
                        QVERIFY(!placedAt(scan - 1));
                }
            }
        }
    }
    QVERIFY(found > 300);
}

void TestTodayAnswers::above() {
    TData d;
    const int32_t b = AddGroup(d, "B:general", 1);
    const int32_t g = AddGroup(d, "A:general", 1);
    Applicant(d, "h", {b, g}, 300);
    Applicant(d, "i", {g}, 280);
    const int32_t me = Applicant(d, "me", {g}, 100);
    Applicant(d, "low", {g}, 50);
    const TDayRun r = RunDay(d);
    // Only h and i stand above him in A; "low" is below and has to be left out. The rows come in
    // ranking order.
    const auto rows = Above(r.D, r.Ranking, r.E, me, g);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].Application, 1); // h's application to A
    QCOMPARE(rows[0].Status, TStatus::Higher);
    // Application 0 is h's to B, which shows where he went instead of A.
    QCOMPARE(rows[0].EnrolledApplication, 0);
    QCOMPARE(rows[1].Application, 2);
    QCOMPARE(rows[1].Status, TStatus::In);
    QCOMPARE(rows[1].EnrolledApplication, 2);
    QVERIFY(Above(r.D, r.Ranking, r.E, me, b).empty()); // no application there
}

void TestTodayAnswers::diffGroups() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 1);
    AddGroup(d, "Gone:general", 1);
    Applicant(d, "a", {g}, 200, false);
    Applicant(d, "b", {g}, 150);
    TData n = d;
    n.Applicants[0].Consent = true; // a gives consent
    // Applications hold group indexes, so only a group that nobody applied to, and that stands
    // last, can be removed without renumbering them.
    n.Groups.erase(n.Groups.begin() + 1);
    // The new group gets index 1, which "Gone" had on the old day. The days therefore have to be
    // matched by group id: by index the two would be taken for one group.
    AddGroup(n, "New:general", 3);
    const TDayRun o = RunDay(d), t = RunDay(n);
    const auto rows = DiffGroups(o.Day(), t.Day());
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].Group, std::string("A:general"));
    // On the old day a has no consent, so b's 150 is the passing total; once a consents, his 200
    // takes the only place.
    QCOMPARE(rows[0].PassingTotalOld, 150);
    QCOMPARE(rows[0].PassingTotalNew, 200);
    QCOMPARE(rows[0].CountOld, 1);
    QCOMPARE(rows[0].CountNew, 1);
    QCOMPARE(rows[1].Group, std::string("New:general"));
    QCOMPARE(rows[1].PlanFinalOld, -1);
    QCOMPARE(rows[1].PlanFinalNew, 3);
    // The group exists with 3 places but nobody is enrolled, so there is no passing total; -1 here
    // does not mean that the group is absent.
    QCOMPARE(rows[1].PassingTotalNew, -1);
    QCOMPARE(rows[2].Group, std::string("Gone:general"));
    QCOMPARE(rows[2].PlanFinalNew, -1);
    QCOMPARE(rows[2].CountOld, 0);
}

void TestTodayAnswers::diffCode() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 1);
    const int32_t h = AddGroup(d, "B:general", 1);
    Applicant(d, "old", {g}, 300);
    Applicant(d, "me", {g, h}, 200);
    TData n = d;
    // Added to the new day only, as applications 3 and 4, so the indexes 0 to 2 used below still
    // mean what they meant in d.
    Applicant(n, "new1", {g}, 250);
    Applicant(n, "new2", {g}, 100);
    n.Applications[0].Total = 150;                    // "old" falls below him
    n.Applications.erase(n.Applications.begin() + 2); // he withdraws from B
    const TDayRun o = RunDay(d), t = RunDay(n);
    const auto rows = DiffCode(o.Day(), t.Day(), "me");
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].Group, std::string("A:general"));
    QCOMPARE(rows[0].PositionOld, 2);
    // The position is 2 on both days though the people above changed: first "old" with 300, then
    // "new1" with 250. "new2" with 100 comes in below him and must not be listed.
    QCOMPARE(rows[0].PositionNew, 2);
    QCOMPARE(rows[0].StatusOld, int8_t(TStatus::Out));
    QCOMPARE(rows[0].StatusNew, int8_t(TStatus::Out));
    QCOMPARE(rows[0].CameAbove, std::vector<std::string>{"new1"});
    QCOMPARE(rows[1].Group, std::string("B:general"));
    // He has no application to B on the new day; the row is still given because he had one on the
    // old day.
    QCOMPARE(rows[1].PositionNew, -1);
    QCOMPARE(rows[1].StatusOld, int8_t(TStatus::In));
    QVERIFY(DiffCode(o.Day(), t.Day(), "nobody").empty());
}

QTEST_APPLESS_MAIN(TestTodayAnswers)
#include "tst_answers.moc"
