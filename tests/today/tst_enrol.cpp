// Enrolment: who takes part, deferred acceptance, the transfers of unfilled places, statuses,
// the edge and its tie marks; checked on small campaigns showing one rule each, and on random
// ones against the definition.
#include <QtTest>

#include "par/threads.h"
#include "support/today_data.h"
#include "today/enrol.h"
#include "today_plain.h"

using namespace today;
using tfx::AddGroup;
using tfx::Applicant;

namespace {

struct TRun {
    TRanking Ranking;
    TEnrolment E;
};

TRun Run(const TData& d, TRunOptions options = {}) {
    TRun r;
    r.Ranking = RankGroups(d);
    r.E = Enrol(d, r.Ranking, options);
    return r;
}

// The group id the applicant ends in, or "-".
std::string Where(const TData& d, const TRun& r, const std::string& code) {
    const int32_t app = r.E.Enrolled[size_t(tfx::ApplicantIndex(d, code))];
    return app < 0 ? "-" : d.Groups[size_t(d.Applications[size_t(app)].Group)].Id;
}

// The codes `in` the group, in rank order.
std::string Ins(const TData& d, const TRun& r, const std::string& group) {
    const int32_t g = tfx::GroupIndex(d, group);
    std::string out;
    for (uint32_t i = r.Ranking.Start[size_t(g)]; i < r.Ranking.Start[size_t(g) + 1]; ++i) {
        const int32_t app = r.Ranking.Order[i];
        if (r.E.Status[size_t(app)] == TStatus::In)
            out.append(out.empty() ? "" : " ")
                .append(d.Applicants[size_t(d.Applications[size_t(app)].Applicant)].Code);
    }
    return out;
}

// Groups, then applicants' enrolments, by names: comparable across row orders.
std::vector<std::string> Outcome(const TData& d, const TRun& r) {
    std::vector<std::string> out;
    for (size_t g = 0; g < d.Groups.size(); ++g)
        out.push_back(d.Groups[g].Id + " " + std::to_string(r.E.FinalPlan[g]) + " " +
                      std::to_string(r.E.Count[g]) + " " + Ins(d, r, d.Groups[g].Id));
    std::vector<std::string> who;
    for (size_t a = 0; a < d.Applicants.size(); ++a)
        who.push_back(std::string(d.Applicants[a].Code) + " " +
                      Where(d, r, std::string(d.Applicants[a].Code)));
    std::sort(who.begin(), who.end());
    out.insert(out.end(), who.begin(), who.end());
    return out;
}

} // namespace

class TestTodayEnrol : public QObject {
    Q_OBJECT
private slots:
    void priorityOrderAndDisplacement();
    void tieAtTheEdge();
    void noEdgeNoTies();
    void consentAndHypotheticalConsent();
    void allView();
    void transfer();
    void transferChain_data();
    void transferChain();
    void receivesPlacesThenFillsThem();
    void quotaLeftForAHigherGeneralGroup();
    void planZero();
    void applicantWithoutApplications();
    void statuses();
    void transferCycleIgnored();

    void stableAndEqualToPlainRounds();
    void independentOfRowOrder();
    void threadsChangeNothing();
};

void TestTodayEnrol::priorityOrderAndDisplacement() {
    TData d;
    const int32_t a = AddGroup(d, "A:general", 1), b = AddGroup(d, "B:general", 1);
    Applicant(d, "x", {a, b}, 200);
    Applicant(d, "y", {b}, 150);
    Applicant(d, "z", {a}, 250);
    const TRun r = Run(d);
    // z takes A from x, who then takes B from y.
    QCOMPARE(Where(d, r, "z"), std::string("A:general"));
    QCOMPARE(Where(d, r, "x"), std::string("B:general"));
    QCOMPARE(Where(d, r, "y"), std::string("-"));
    QCOMPARE(r.E.Rounds, 1u);
}

