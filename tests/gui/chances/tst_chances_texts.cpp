// The words of the user's chances: each step of the ranking order said the right way round,
// the lines of a hint in every case (vacancy, plan 0, a copy in the order, the last place
// being the user, a total that cannot pass), Russian number agreement, the grid's cells, and
// the rows of the user matched to the form's rows on a small hand-made dataset.
#include <QtTest>

#include "data/model.h"
#include "gui/chances/chancetexts.h"
#include "konk/mode.h"
#include "support/small_dataset.h"
#include "text/cp1251.h"

// A type used in addColumn and QFETCH needs a metatype; the macro must stand at global scope,
// before the first such use.
Q_DECLARE_METATYPE(TMode)
Q_DECLARE_METATYPE(TExplainRow)

namespace {

// The texts under test come back in Windows-1251, so they pass through UTF-8 on their way to
// QString.
QString Utf(const std::string& cp1251) {
    return QString::fromStdString(cp::ToUtf8(cp1251));
}

// A full list of plan 30 whose last place (application 7) holds 215 / 72; the row's
// application is 3 with total 210, standing 34th, outside the list.
TExplainRow Full(bool pass, TDecidedBy decided) {
    // Position is left unset, which makes the texts fall back on Standing; a test that wants the
    // row inside the list sets it. Margin is 210 - 215 = -5, and the needed 216 is one point above
    // the last place.
    TExplainRow r;
    r.App = 3;
    r.Abit = 1;
    r.List = 0;
    r.Code = "140101";
    r.Prior = 1;
    r.SumBal = 210;
    r.TakesPart = true;
    r.Standing = 34;
    r.Plan = 30;
    r.Count = 30;
    r.Pass = pass;
    r.HasEdge = true;
    r.EdgeApp = 7;
    r.EdgeRegNom = "A007";
    r.EdgeSumBal = 215;
    r.EdgeProfBal = 72;
    r.Margin = -5;
    r.Decided = decided;
    // -1 has two readings, told apart by Pass: a passing row needs nothing more, while for a
    // failing row no total would be enough.
    r.NeededSumBal = pass ? -1 : 216;
    r.MaxSumBal = 300;
    return r;
}

// Works on its own copy, so calls can be nested around Full without changing a shared row.
TExplainRow WithEdgeLgota(TExplainRow r, uint16_t lgota) {
    r.EdgeLgota = lgota;
    return r;
}

TExplainRow Lacking(int points) {
    TExplainRow r = Full(false, TDecidedBy::SumBal);
    // Only the needed total moves, for example 210 + 21 = 231. The last place stays at 215, which
    // does not matter here because just the wording of the shortage is checked.
    r.NeededSumBal = r.SumBal + points;
    return r;
}

// Matches the numbers set in Full; a change to them there has to be repeated here.
const char* const kEdgeLine = "Последний в плане: сумма 215, профильный 72; у вас 210 (-5).";

} // namespace

