// The user's application from plain form values: his records, the check of the certificate
// counts, and the verdict of each priority row after a run.
#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/loader.h"
#include "entry/form.h"
#include "entry/scores.h"
#include "konk/explain.h"
#include "konk/mode.h"
#include "support/core_state.h"
#include "support/small_dataset.h"
#include "support/text.h"

#include <QTest>

Q_DECLARE_METATYPE(TMode)
Q_DECLARE_METATYPE(TRowVerdict)
Q_DECLARE_METATYPE(TCountsFault)

namespace {

const char* const kTef = "ТЭФ";
const char* const kTes = "140101 - Тепловые электрические станции"; // e140n+e143n+e158n

// A valid form: one row (ТЭФ, 140101), mathematics 80, physics 64, Russian 71.
TFormValues Form() {
    TFormValues f;
    f.Surname = Cp("Иванов");
    f.Name = Cp("Пётр");
    f.Patronymic = Cp("Сергеевич");
    f.Document = Cp("Оригинал");
    f.Benefit = Cp("Нет");
    f.BenefitIndex = 0;
    f.Rows[0] = {Cp(kTef), Cp(kTes)};
    f.Ekz = {"80", "64", "", "", "", "", "71", ""};
    f.Count5 = std::string("4");
    f.Count4 = std::string("1");
    f.Count3 = std::string("3");
    return f;
}

void LoadDay() {
    CreateLists();
    LoadData();
}

} // namespace