void TestTodayEnrol::tieAtTheEdge() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 2), h = AddGroup(d, "B:general", 5);
    Applicant(d, "top", {g}, 300);
    Applicant(d, "t3", {g}, 200);
    Applicant(d, "t1", {g}, 200);
    Applicant(d, "t2", {g, h}, 200);
    Applicant(d, "low", {g}, 100);
    const TRun r = Run(d);
    // The code decides among equal keys: t1 takes the last place.
    QCOMPARE(Ins(d, r, "A:general"), std::string("top t1"));
    const int32_t edge = r.E.Edge[size_t(g)];
    QVERIFY(edge >= 0);
    QCOMPARE(d.Applicants[size_t(d.Applications[size_t(edge)].Applicant)].Code, std::string("t1"));
    std::vector<std::string> ties;
    for (size_t i = 0; i < d.Applications.size(); ++i)
        if (r.E.Tie[i])
            ties.push_back(std::string(d.Applicants[size_t(d.Applications[i].Applicant)].Code) +
                           "@" + d.Groups[size_t(d.Applications[i].Group)].Id);
    std::sort(ties.begin(), ties.end());
    // Every sharer of the edge's key, in or out or higher; B is not full and has no edge.
    QCOMPARE(ties, (std::vector<std::string>{"t1@A:general", "t2@A:general", "t3@A:general"}));
    QCOMPARE(r.E.Edge[size_t(h)], -1);
}

void TestTodayEnrol::noEdgeNoTies() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 3);
    Applicant(d, "a", {g}, 200);
    Applicant(d, "b", {g}, 200);
    const TRun r = Run(d);
    QCOMPARE(r.E.Count[size_t(g)], 2u);
    QCOMPARE(r.E.Edge[size_t(g)], -1);
    QCOMPARE(r.E.Tie, (std::vector<uint8_t>{0, 0}));
}

void TestTodayEnrol::consentAndHypotheticalConsent() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 1);
    Applicant(d, "strong", {g}, 250, false);
    Applicant(d, "weak", {g}, 200, true);
    TRun r = Run(d);
    QCOMPARE(Ins(d, r, "A:general"), std::string("weak"));
    QCOMPARE(r.E.Status[0], TStatus::NoConsent);
    QCOMPARE(r.E.Status[1], TStatus::In);
    QVERIFY(!TakesPart(d, {}, 0));
    const TRunOptions as{TView::Consent, tfx::ApplicantIndex(d, "strong")};
    QVERIFY(TakesPart(d, as, 0));
    r = Run(d, as);
    QCOMPARE(Ins(d, r, "A:general"), std::string("strong"));
    QCOMPARE(r.E.Status[1], TStatus::Out);
}

void TestTodayEnrol::allView() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 2);
    Applicant(d, "a", {g}, 250, false);
    Applicant(d, "b", {g}, 200, false);
    Applicant(d, "c", {g}, 150, true);
    const TRun consent = Run(d);
    QCOMPARE(Ins(d, consent, "A:general"), std::string("c"));
    const TRun all = Run(d, {TView::All, -1});
    QCOMPARE(Ins(d, all, "A:general"), std::string("a b"));
    QCOMPARE(all.E.Status[2], TStatus::Out);
}

void TestTodayEnrol::transfer() {
    TData d;
    const int32_t gen = AddGroup(d, "P:general", 1);
    const int32_t spec = AddGroup(d, "P:special", 2, TCategory::Special, {}, gen);
    tfx::Applicant(d, "q", {spec, gen}, 100);
    Applicant(d, "a", {gen}, 300);
    Applicant(d, "b", {gen}, 200);
    Applicant(d, "c", {gen}, 150);
    const TRun r = Run(d);
    QCOMPARE(r.E.FinalPlan, (std::vector<uint32_t>{2, 1}));
    QCOMPARE(Ins(d, r, "P:general"), std::string("a b"));
    QCOMPARE(Ins(d, r, "P:special"), std::string("q"));
    QCOMPARE(r.E.Rounds, 2u);
}

