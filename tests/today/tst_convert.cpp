// The 2009 day under today's rules: the conversion of a small hand-made dataset rule by rule,
// the built-in day's pinned figures, and a synthetic dataset converted by abitron-cli equal to
// the same conversion in memory.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "io/today_folder.h"
#include "text/cp1251.h"
#include "today/convert.h"
#include "today/enrol.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <numeric>

using namespace today;

namespace {

// These are places in the table of lists, counted from 0, and go into Spec of an application. The
// tests depend on the order in which the lists are created.
constexpr int kFirstList = 0; // "140101 - Тепловые электрические станции", plan 45
constexpr int kTargetList = 42; // "140404 Цел. - Атомные электрические станции и установки"
constexpr int kHistoryList = 25; // "032001 - Документоведение ...", exams ИстИноРус

// Appends to the global MA. Applications refer to an applicant by his place there, not by regNom,
// so the order of these calls fixes the numbers passed to Application.
void Applicant(const char* regNom, int orig, int lgota) {
    TMA a;
    a.RegNom = regNom;
    a.FIO = W("Иванов И.И.");
    a.Orig = uint8_t(orig);
    a.Lgota = uint16_t(lgota);
    MA.push_back(a);
}

void Application(int abit, int prior, int spec, int sumBal, int profBal) {
    TMB b;
    b.Abit = abit;
    b.Prior = uint16_t(prior);
    b.Spec = spec;
    b.SumBal = uint16_t(sumBal);
    b.ProfBal = uint16_t(profBal);
    MB.push_back(b);
}

// Gives -1 for an id that isn't there, which is also how a test checks that a group was not made.
// Check the result before using it as an index where the group may be missing.
int32_t GroupOf(const TData& data, const std::string& id) {
    for (size_t g = 0; g < data.Groups.size(); ++g)
        if (data.Groups[g].Id == id)
            return int32_t(g);
    return -1;
}

// "GROUP:PRIORITY:BVI:TOTAL:SCORE" of every application of applicant a, in file order.
QStringList ApplicationsOf(const TData& data, int32_t a) {
    // An application without scores shows -1, which tells it from a real score of 0.
    QStringList out;
    for (const TApplication& b : data.Applications)
        if (b.Applicant == a)
            out << QString::fromStdString(data.Groups[b.Group].Id) +
                       QString(":%1:%2:%3:%4")
                           .arg(b.Priority)
                           .arg(int(b.Bvi))
                           .arg(b.Total)
                           .arg(b.ScoreCount ? b.Scores[0] : -1);
    return out;
}

// Sizes are compared before the loops because a failed QCOMPARE returns, so y is not read past its
// end. It returns only from this function: the failure is recorded, but the calling test goes on,
// so call it last.
void CompareData(const TData& x, const TData& y) {
    QCOMPARE(x.Groups.size(), y.Groups.size());
    for (size_t g = 0; g < x.Groups.size(); ++g) {
        QCOMPARE(x.Groups[g].Id, y.Groups[g].Id);
        QCOMPARE(x.Groups[g].Program, y.Groups[g].Program);
        QCOMPARE(x.Groups[g].Name, y.Groups[g].Name);
        QCOMPARE(x.Groups[g].Category, y.Groups[g].Category);
        QCOMPARE(x.Groups[g].Plan, y.Groups[g].Plan);
        QCOMPARE(x.Groups[g].Exams, y.Groups[g].Exams);
        QCOMPARE(x.Groups[g].VacanciesTo, y.Groups[g].VacanciesTo);
    }
    QCOMPARE(x.Applicants.size(), y.Applicants.size());
    for (size_t a = 0; a < x.Applicants.size(); ++a) {
        QCOMPARE(x.Applicants[a].Code, y.Applicants[a].Code);
        QCOMPARE(x.Applicants[a].Name, y.Applicants[a].Name);
        QCOMPARE(x.Applicants[a].Consent, y.Applicants[a].Consent);
        QCOMPARE(x.Applicants[a].Pp, y.Applicants[a].Pp);
    }
    QCOMPARE(x.Applications.size(), y.Applications.size());
    for (size_t k = 0; k < x.Applications.size(); ++k) {
        const TApplication &b = x.Applications[k], &c = y.Applications[k];
        QCOMPARE(b.Applicant, c.Applicant);
        QCOMPARE(b.Group, c.Group);
        QCOMPARE(b.Priority, c.Priority);
        QCOMPARE(b.Bvi, c.Bvi);
        QCOMPARE(b.Total, c.Total);
        QCOMPARE(b.ScoreCount, c.ScoreCount);
        // The counts are equal by now, and score slots past ScoreCount are not compared.
        QVERIFY(std::equal(b.Scores, b.Scores + b.ScoreCount, c.Scores));
    }
}

} // namespace