class TestForm final : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void ekzTextByName() {
        TFormValues f;
        for (size_t k = 0; k < f.Ekz.size(); ++k)
            f.Ekz[k] = std::to_string(k + 30);
        for (size_t k = 0; k < EkzNames.size(); ++k)
            QCOMPARE(EkzText(f, EkzNames[k]), std::to_string(k + 30));
        QCOMPARE(EkzText(f, "e101a"), std::string("0"));
        QCOMPARE(EkzText(f, "e140n "), std::string("0"));
        QCOMPARE(EkzText(f, ""), std::string("0"));
    }

    void applicant_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("patronymic");
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("benefitIndex");
        QTest::addColumn<QString>("benefit");
        QTest::addColumn<QString>("fio");
        QTest::addColumn<int>("orig");
        QTest::addColumn<int>("lgota");
        QTest::newRow("original, no benefit") << "Пётр"
                                              << "Сергеевич"
                                              << "Оригинал" << 0 << "Нет"
                                              << "Иванов П.С." << 1 << 0;
        QTest::newRow("copy, orphan") << "Пётр"
                                      << "Сергеевич"
                                      << "Копия" << 4 << "Сирота"
                                      << "Иванов П.С." << 0 << 2;
        QTest::newRow("no patronymic: a bare dot") << "Пётр"
                                                   << ""
                                                   << "Оригинал" << 0 << "Нет"
                                                   << "Иванов П.." << 1 << 0;
        QTest::newRow("no document chosen: a copy") << "Пётр"
                                                    << "Сергеевич"
                                                    << "" << 0 << "Нет"
                                                    << "Иванов П.С." << 0 << 0;
        QTest::newRow("first item needs no lookup") << "Ёж"
                                                    << "Юрьевич"
                                                    << "Оригинал" << 0 << "Сирота"
                                                    << "Иванов Ё.Ю." << 1 << 0;
    }

    void applicant() {
        QFETCH(QString, name);
        QFETCH(QString, patronymic);
        QFETCH(QString, document);
        QFETCH(int, benefitIndex);
        QFETCH(QString, benefit);
        QFETCH(QString, fio);
        QFETCH(int, orig);
        QFETCH(int, lgota);
        TFormValues f = Form();
        f.Name = Cp(name);
        f.Patronymic = Cp(patronymic);
        f.Document = Cp(document);
        f.BenefitIndex = benefitIndex;
        f.Benefit = Cp(benefit);
        const TMA me = MyApplicant(f);
        QCOMPARE(me.RegNom, std::string(kMyRegNom));
        QCOMPARE(Utf(me.FIO), fio);
        QCOMPARE(int(me.Orig), orig);
        QCOMPARE(int(me.AttBal), 412);
        QCOMPARE(int(me.Lgota), lgota);
        QCOMPARE(me.Place, -1);
    }

    // One application per row with a specialty, priority = row number, gaps kept.
    void applications() {
        LoadDay();
        TFormValues f = Form();
        f.Rows[2] = {Cp("ИФФ"), Cp("140105 - Энергетика теплотехнологий")};
        f.Rows[4] = {"", Cp(kTes)}; // no faculty: no exam list, scores 0
        f.Rows[3] = {Cp(kTef), ""}; // a faculty alone makes no application
        const std::vector<TMB> apps = MyApplications(f, 7);
        QCOMPARE(apps.size(), size_t(3));
        QCOMPARE(apps[0].Abit, 7);
        QCOMPARE(int(apps[0].Prior), 1);
        QCOMPARE(apps[0].Spec, int32_t(SpecIndex(Cp("140101"))));
        QCOMPARE(int(apps[0].SumBal), 215);
        QCOMPARE(int(apps[0].ProfBal), 80);
        QCOMPARE(int(apps[1].Prior), 3);
        QCOMPARE(apps[1].Spec, int32_t(SpecIndex(Cp("140105"))));
        QCOMPARE(int(apps[2].Prior), 5);
        QCOMPARE(apps[2].Spec, apps[0].Spec);
        QCOMPARE(int(apps[2].SumBal), 0);
        QCOMPARE(int(apps[2].ProfBal), 0);
    }

    // The first registration adds the user; a later one overwrites him and replaces his
    // applications; the dataset's own stay.
    void storeTwice() {
        LoadDay();
        const size_t applicants = MA.size(), applications = MB.size();
        QCOMPARE(MemoBCount(), applications);
        StoreMyRecords(Form(), true);
        QCOMPARE(MA.size(), applicants + 1);
        QCOMPARE(MB.size(), applications + 1);
        QCOMPARE(MB.back().Abit, int32_t(applicants));

        TFormValues second = Form();
        second.Surname = Cp("Петров");
        second.Rows[1] = {Cp(kTef), Cp("140104 - Промышленная теплоэнергетика")};
        StoreMyRecords(second, false);
        QCOMPARE(MA.size(), applicants + 1);
        QCOMPARE(Utf(MA.back().FIO), QString("Петров П.С."));
        QCOMPARE(MB.size(), applications + 2);
        QCOMPARE(int(MB[applications + 1].Prior), 2);
        QCOMPARE(MB[applications + 1].Abit, int32_t(applicants));
        QCOMPARE(MB[applications - 1].Abit, int32_t(applicants - 1)); // the dataset's last
    }

    // A later registration whose applicant is not the last one (or no applicant at all) adds
    // the user instead of overwriting someone else.
    void storeWithoutMineAppends() {
        LoadDay();
        const size_t applicants = MA.size();
        StoreMyRecords(Form(), false);
        QCOMPARE(MA.size(), applicants + 1);
        QCOMPARE(MA[applicants - 1].RegNom == kMyRegNom, false);
        MA.clear();
        StoreMyRecords(Form(), false);
        QCOMPARE(MA.size(), size_t(1));
        QCOMPARE(MB.back().Abit, 0);
    }

    void counts_data() {
        QTest::addColumn<QString>("t5");
        QTest::addColumn<QString>("t4");
        QTest::addColumn<QString>("t3");
        QTest::addColumn<bool>("inError");
        QTest::addColumn<TCountsFault>("fault");
        using F = TCountsFault;
        QTest::newRow("marks given") << "4"
                                     << "1"
                                     << "3" << false << F::None;
        QTest::newRow("one three") << "0"
                                   << "0"
                                   << "1" << false << F::None;
        QTest::newRow("no marks") << "0"
                                  << "0"
                                  << "0" << true << F::NoMarks;
        QTest::newRow("all empty: no marks") << ""
                                             << ""
                                             << "" << true << F::NoMarks;
        QTest::newRow("empty and zeros") << ""
                                         << "0"
                                         << "" << true << F::NoMarks;
        QTest::newRow("empty beside a mark") << ""
                                             << "2"
                                             << "" << false << F::None;
        QTest::newRow("zero written long") << "00"
                                           << "0"
                                           << "0" << true << F::NoMarks;
        QTest::newRow("beyond 16 bits") << "65536"
                                        << "0"
                                        << "1" << true << F::TooLarge;
        QTest::newRow("largest counts") << "65535"
                                        << "65535"
                                        << "65535" << false << F::None;
        // The field rules mark a count that is no number; the counts as a whole are not.
        QTest::newRow("letters") << "abc"
                                 << "0"
                                 << "0" << false << F::None;
        QTest::newRow("minus sign") << "-1"
                                    << "1"
                                    << "0" << false << F::None;
    }

    void counts() {
        QFETCH(QString, t5);
        QFETCH(QString, t4);
        QFETCH(QString, t3);
        QFETCH(bool, inError);
        QFETCH(TCountsFault, fault);
        TFormValues f;
        f.Count5 = Cp(t5);
        f.Count4 = Cp(t4);
        f.Count3 = Cp(t3);
        QCOMPARE(CountsInError(f), inError);
        QCOMPARE(CountsFault(f), fault);
    }

    // Lists L0 (plan 1) and L1 (plan 2); the user ("E001", the last applicant) names L0 with
    // priority 1 and L1 with priority 2.
    void verdicts_data() {
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<int>("myOrig");
        QTest::addColumn<int>("mySum");
        QTest::addColumn<int>("otherSum");
        QTest::addColumn<TRowVerdict>("row1");
        QTest::addColumn<TRowVerdict>("row2");
        using V = TRowVerdict;
        // The other applicant (an original) names L0 only.
        QTest::newRow("above the holder")
            << TMode::PrikazOr << 1 << 250 << 200 << V::Pass << V::Pass;
        QTest::newRow("below the holder")
            << TMode::PrikazOr << 1 << 150 << 200 << V::Fail << V::Pass;
        // A copy takes no part in the order of enrolment, yet it is painted by the same rule as
        // an original: against the full L0 by comparison, in the empty L1 as passing.
        QTest::newRow("a copy in a run of originals, above")
            << TMode::PrikazOr << 0 << 250 << 200 << V::Pass << V::Pass;
        QTest::newRow("a copy in a run of originals, below")
            << TMode::PrikazOr << 0 << 150 << 200 << V::Fail << V::Pass;
        QTest::newRow("a copy with copies")
            << TMode::PrikazKop << 0 << 150 << 200 << V::Fail << V::Pass;
        QTest::newRow("listing: a copy takes part")
            << TMode::Konk << 0 << 150 << 200 << V::Fail << V::Pass;
        QTest::newRow("listing: an equal key is not below")
            << TMode::Konk << 1 << 200 << 200 << V::Pass << V::Pass;
    }

    void verdicts() {
        QFETCH(TMode, mode);
        QFETCH(int, myOrig);
        QFETCH(int, mySum);
        QFETCH(int, otherSum);
        QFETCH(TRowVerdict, row1);
        QFETCH(TRowVerdict, row2);
        fx::Lists({1, 2});
        const int32_t other = fx::Abit(1);
        fx::App(other, 1, 0, otherSum, 50);
        const int32_t me = fx::Abit(myOrig);
        MA[size_t(me)].RegNom = kMyRegNom;
        fx::App(me, 1, 0, mySum, 50);
        fx::App(me, 2, 1, mySum, 50);
        ApplyMode(mode);

        TFormValues f;
        f.Rows[0].Spec = "L1 - second"; // the rows name the lists by code, in any order
        f.Rows[2].Spec = "L0 - first";
        f.Rows[4].Spec = "L9 - none";
        const std::array<TRowVerdict, 5> v = RowVerdicts(f);
        QCOMPARE(v[2], row1);
        QCOMPARE(v[0], row2);
        QCOMPARE(v[1], TRowVerdict::None);
        QCOMPARE(v[3], TRowVerdict::None);
        QCOMPARE(v[4], TRowVerdict::None);
    }

    // A list with a place left lets everyone in: ranking below its last entry is no fail while
    // a place is vacant. Full, the last entry within the plan decides; a plan of 0 admits nobody.
    // The user's application (sum 150) and another one (sum 200) name the one list.
    void vacancies_data() {
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<int>("plan");
        QTest::addColumn<int>("myOrig");
        QTest::addColumn<TRowVerdict>("verdict");
        using V = TRowVerdict;
        QTest::newRow("order, vacancy, below the last")
            << TMode::PrikazOr << 3 << 0 << V::Pass; // the copy is left out: one entry of 3
        QTest::newRow("order, full, below the last") << TMode::PrikazOr << 1 << 0 << V::Fail;
        QTest::newRow("order, vacancy, original") << TMode::PrikazOr << 3 << 1 << V::Pass;
        QTest::newRow("copies, vacancy: he is in the list")
            << TMode::PrikazKop << 3 << 0 << V::Pass;
        QTest::newRow("copies, full") << TMode::PrikazKop << 1 << 1 << V::Fail;
        QTest::newRow("listing, full: he is beyond") << TMode::Konk << 1 << 1 << V::Fail;
        QTest::newRow("listing, exactly full: he is the last") << TMode::Konk << 2 << 1 << V::Pass;
        QTest::newRow("order, plan 0") << TMode::PrikazOr << 0 << 1 << V::Fail;
        QTest::newRow("copies, plan 0") << TMode::PrikazKop << 0 << 1 << V::Fail;
        QTest::newRow("listing, plan 0") << TMode::Konk << 0 << 1 << V::Fail;
    }
    void vacancies() {
        QFETCH(TMode, mode);
        QFETCH(int, plan);
        QFETCH(int, myOrig);
        QFETCH(TRowVerdict, verdict);
        fx::Lists({plan});
        const int32_t other = fx::Abit(1);
        fx::App(other, 1, 0, 200, 50);
        const int32_t me = fx::Abit(myOrig);
        MA[size_t(me)].RegNom = kMyRegNom;
        const int32_t mine = fx::App(me, 1, 0, 150, 50);
        ApplyMode(mode);
        QCOMPARE(AppVerdict(mine), verdict);
        TFormValues f;
        f.Rows[0].Spec = "L0 - only";
        QCOMPARE(RowVerdicts(f)[0], verdict);
    }

    // The verdict of a row is the one the explanation gives: both come from one rule.
    void verdictIsTheExplanations_data() {
        QTest::addColumn<TMode>("mode");
        QTest::newRow("order") << TMode::PrikazOr;
        QTest::newRow("copies") << TMode::PrikazKop;
        QTest::newRow("listing") << TMode::Konk;
    }
    void verdictIsTheExplanations() {
        QFETCH(TMode, mode);
        // Lists with plans 0 to 3 and applicants of every kind naming several of them.
        fx::Lists({0, 1, 2, 3});
        for (int k = 0; k < 6; ++k) {
            const int32_t a = fx::Abit(k % 2, 350 + k * 10);
            for (int p = 1; p <= 3; ++p)
                fx::App(a, p, (k + p) % 4, 120 + 17 * ((k * 5 + p * 3) % 7), 40 + k);
        }
        const int32_t me = fx::Abit(0);
        MA[size_t(me)].RegNom = kMyRegNom;
        for (int s = 0; s < 4; ++s)
            fx::App(me, s + 1, s, 150, 50);
        ApplyMode(mode);
        for (int32_t i = 0; i < int32_t(MB.size()); ++i)
            QCOMPARE(AppVerdict(i) == TRowVerdict::Pass, RowPasses(i, MC[size_t(MB[i].Spec)]));
    }

    // Only the trailing applications of "E001" count; an "E001" earlier in MB does not.
    void onlyTheTrailingApplicationsAreMine() {
        fx::Lists({1});
        const int32_t early = fx::Abit(1);
        MA[size_t(early)].RegNom = kMyRegNom;
        fx::App(early, 1, 0, 250, 50);
        const int32_t other = fx::Abit(1);
        fx::App(other, 1, 0, 100, 50);
        ApplyMode(TMode::PrikazKop);
        TFormValues f;
        f.Rows[0].Spec = "L0 - only";
        QCOMPARE(RowVerdicts(f)[0], TRowVerdict::None);
        QCOMPARE(AppVerdict(-1), TRowVerdict::None);
        QCOMPARE(AppVerdict(int32_t(MB.size())), TRowVerdict::None);
    }

    // A dataset opened from an export may hold an "E001" of an earlier session as its last
    // applicant, right before the user's own: only the last applicant's applications are his.
    void anEarlierE001RightBeforeMineIsNotMine() {
        fx::Lists({1});
        const int32_t other = fx::Abit(1);
        fx::App(other, 1, 0, 200, 50);
        const int32_t earlier = fx::Abit(1);
        MA[size_t(earlier)].RegNom = kMyRegNom;
        fx::App(earlier, 1, 0, 250, 50); // holds the place
        const int32_t me = fx::Abit(1);
        MA[size_t(me)].RegNom = kMyRegNom;
        const int32_t mine = fx::App(me, 1, 0, 100, 50);
        ApplyMode(TMode::PrikazOr);
        QCOMPARE(AppVerdict(mine), TRowVerdict::Fail);
        TFormValues f;
        f.Rows[0].Spec = "L0 - only";
        QCOMPARE(RowVerdicts(f)[0], TRowVerdict::Fail);
    }
};

QTEST_APPLESS_MAIN(TestForm)
#include "tst_form.moc"