void TestTodayEnrol::transferChain_data() {
    QTest::addColumn<bool>("receiverFirst");
    QTest::addColumn<uint32_t>("rounds");
    // A receiver later in the file passes on what it got in the same round; one earlier waits
    // for the next round.
    QTest::newRow("down the file") << false << 2u;
    QTest::newRow("up the file") << true << 3u;
}

void TestTodayEnrol::transferChain() {
    QFETCH(bool, receiverFirst);
    QFETCH(uint32_t, rounds);
    TData d;
    int32_t gen, spec, sep;
    if (receiverFirst) {
        gen = AddGroup(d, "P:general", 1);
        spec = AddGroup(d, "P:special", 1, TCategory::Special, {}, gen);
        sep = AddGroup(d, "P:separate", 1, TCategory::Separate, {}, spec);
    } else {
        sep = AddGroup(d, "P:separate", 1, TCategory::Separate, {}, 1);
        spec = AddGroup(d, "P:special", 1, TCategory::Special, {}, 2);
        gen = AddGroup(d, "P:general", 1);
    }
    for (const char* c : {"a", "b", "c", "e"})
        Applicant(d, c, {gen}, 200);
    const TRun r = Run(d);
    QCOMPARE(r.E.FinalPlan[size_t(gen)], 3u);
    QCOMPARE(r.E.FinalPlan[size_t(spec)], 0u);
    QCOMPARE(r.E.FinalPlan[size_t(sep)], 0u);
    QCOMPARE(Ins(d, r, "P:general"), std::string("a b c"));
    QCOMPARE(r.E.Rounds, rounds);
}

void TestTodayEnrol::receivesPlacesThenFillsThem() {
    // Two quota places no one wants become general places, taken by those the published plan
    // turned away; the general group ends full and has an edge.
    TData d;
    const int32_t gen = AddGroup(d, "P:general", 1);
    AddGroup(d, "P:special", 1, TCategory::Special, {}, gen);
    AddGroup(d, "P:separate", 1, TCategory::Separate, {}, gen);
    const int32_t other = AddGroup(d, "Q:general", 5);
    Applicant(d, "a", {gen, other}, 300);
    Applicant(d, "b", {gen, other}, 200);
    Applicant(d, "c", {gen, other}, 100);
    Applicant(d, "e", {gen, other}, 50);
    const TRun r = Run(d);
    QCOMPARE(r.E.FinalPlan, (std::vector<uint32_t>{3, 0, 0, 5}));
    QCOMPARE(Ins(d, r, "P:general"), std::string("a b c"));
    QCOMPARE(Ins(d, r, "Q:general"), std::string("e"));
    QCOMPARE(r.E.Edge[size_t(gen)], 4); // c's
}

void TestTodayEnrol::quotaLeftForAHigherGeneralGroup() {
    // x holds P's quota place while Q's general group is full; Q's unused quota place moves to
    // Q's general group, x takes it (his first choice) and leaves P's quota, whose place moves
    // to P's general group in the next round, where z gets it.
    TData d;
    const int32_t pg = AddGroup(d, "P:general", 1);
    const int32_t ps = AddGroup(d, "P:special", 1, TCategory::Special, {}, pg);
    const int32_t qg = AddGroup(d, "Q:general", 1);
    AddGroup(d, "Q:special", 1, TCategory::Special, {}, qg);
    Applicant(d, "x", {qg, ps}, 100);
    Applicant(d, "y", {qg}, 300);
    Applicant(d, "w", {pg}, 300);
    Applicant(d, "z", {pg}, 200);
    const TRun r = Run(d);
    QCOMPARE(r.E.Rounds, 3u);
    QCOMPARE(r.E.FinalPlan, (std::vector<uint32_t>{2, 0, 2, 0}));
    QCOMPARE(Ins(d, r, "Q:general"), std::string("y x"));
    QCOMPARE(Ins(d, r, "P:general"), std::string("w z"));
    QCOMPARE(r.E.Status[1], TStatus::Higher);
    QCOMPARE(plain::Enrol(d, {}).Rounds, 3u);
}

