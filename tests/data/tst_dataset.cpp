// The embedded dataset as the program loads it at start-up: sizes, the data model's
// invariants, and what makes it look like a real day of the admission campaign.
#include "support/dataset_checks.h"

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/dataset.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "entry/textnorm.h"
#include "support/core_state.h"
#include "support/text.h"
#include "text/cp1251.h"

#include <QtTest>

#include <algorithm>
#include <set>

namespace {

bool Capital(unsigned char c) {
    return (c >= 0xC0 && c <= 0xDF) || c == 0xA8;
}
bool Small(unsigned char c) {
    return c >= 0xE0 || c == 0xB8;
}

double Share(int part, int whole) {
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

} // namespace

class TestDataset final : public QObject {
    Q_OBJECT

    TFigures f;

private slots:
    void initTestCase() {
        ConfTree = &Catalogue();
        CreateLists();
        LoadData();
        f = Figures();
    }

    void sizes() {
        QCOMPARE(MemoA().size(), size_t(1948));
        QCOMPARE(MemoB().size(), size_t(7285));
        QCOMPARE(MA.size(), size_t(1948));
        QCOMPARE(MB.size(), size_t(7285));
        QCOMPARE(MemoBCount(), size_t(7285)); // no line was dropped
    }

    void invariants() { QCOMPARE(QString::fromStdString(InvariantBreach()), QString()); }

    void applicationsPerApplicant() {
        QCOMPARE(QString::fromStdString(GroupBreach()), QString());
        qInfo("applicants naming 1..5 specialties: %d, %d, %d, %d, %d", f.ByCount[1], f.ByCount[2],
              f.ByCount[3], f.ByCount[4], f.ByCount[5]);
        QCOMPARE(f.ByCount[0], 0);
        // many name all five, some only one
        QVERIFY(Share(f.ByCount[5], f.Applicants) >= 35);
        QVERIFY(Share(f.ByCount[5], f.Applicants) > Share(f.ByCount[4], f.Applicants));
        QVERIFY(Share(f.ByCount[1], f.Applicants) >= 5);
        QVERIFY(Share(f.ByCount[1], f.Applicants) <= 25);
        for (int k = 2; k <= 4; ++k)
            QVERIFY(f.ByCount[k] > 0);
    }

    void examResults() { QCOMPARE(QString::fromStdString(ExamBreach()), QString()); }

    // The exam check is no formality: one score off in one application is found.
    void examCheckFindsOneWrongScore_data() {
        QTest::addColumn<int>("sumDelta");
        QTest::addColumn<int>("profDelta");
        QTest::newRow("total one more") << 1 << 0;
        QTest::newRow("a mathematics score unlike the other applications") << -1 << -1;
        QTest::newRow("total beyond 100 per exam") << 300 << 0;
    }
    void examCheckFindsOneWrongScore() {
        QFETCH(int, sumDelta);
        QFETCH(int, profDelta);
        const std::vector<TMB> saved = MB;
        // the second application of the first applicant naming five specialties
        size_t i = 0;
        while (i + 4 < MB.size() && MB[i + 4].Abit != MB[i].Abit)
            ++i;
        MB[i + 1].SumBal += sumDelta;
        MB[i + 1].ProfBal += profDelta;
        const std::string breach = ExamBreach();
        MB = saved;
        QVERIFY(!breach.empty());
    }

    // The profile exam of every set but three is mathematics: one score per applicant.
    void mathematicsScoreIsOnePerApplicant() {
        const auto exams = ExamListsOfLists();
        std::vector<int> math(MA.size(), -1);
        for (const TMB& b : MB)
            if (exams[b.Spec].Fields.front() == 0) {
                if (math[b.Abit] < 0)
                    math[b.Abit] = b.ProfBal;
                QCOMPARE(int(b.ProfBal), math[b.Abit]);
            }
    }

    void demandDiffersBySpecialty() {
        std::vector<size_t> order(MC.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return f.Ratio(a) > f.Ratio(b); });
        for (size_t j = 0; j < order.size(); ++j)
            if (j < 5 || j + 5 >= order.size())
                qInfo("%s: %d applications for %d places, %.2f per place, %d first choices",
                      qPrintable(Utf(MC[order[j]].Code)), f.Applications[order[j]],
                      MC[order[j]].Plan, f.Ratio(order[j]), f.FirstChoices[order[j]]);