// The tables MA, MB and MC are global, so the slots share them. Each slot empties or loads the
// applicants and applications before it converts, and those that only empty them rely on the lists
// made in initTestCase.
class TestConvert final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsBecomeGroups();
    void applicantsAndApplications();
    void builtInDayFigures();
    void syntheticDatasetThroughTheCli();
};

// Qt Test runs this slot once before the others, and a failure here keeps them from running.
void TestConvert::initTestCase() {
    ConfTree = &Catalogue();
    CreateLists();
    QCOMPARE(MC.size(), size_t(46));
}

void TestConvert::listsBecomeGroups() {
    // With no applicants or applications the result shows what comes from the lists alone.
    MA.clear();
    MB.clear();
    const TData data = ConvertFrom2009();
    // Of the 46 lists 45 give a general, a special and a separate group each, and the target list
    // gives one: 135 + 1 = 136.
    QCOMPARE(data.Groups.size(), size_t(45 * 3 + 1));
    const TGroup& general = data.Groups[0];
    QCOMPARE(general.Id, std::string("140101:general"));
    QCOMPARE(general.Program, std::string("140101"));
    QCOMPARE(general.Name, std::string("Тепловые электрические станции"));
    // The special and the separate group take 4 places each out of the list's 45, so 37 remain.
    QCOMPARE(general.Plan, 45u - 2 * 4);
    QCOMPARE(general.Exams, std::vector<std::string>{"Математика"});
    QCOMPARE(general.VacanciesTo, -1);
    QCOMPARE(data.Groups[1].Id, std::string("140101:special"));
    QCOMPARE(data.Groups[1].Category, TCategory::Special);
    QCOMPARE(data.Groups[1].Plan, 4u);
    // An index into Groups: places left in the special group go to the general group of the same
    // list, which is group 0 here. -1 means that they go nowhere.
    QCOMPARE(data.Groups[1].VacanciesTo, 0);
    QCOMPARE(data.Groups[2].Id, std::string("140101:separate"));
    QCOMPARE(data.Groups[2].Plan, 4u);
    QCOMPARE(data.Groups[2].VacanciesTo, 0);
    const int32_t target = GroupOf(data, "140404 Цел.:target");
    QVERIFY(target >= 0);
    QCOMPARE(data.Groups[target].Category, TCategory::Target);
    QCOMPARE(data.Groups[target].Plan, 4u);
    QCOMPARE(data.Groups[target].VacanciesTo, -1);
    QCOMPARE(data.Groups[target].Name, std::string("Атомные электрические станции и установки"));
    QCOMPARE(GroupOf(data, "140404 Цел.:general"), -1);
    // The profile exam is the first of the list's exam set.
    const int32_t history = GroupOf(data, "032001:general");
    QVERIFY(history >= 0);
    QCOMPARE(data.Groups[history].Exams, std::vector<std::string>{"История"});
    // A plan under 10 keeps no quota places; the 702 places stay 702.
    uint64_t plans = 0;
    for (const TGroup& g : data.Groups) {
        // Quota places are taken out of a list's plan, not added to it: 37 + 4 + 4 = 45 for the
        // first list, which is why the sum can stay the same.
        plans += g.Plan;
        if (g.Category == TCategory::Special && g.Program == "230105 УВЦ")
            QCOMPARE(g.Plan, 0u);
    }
    QCOMPARE(plans, uint64_t(702));
}