// Most rows are filled in by hand and go straight to ChanceHint or ChanceCells, so wording is
// tested apart from ranking. Only the last two slots build applicants in the global model, and
// each starts with fx::Lists.
class TestChancesTexts : public QObject {
    Q_OBJECT
private slots:
    void hint_data() {
        QTest::addColumn<TExplainRow>("row");
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<int>("myLgota");
        QTest::addColumn<QString>("hint");
        const QString edge = QString::fromUtf8(kEdgeLine);
        // The first two lines shared by the failing rows, with the shortage 216 - 210 = 6. The
        // closing line break lets each row add just the line naming what decided.
        const QString failing = "Не проходит: было бы место 34 при плане 30; не хватает 6 "
                                "баллов: нужно 216.\n" +
                                edge + "\n";

        QTest::newRow("benefit of the last place")
            << WithEdgeLgota(Full(false, TDecidedBy::Benefit), 2) << TMode::PrikazKop << 0
            << failing + "Решила льгота „Вне конкурса“ у последнего прошедшего.";
        // Both have a benefit, 3 against 2. The hint must name the one that won, not the user's
        // own.
        QTest::newRow("benefit 3 of the last place over his 2")
            << WithEdgeLgota(Full(false, TDecidedBy::Benefit), 3) << TMode::PrikazKop << 2
            << failing + "Решила льгота „Без экзаменов“ у последнего прошедшего.";
        // Passing turns the sentence round: it names the user's benefit as the deciding one, and
        // the first line speaks of no shortage.
        QTest::newRow("his own benefit")
            << WithEdgeLgota(Full(true, TDecidedBy::Benefit), 1) << TMode::PrikazKop << 3
            << "Проходит: было бы место 34 при плане 30.\n" + edge +
                   "\nРешила ваша льгота „Без экзаменов“.";
        // The user holds benefit 1, but the total decided, so no benefit is mentioned.
        QTest::newRow("total") << Full(false, TDecidedBy::SumBal) << TMode::Konk << 1
                               << failing + "Решила сумма баллов.";
        QTest::newRow("preference of the last place")
            << WithEdgeLgota(Full(false, TDecidedBy::Preference), 1) << TMode::PrikazKop << 0
            << failing + "При равной сумме решила льгота „Преимущество“ у последнего прошедшего.";
        QTest::newRow("his own preference")
            << Full(true, TDecidedBy::Preference) << TMode::PrikazKop << 1
            << "Проходит: было бы место 34 при плане 30.\n" + edge +
                   "\nПри равной сумме решила ваша льгота „Преимущество“.";
        QTest::newRow("profile exam") << Full(false, TDecidedBy::ProfBal) << TMode::PrikazKop << 0
                                      << failing + "При равной сумме решил профильный экзамен.";
        // The user is 355 - 215 = 140 points ahead and still fails. A bare "+140" would seem to
        // contradict the verdict, so the line adds that benefits decide. The "300" in the first
        // line comes from MaxSumBal.
        TExplainRow benefits = WithEdgeLgota(Full(false, TDecidedBy::Benefit), 2);
        benefits.SumBal = 355;
        benefits.Margin = 140;
        benefits.NeededSumBal = -1;
        QTest::newRow("benefits fill the plan")
            << benefits << TMode::PrikazKop << 0
            << QString::fromUtf8("Не проходит: было бы место 34 при плане 30; не пройти даже с "
                                 "суммой 300.\nПоследний в плане: сумма 215, профильный 72; у "
                                 "вас 355 (+140, но решают льготы).\nРешила льгота „Вне "
                                 "конкурса“ у последнего прошедшего.");
        TExplainRow again = Full(false, TDecidedBy::SumBal);
        again.NeededSumBal = 216;
        // Passing need not be monotonic in the total. With 216 needed and failure again up to 250,
        // the hint has to name the gap from 217 to 250 instead of suggesting that any total from
        // 216 on will do.
        again.FailsAgainTo = 250;
        QTest::newRow("passes at one total, then fails again")
            << again << TMode::Konk << 0
            << QString::fromUtf8("Не проходит: было бы место 34 при плане 30; не хватает 6 "
                                 "баллов: проходит с 216, но с 217 до 250 снова нет.\n") +
                   edge + QString::fromUtf8("\nРешила сумма баллов.");
        QTest::newRow("certificate")
            << Full(false, TDecidedBy::AttBal) << TMode::PrikazKop << 0
            << failing + "При равной сумме и профильном экзамене решил средний балл аттестата.";
        QTest::newRow("priority") << Full(false, TDecidedBy::Prior) << TMode::PrikazKop << 0
                                  << failing + "При равных баллах решил приоритет заявления.";
        // Equality on every key is no defeat: the row passes, and the last line says so instead of
        // naming a deciding key.
        QTest::newRow("equal keys")
            << Full(true, TDecidedBy::Equal) << TMode::PrikazKop << 0
            << "Проходит: было бы место 34 при плане 30.\n" + edge +
                   "\nПолное равенство с последним прошедшим: вы проходите наравне с ним.";

        TExplainRow self = Full(true, TDecidedBy::Equal);
        // The same application on both sides marks the user himself as the last place. The
        // comparison line then becomes "Вы — последний в плане", and no deciding line follows,
        // since there is nobody to compare with.
        self.EdgeApp = self.App;
        self.Position = 30;
        self.EdgeSumBal = 210;
        self.Margin = 0;
        QTest::newRow("he is the last place") << self << TMode::PrikazOr << 0
                                              << "Проходит: место 30 при плане 30.\nВы — последний "
                                                 "в плане: сумма 210, профильный 72.";

        // HasEdge stays unset because 3 of 5 places are taken: with places free there is no last
        // place to beat, so the hint ends after the first line.
        TExplainRow vacancy;
        vacancy.List = 2;
        vacancy.Code = "L2";
        vacancy.TakesPart = true;
        vacancy.Position = 2;
        vacancy.Standing = 2;
        vacancy.Plan = 5;
        vacancy.Count = 3;
        vacancy.Pass = true;
        QTest::newRow("vacancy, in the list")
            << vacancy << TMode::PrikazKop << 0
            << "Проходит: место 2, в списке 3 при плане 5, места есть.";
        // The row added above already holds its own copy, so the variable can be altered for the
        // next case. With Position 0 the hint names no place.
        vacancy.Position = 0;
        QTest::newRow("vacancy, outside the list")
            << vacancy << TMode::PrikazKop << 0 << "Проходит: в списке 3 при плане 5, места есть.";
        // Without the original he is left out of the order, so the verdict becomes conditional:
        // what would happen if he brought it.
        vacancy.TakesPart = false;
        QTest::newRow("vacancy, a copy in the order")
            << vacancy << TMode::PrikazOr << 0
            << "Без оригинала в приказ не входит; с оригиналом проходит: в списке 3 при плане 5, "
               "места есть.";

        // Only the list is filled in, so with no places planned the hint stops at that and
        // compares nobody. The untouched row in the next case differs by having no list at all.
        TExplainRow planZero;
        planZero.List = 1;
        planZero.Code = "L1";
        QTest::newRow("plan 0") << planZero << TMode::Konk << 0
                                << "Не проходит: мест по плану нет.";
        QTest::newRow("no list") << TExplainRow{} << TMode::Konk << 0
                                 << "Специальность без конкурсного списка.";

        // The first line is taken up by the missing original, so the shortage moves to the last
        // line, after what decided.
        TExplainRow copy = Full(false, TDecidedBy::SumBal);
        copy.TakesPart = false;
        QTest::newRow("a failing copy in the order")
            << copy << TMode::PrikazOr << 0
            << "Без оригинала в приказ не входит; с оригиналом не проходит: было бы место 34 при "
               "плане 30.\n" +
                   edge + "\nРешила сумма баллов; не хватает 6 баллов: нужно 216.";

        TExplainRow unreachable = WithEdgeLgota(Full(false, TDecidedBy::Benefit), 3);
        // Together with Pass being false this means that no total helps, so the hint quotes the
        // maximum of 300 instead of a shortage.
        unreachable.NeededSumBal = -1;
        QTest::newRow("no total passes")
            << unreachable << TMode::PrikazKop << 0
            << "Не проходит: было бы место 34 при плане 30; не пройти даже с суммой 300.\n" + edge +
                   "\nРешила льгота „Без экзаменов“ у последнего прошедшего.";
    }
    void hint() {
        QFETCH(TExplainRow, row);
        QFETCH(TMode, mode);
        QFETCH(int, myLgota);
        QFETCH(QString, hint);
        // The user's benefit is passed beside the row; the column holds it as int, hence the cast.
        QCOMPARE(Utf(ChanceHint(row, mode, uint16_t(myLgota))), hint);
    }