        // software, economics and power stations: several times oversubscribed, with more
        // first choices than places, so their lists fill in every placement run
        for (const char* code : {"230105", "080502", "140101", "140204"}) {
            const int k = ListOf(W(code));
            QVERIFY2(k >= 0, code);
            QVERIFY2(f.Ratio(k) >= 5, code);
            QVERIFY2(f.FirstChoices[k] > MC[k].Plan, code);
        }
        const double top = f.Ratio(order.front());
        QVERIFY(top >= 15);
        int under = 0;
        for (size_t k = 0; k < MC.size(); ++k)
            under += f.Applications[k] < MC[k].Plan;
        QVERIFY(under >= 2);
        QVERIFY(under <= 8);
    }

    // With originals only, some lists cannot fill: fewer holders of originals name them than
    // they have places.
    void originalsLeavePlacesVacant() {
        qInfo("places no run with originals only can fill: %d", f.UnfillableWithOriginals);
        QVERIFY(f.UnfillableWithOriginals >= 10);
    }

    void originalsAndBenefits() {
        const double orig = Share(f.Originals, f.Applicants);
        qInfo("originals %d (%.1f%%); benefits: Преимущество %d, Вне конкурса %d, Без экзаменов %d",
              f.Originals, orig, f.ByBenefit[1], f.ByBenefit[2], f.ByBenefit[3]);
        QVERIFY(orig >= 35 && orig <= 45);
        QCOMPARE(f.ByBenefit[0] + f.ByBenefit[1] + f.ByBenefit[2] + f.ByBenefit[3], f.Applicants);
        const double out = Share(f.ByBenefit[2], f.Applicants);
        QVERIFY(out >= 1.5 && out <= 6);
        for (int kind : {1, 3}) {
            const double s = Share(f.ByBenefit[kind], f.Applicants);
            QVERIFY(s >= 0.3 && s <= 2.5);
        }
    }

    void certificateAverages() {
        std::vector<int> att;
        for (const TMA& a : MA)
            att.push_back(a.AttBal);
        std::sort(att.begin(), att.end());
        QVERIFY(att.front() >= 300);
        QVERIFY(att.back() <= 500);
        const int median = att[att.size() / 2];
        QVERIFY(median >= 370 && median <= 430);
        const auto near4 =
            std::count_if(att.begin(), att.end(), [](int v) { return v >= 350 && v <= 450; });
        QVERIFY(Share(static_cast<int>(near4), f.Applicants) >= 60);
    }

    void registrationNumbers() {
        std::set<std::string> seen;
        for (const TMA& a : MA) {
            QCOMPARE(a.RegNom.size(), size_t(4));
            QVERIFY(a.RegNom != "E001");
            QVERIFY2(seen.insert(a.RegNom).second, a.RegNom.c_str());
        }
    }

    // "Surname N.P.": a capitalised Cyrillic surname as the name fields' normalisation
    // leaves it, then the two initials; no two applicants with the same surname and initials.
    void surnames() {
        std::set<std::string> fio;
        int typical = 0;
        for (const TMA& a : MA) {
            const std::string& s = a.FIO;
            QVERIFY2(fio.insert(s).second, qPrintable(Utf(s)));
            QVERIFY(s.size() > 5);
            const size_t n = s.size() - 5; // length of the surname
            QVERIFY2(s[n] == ' ' && s[n + 2] == '.' && s[n + 4] == '.', qPrintable(Utf(s)));
            QVERIFY2(Capital(s[n + 1]) && Capital(s[n + 3]), qPrintable(Utf(s)));
            QVERIFY2(n >= 3 && Capital(s[0]), qPrintable(Utf(s)));
            for (size_t i = 1; i < n; ++i)
                QVERIFY2(Small(s[i]), qPrintable(Utf(s)));
            const std::string sur = s.substr(0, n);
            QCOMPARE(Utf(NormFIO(sur)), Utf(sur));
            for (const char* end : {"ов", "ев", "ин", "ын", "ова", "ева", "ина", "ына", "ский",
                                    "ская", "цкий", "цкая", "ко", "ук", "их", "ых"}) {
                const std::string e = W(end);
                if (sur.size() > e.size() && sur.compare(sur.size() - e.size(), e.size(), e) == 0) {
                    ++typical;
                    break;
                }
            }
        }
        QVERIFY(Share(typical, f.Applicants) >= 95);
    }
};

QTEST_APPLESS_MAIN(TestDataset)
#include "tst_dataset.moc"