void TestConvert::applicantsAndApplications() {
    MA.clear();
    MB.clear();
    Applicant("1001", 1, 0);
    // Entered with the second choice first, to show that the result follows the priority and not
    // the order of entry.
    Application(0, 2, kFirstList, 200, 60);
    Application(0, 1, kTargetList, 210, 70);
    Applicant("1002", 0, 2); // "Вне конкурса"
    Application(1, 1, kFirstList, 190, 55);
    Application(1, 2, kHistoryList, 180, 50);
    Applicant("1001", 1, 3); // "Без экзаменов", and a number held twice
    Application(2, 1, kFirstList, 150, 40);
    Application(2, 2, kTargetList, 150, 40);
    Applicant("1004", 0, 1); // "Преимущество"
    Application(3, 1, kHistoryList, 170, 45);
    Application(3, 1, kFirstList, 160, 44); // equal priorities keep the file's order
    Application(3, 2, kFirstList, 165, 43); // a second one to the same list adds nothing
    Applicant("1005", 1, 0);                // no application at all
    const TData data = ConvertFrom2009();
    QCOMPARE(data.Applicants.size(), size_t(5));
    // Two applicants share the number 1001, so each code gets his place in MA added, 0 and 2. The
    // number 1002 is held once and stays as it is.
    QCOMPARE(data.Applicants[0].Code, std::string("1001-0"));
    QCOMPARE(data.Applicants[2].Code, std::string("1001-2"));
    QCOMPARE(data.Applicants[1].Code, std::string("1002"));
    QCOMPARE(data.Applicants[0].Name, std::string("Иванов И.И."));
    QVERIFY(data.Applicants[0].Consent && !data.Applicants[1].Consent);
    QVERIFY(data.Applicants[3].Pp && !data.Applicants[0].Pp && !data.Applicants[2].Pp);
    QCOMPARE(ApplicationsOf(data, 0),
             (QStringList{"140404 Цел.:target:1:0:210:70", "140101:general:2:0:200:60"}));
    // Each of his two applications becomes two, the special group just ahead of the general one,
    // and the priorities 1 and 2 are renumbered 1 to 4.
    QCOMPARE(ApplicationsOf(data, 1),
             (QStringList{"140101:special:1:0:190:55", "140101:general:2:0:190:55",
                          "032001:special:3:0:180:50", "032001:general:4:0:180:50"}));
    // Without exams only in general groups.
    QCOMPARE(ApplicationsOf(data, 2),
             (QStringList{"140101:general:1:1:150:40", "140404 Цел.:target:2:0:150:40"}));
    // The priorities 1, 1 and 2 become 1 and 2. The repeat with total 165 is dropped and the
    // earlier one with 160 stays, even though its total is lower.
    QCOMPARE(ApplicationsOf(data, 3),
             (QStringList{"032001:general:1:0:170:45", "140101:general:2:0:160:44"}));
    QVERIFY(ApplicationsOf(data, 4).isEmpty());
    // Applicants one after another, in the order of MA.
    for (size_t k = 1; k < data.Applications.size(); ++k)
        QVERIFY(data.Applications[k - 1].Applicant <= data.Applications[k].Applicant);
}

// The figures are pinned, so a change in the conversion, the ranking or the enrolment shows up
// here. The 7,474 applications are the 7,285 of the data and 189 added for special groups.
void TestConvert::builtInDayFigures() {
    LoadData();
    const TData data = ConvertFrom2009();
    QCOMPARE(data.Groups.size(), size_t(136));
    QCOMPARE(data.Applicants.size(), size_t(1948));
    // 7,285 applications and one more to a special group for each one of "Вне конкурса"
    QCOMPARE(data.Applications.size(), size_t(7474));
    const TRanking ranking = RankGroups(data);
    const TEnrolment e = Enrol(data, ranking, TRunOptions{});
    // Transfers move places between groups and neither create nor lose any, so the final plans add
    // up to the same 702.
    QCOMPARE(std::accumulate(e.FinalPlan.begin(), e.FinalPlan.end(), uint64_t(0)), uint64_t(702));
    QCOMPARE(e.FinalPlan[GroupOf(data, "140101:general")], 41u); // 37 and the separate 4
    QCOMPARE(e.FinalPlan[GroupOf(data, "140101:special")], 4u);  // full, keeps its places
    QCOMPARE(e.FinalPlan[GroupOf(data, "261001:general")], 10u);
    QCOMPARE(e.Count[GroupOf(data, "140404 Цел.:target")], 0u);
    // 702 - 593 = 109 places stay empty, the 4 of the target group among them, as they have no
    // group to go to.
    QCOMPARE(std::accumulate(e.Count.begin(), e.Count.end(), uint64_t(0)), uint64_t(593));
    // Unused places are known only after a first round, and a second one has to fill them.
    QVERIFY(e.Rounds >= 2);
}

void TestConvert::syntheticDatasetThroughTheCli() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString synth = dir.filePath("synth"), day = dir.filePath("day");
    // The order matters: the second command reads the files that the first one writes. Both
    // folders lie in the temporary directory, which is removed when dir goes out of scope.
    for (const QStringList& args :
         {QStringList{"synth", "--scale", "3", "--out", synth},
          QStringList{"today", "convert", "--applicants", synth + "/applicants.csv",
                      "--applications", synth + "/applications.csv", "--out", day}}) {
        QProcess p;
        p.start(QStringLiteral(ABITRON_CLI_PATH), args);
        // Allows two minutes for each command; false also when the program could not be started,
        // which ends the test before its exit code is read.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
    }
    TData read;
    std::vector<std::string> faults;
    QVERIFY2(ReadTodayFolder(day.toStdString(), read, faults),
             faults.empty() ? "" : faults[0].c_str());
    // The scale has to be the same 3 that synth was given above. No seed is passed on the command
    // line, so the two sides agree only while the command's own seed is kDatasetSeed.
    const TGeneratedDataset generated = Generate(3, kDatasetSeed);
    // ConvertFrom2009 takes no arguments and reads the global tables, so the generated lines have
    // to be loaded first.
    LoadData(generated.LinesA, generated.LinesB);
    const TData inMemory = ConvertFrom2009();
    CompareData(read, inMemory);
}

QTEST_APPLESS_MAIN(TestConvert)
#include "tst_convert.moc"