void TestTodayEnrol::planZero() {
    TData d;
    const int32_t zero = AddGroup(d, "Z:general", 0);
    const int32_t quota = AddGroup(d, "Z:special", 0, TCategory::Special, {}, zero);
    const int32_t next = AddGroup(d, "N:general", 1);
    Applicant(d, "a", {quota, zero, next}, 300);
    const TRun r = Run(d);
    QCOMPARE(Where(d, r, "a"), std::string("N:general"));
    QCOMPARE(r.E.FinalPlan, (std::vector<uint32_t>{0, 0, 1}));
    QCOMPARE(r.E.Edge[size_t(zero)], -1);
    QCOMPARE(r.E.Status[0], TStatus::Out);
    QCOMPARE(r.E.Rounds, 1u);
}

void TestTodayEnrol::applicantWithoutApplications() {
    TData d;
    const int32_t g = AddGroup(d, "A:general", 1);
    tfx::AddApplicant(d, "none");
    Applicant(d, "a", {g}, 100);
    const TRun r = Run(d);
    QCOMPARE(r.E.Enrolled, (std::vector<int32_t>{-1, 0}));
    QCOMPARE(r.Ranking.ApplicantStart, (std::vector<uint32_t>{0, 0, 1}));
}

void TestTodayEnrol::statuses() {
    TData d;
    const int32_t a = AddGroup(d, "A:general", 1), b = AddGroup(d, "B:general", 1),
                  c = AddGroup(d, "C:general", 1);
    Applicant(d, "x", {a, b, c}, 200); // A: in; B, C: higher
    Applicant(d, "y", {a, b, c}, 100); // A: out (below x); B: in; C: higher
    Applicant(d, "n", {a}, 300, false);
    const TRun r = Run(d);
    QCOMPARE(r.E.Status,
             (std::vector<TStatus>{TStatus::In, TStatus::Higher, TStatus::Higher, TStatus::Out,
                                   TStatus::In, TStatus::Higher, TStatus::NoConsent}));
}

// The files' check refuses a cycle of transfers; records that hold one all the same still
// enrol, the cycle's transfers dropped, the others kept.
void TestTodayEnrol::transferCycleIgnored() {
    TData d;
    const int32_t gen = AddGroup(d, "P:general", 1);
    const int32_t a = AddGroup(d, "P:special", 1, TCategory::Special, {}, 2);
    AddGroup(d, "P:separate", 1, TCategory::Separate, {}, a);
    AddGroup(d, "Q:special", 1, TCategory::Special, {}, gen);
    Applicant(d, "x", {gen}, 200);
    Applicant(d, "y", {gen}, 100);
    const TRun r = Run(d);
    QCOMPARE(r.E.FinalPlan, (std::vector<uint32_t>{2, 1, 1, 0}));
    QCOMPARE(Ins(d, r, "P:general"), std::string("x y"));
}