    // "не хватает" takes the genitive: singular after 1, 21, 101 (not 11), plural otherwise.
    void pointsAgree_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << "не хватает 1 балла:";
        QTest::newRow("2") << 2 << "не хватает 2 баллов:";
        QTest::newRow("5") << 5 << "не хватает 5 баллов:";
        // The last digit alone is not enough: 11, and 111 below, end in 1 but take the plural,
        // while 21 and 101 take the singular.
        QTest::newRow("11") << 11 << "не хватает 11 баллов:";
        QTest::newRow("21") << 21 << "не хватает 21 балла:";
        QTest::newRow("111") << 111 << "не хватает 111 баллов:";
        QTest::newRow("101") << 101 << "не хватает 101 балла:";
    }
    void pointsAgree() {
        QFETCH(int, points);
        QFETCH(QString, words);
        const QString hint = Utf(ChanceHint(Lacking(points), TMode::PrikazKop, 0));
        // Looks only for the phrase, because the needed total after the colon changes with each
        // row. The whole hint is printed on failure.
        QVERIFY2(hint.contains(words), qPrintable(hint));
    }

    void cells_data() {
        QTest::addColumn<TExplainRow>("row");
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<QStringList>("cells");
        // The cells are verdict, place, total of the last place, margin and missing points.
        // Brackets round 34 show a would-be place outside the list; the last cell is 216 - 210 =
        // 6.
        QTest::newRow("failing, outside the list")
            << Full(false, TDecidedBy::SumBal) << TMode::PrikazKop
            << QStringList{"не проходит", "(34)", "215", "-5", "6"};
        TExplainRow passing = Full(true, TDecidedBy::SumBal);
        // A set Position replaces the bracketed Standing, so the cell shows a plain 12.
        passing.Position = 12;
        passing.SumBal = 220;
        passing.Margin = 5;
        QTest::newRow("passing, in the list")
            << passing << TMode::Konk << QStringList{"проходит", "12", "215", "+5", ""};
        // The total is still 220 here, yet "0" is expected: the cell prints Margin and does not
        // work it out again from the totals. Zero carries no sign.
        TExplainRow tie = passing;
        tie.Margin = 0;
        QTest::newRow("equal total")
            << tie << TMode::Konk << QStringList{"проходит", "12", "215", "0", ""};
        TExplainRow copy = Full(true, TDecidedBy::SumBal);
        copy.TakesPart = false;
        QTest::newRow("passing copy in the order")
            << copy << TMode::PrikazOr << QStringList{"нужен оригинал", "(34)", "215", "-5", ""};
        // The missing original matters only where originals alone are placed; the same row under
        // PrikazKop simply passes.
        QTest::newRow("the same copy placed with copies")
            << copy << TMode::PrikazKop << QStringList{"проходит", "(34)", "215", "-5", ""};
        // The margin stays a number here because -5 agrees with failing. Words take its place only
        // when the total is equal or higher, as in the two benefit rows at the end.
        TExplainRow unreachable = Full(false, TDecidedBy::Benefit);
        unreachable.NeededSumBal = -1;
        QTest::newRow("no total passes")
            << unreachable << TMode::PrikazKop
            << QStringList{"не проходит", "(34)", "215", "-5", "не пройти"};
        // With free places the third cell says so, and margin and shortage stay blank, as there is
        // no last place to measure against.
        TExplainRow vacancy;
        vacancy.List = 0;
        vacancy.Plan = 5;
        vacancy.Count = 2;
        vacancy.Position = 2;
        vacancy.Pass = true;
        vacancy.TakesPart = true;
        QTest::newRow("vacancy") << vacancy << TMode::PrikazKop
                                 << QStringList{"проходит", "2", "есть места", "", ""};
        QTest::newRow("no list") << TExplainRow{} << TMode::Konk << QStringList{"", "", "", "", ""};
        // A higher total than the last place's, beaten by the benefit classes.
        TExplainRow benefits = Full(false, TDecidedBy::Benefit);
        benefits.SumBal = 355;
        benefits.Margin = 140;
        benefits.NeededSumBal = -1;
        QTest::newRow("benefits fill the plan")
            << benefits << TMode::PrikazKop
            << QStringList{"не проходит", "(34)", "215", "решают льготы", "не пройти"};
        // An equal total needs the same words: "0" beside a failed verdict would not explain the
        // failure.
        TExplainRow equal = benefits;
        equal.SumBal = 215;
        equal.Margin = 0;
        QTest::newRow("benefits over an equal total")
            << equal << TMode::PrikazKop
            << QStringList{"не проходит", "(34)", "215", "решают льготы", "не пройти"};
    }
    void cells() {
        QFETCH(TExplainRow, row);
        QFETCH(TMode, mode);
        QFETCH(QStringList, cells);
        const TChanceCells c = ChanceCells(row, mode);
        // The extra brackets keep the commas of the braced list from being read as separate macro
        // arguments.
        QCOMPARE((QStringList{Utf(c.Verdict), Utf(c.Position), Utf(c.Edge), Utf(c.Margin),
                              Utf(c.Lacking)}),
                 cells);
    }

    // A round trip: these two flags alone must identify the mode. If two modes in kChanceModes
    // shared both, one of them would come back as the other.
    void modeOfTheRunFlags() {
        for (TMode mode : kChanceModes) {
            const TModeFlags f = ModeFlags(mode);
            QCOMPARE(ModeOfFlags(f.OnlyOrig, f.AllApps), mode);
        }
    }

    // The user is the last applicant when he carries E001, nobody before.
    void myApplicant() {
        fx::Lists({1});
        fx::Abit();
        QCOMPARE(MyAbit(), -1);
        const int32_t me = fx::Abit();
        // fx::Abit returns an index into MA, so the number can be written straight into the
        // record.
        MA[size_t(me)].RegNom = std::string(kMyRegNom);
        QCOMPARE(MyAbit(), me);
        // Someone added after him ends the match, although his number is still in the table: only
        // the last record is looked at.
        fx::Abit();
        QCOMPARE(MyAbit(), -1);
        // With no applicants there is no last record, and the answer has to be -1 again.
        MA.clear();
        QCOMPARE(MyAbit(), -1);
    }

    // Each form row gets the explanation of the user's application to its list, found by
    // code whatever the order of his applications; rows without one get none. Run in place.
    void rowsMatchedByCode() {
        // Makes lists L0, L1 and L2 with plans 1, 3 and 1. The other applicant's 250 fills L0,
        // while L1 ends up with two applications for three places.
        fx::Lists({1, 3, 1});
        const int32_t other = fx::Abit();
        fx::App(other, 1, 0, 250);
        fx::App(other, 2, 1, 250);
        const int32_t me = fx::Abit();
        MA[size_t(me)].RegNom = std::string(kMyRegNom);
        fx::App(me, 1, 1, 200); // list L1: second of plan 3
        fx::App(me, 2, 0, 200); // list L0: below the other one
        // Ranking comes after the last application is added, and in the same mode as the hints
        // asked for below.
        ApplyMode(TMode::Konk);
        // The form names L0 before L1, the reverse of his priorities, so matching by index would
        // swap the hints. Blank rows and the unknown code L9 must give empty strings.
        const std::array<std::string, 5> specs = {"", "L0 - Zero", "L9 - None", "L1 - One", ""};
        const std::array<std::string, 5> hints = MyRowHints(specs, TMode::Konk);
        QVERIFY(hints[0].empty() && hints[2].empty() && hints[4].empty());
        QCOMPARE(Utf(hints[3]), QString("Проходит: место 2, в списке 2 при плане 3, места есть."));
        // The list L0 is full: he fails against the other applicant; no exam maximum is
        // known outside the catalogue's lists, so no total can help.
        QVERIFY2(Utf(hints[1]).startsWith("Не проходит: место 2 при плане 1; не пройти"),
                 qPrintable(Utf(hints[1])));
        // The last place in L0 is the other applicant, so his 250 must appear in the comparison.
        QVERIFY2(Utf(hints[1]).contains("сумма 250"), qPrintable(Utf(hints[1])));
    }
};

// No application object is created, so these tests must keep to texts and data and build no
// widgets.
QTEST_APPLESS_MAIN(TestChancesTexts)
#include "tst_chances_texts.moc"