// The result is stable for the final plans (no applicant and group would both rather have
// each other), and equal to deferred acceptance in rounds, transfers included, in both views.
void TestTodayEnrol::stableAndEqualToPlainRounds() {
    uint32_t transfers = 0;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        const TData d = tfx::RandomToday(seed);
        for (TRunOptions o : {TRunOptions{TView::Consent, -1}, TRunOptions{TView::All, -1},
                              TRunOptions{TView::Consent, d.Applicants.empty() ? -1 : 0}}) {
            const TRun r = Run(d, o);
            const plain::TResult p = plain::Enrol(d, o);
            QCOMPARE(r.E.Enrolled, p.Enrolled);
            QCOMPARE(r.E.Rounds, p.Rounds);
            for (size_t g = 0; g < d.Groups.size(); ++g)
                QCOMPARE(uint64_t(r.E.FinalPlan[g]), p.Plan[g]);
            transfers += r.E.Rounds > 1;
            for (size_t i = 0; i < d.Applications.size(); ++i) {
                const TApplication& x = d.Applications[i];
                if (!TakesPart(d, o, x.Applicant))
                    continue;
                const int32_t in = r.E.Enrolled[size_t(x.Applicant)];
                if (in >= 0 && d.Applications[size_t(in)].Priority <= x.Priority)
                    continue; // holds this group or a better one
                const size_t g = size_t(x.Group);
                const bool room = r.E.Count[g] < r.E.FinalPlan[g];
                const int32_t edge = r.E.Edge[g];
                const bool wanted = room || (edge >= 0 && plain::Above(d, int32_t(i), edge));
                QVERIFY2(!wanted,
                         qPrintable(QString("seed %1: application %2 blocks").arg(seed).arg(i)));
            }
        }
    }
    QVERIFY(transfers > 300);
}

void TestTodayEnrol::independentOfRowOrder() {
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        const TData d = tfx::RandomToday(seed);
        std::mt19937 rng(seed);
        std::vector<int32_t> perm(d.Applicants.size());
        for (size_t a = 0; a < perm.size(); ++a)
            perm[a] = int32_t(a);
        std::shuffle(perm.begin(), perm.end(), rng);
        TData s = d;
        for (size_t a = 0; a < perm.size(); ++a)
            s.Applicants[size_t(perm[a])] = d.Applicants[a];
        for (TApplication& x : s.Applications)
            x.Applicant = perm[size_t(x.Applicant)];
        std::shuffle(s.Applications.begin(), s.Applications.end(), rng);
        for (TView v : {TView::Consent, TView::All})
            QCOMPARE(Outcome(s, Run(s, {v, -1})), Outcome(d, Run(d, {v, -1})));
    }
}

// The ranking and the enrolment made on one thread and on several, spans of rows and of
// applicants each, some of them empty: the same arrays, the rows in file order (an applicant
// without applications first, amid and last included) or shuffled.
void TestTodayEnrol::threadsChangeNothing() {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        TData d = tfx::RandomToday(seed, {7, 120, 2});
        if (seed % 2 == 0) {
            std::mt19937 rng(seed);
            std::shuffle(d.Applications.begin(), d.Applications.end(), rng);
        } else {
            std::sort(d.Applications.begin(), d.Applications.end(),
                      [](const TApplication& x, const TApplication& y) {
                          return std::pair(x.Applicant, x.Priority) <
                                 std::pair(y.Applicant, y.Priority);
                      });
        }
        for (TRunOptions o : {TRunOptions{TView::Consent, -1}, TRunOptions{TView::All, -1}}) {
            TRun one, several;
            {
                const par::TForcedThreads forced(1);
                one = Run(d, o);
            }
            {
                const par::TForcedThreads forced(7);
                several = Run(d, o);
            }
            QCOMPARE(several.Ranking.InRowOrder, one.Ranking.InRowOrder);
            QCOMPARE(several.Ranking.Order, one.Ranking.Order);
            QCOMPARE(several.Ranking.Position, one.Ranking.Position);
            QCOMPARE(several.Ranking.ByApplicant, one.Ranking.ByApplicant);
            QCOMPARE(several.Ranking.ApplicantStart, one.Ranking.ApplicantStart);
            QCOMPARE(several.E.Enrolled, one.E.Enrolled);
            QCOMPARE(several.E.Status, one.E.Status);
            QCOMPARE(several.E.Tie, one.E.Tie);
            if (seed % 2 == 1) // written applicant by applicant, in priority order
                QVERIFY(one.Ranking.InRowOrder);
        }
    }
}

QTEST_APPLESS_MAIN(TestTodayEnrol)
#include "tst_enrol.moc"
