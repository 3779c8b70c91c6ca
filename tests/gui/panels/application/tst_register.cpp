// Registration of the user's application as the user does it: fill the form, click
// "Регистрация заявления" (or press Enter on it), then read MA/MB, the messages, the status
// bar, the reserve list and the statistics.
#include "conf/catalogue.h"
#include "data/loader.h"
#include "data/model.h"
#include "form_fixture.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/stringgrid.h"

#include <QPushButton>
#include <QToolButton>

#include <tuple>

namespace {

// The exams named beside kTes, kPmi and kSoc are in the order the sums use them: the first one is
// also the ProfBal expected below.
const char* const kTes = "140101 - Тепловые электрические станции";      // мат+физ+рус
const char* const kPmi = "010501 - Прикладная математика и информатика"; // мат+инф+рус
const char* const kSoc = "040201 - Социология";                          // общ+мат+рус
const char* const kDoc = "032001 - Документоведение и документационное обеспечение управления";
const char* const kCel = "140404 Цел. - Атомные электрические станции и установки";

const char* const kFirst =
    "Ваше заявление принято к участию в конкурсе. Ваш регистрационный номер - E001";
const char* const kAgain = "Изменения в заявлении приняты!";
const char* const kRefused = "Проверьте корректность данных в выделенных полях!";

// Gives the index into MC that TMB::Spec and TMA::Place hold, or -1 when no list has this code.
int ListOf(const std::string& code) {
    for (size_t i = 0; i < MC.size(); ++i)
        if (MC[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

// Everything a registration may change, to compare before and after.
struct TStored {
    std::vector<std::tuple<std::string, std::string, int, int, int, int>> A;
    std::vector<std::tuple<int, int, int, int, int>> B;
    std::vector<std::tuple<uint32_t, std::vector<int32_t>>> C;
    bool operator==(const TStored&) const = default;
};

// Call it once before the step under test and once after. A field of TMA, TMB or TMC that is not
// copied here can change without refusedChangesNothing noticing.
TStored Stored() {
    TStored s;
    for (const TMA& a : MA)
        s.A.emplace_back(a.RegNom, a.FIO, a.Orig, a.AttBal, a.Lgota, a.Place);
    for (const TMB& b : MB)
        s.B.emplace_back(b.Abit, b.Prior, b.Spec, b.SumBal, b.ProfBal);
    for (const TMC& c : MC)
        s.C.emplace_back(c.Count, c.Items);
    return s;
}

} // namespace

// Qt Test calls init before and cleanup after each test slot, and once for every data row, so each
// case starts with a new form already filled with valid names, marks and scores but no specialty.
// The tests then change some controls, call Register and compare MA, MB, MC and the grids with
// what the dataset held. The user's record is expected at the end of MA, and his applications from
// MemoBCount() on in MB, in order of priority.
class TestRegister : public QObject {
    Q_OBJECT
    TFormFixture Fx;
    // Size of MA before the user registers. The first registration makes it DatasetA + 1 and a
    // repeated one must leave it there. A test that builds its own form has to read it again.
    size_t DatasetA = 0;

    // Valid only between Make or MakeShown and Drop, since it dereferences the fixture's current
    // form.
    TFormMain& F() { return *Fx.Form; }

    // Puts scores in the order of Fx.Exams(). The tests below rely on mathematics 80, physics 70,
    // informatics 60, social studies 55 and Russian 75; changing one of them changes the expected
    // sums.
    void FillValid() {
        FillNamesAndCounts(F());
        const char* scores[] = {"80", "70", "60", "50", "55", "65", "75", "45"};
        for (int i = 0; i < 8; ++i)
            Fx.Exams()[i]->setText(scores[i]);
    }
    void Register() { Ctl<QPushButton>(F(), "bAdd")->click(); }
    QString Status() { return Q(Ctl<TStatusBar>(F(), "Status")->PanelText(1)); }
    // The reserve-list row of the user, 0 when he is not in it.
    int ReserveRow() {
        // Starts at 1 so that row 0 is never a match, which leaves 0 free to mean "not found".
        for (int r = 1; r < Ctl<TStringGrid>(F(), "sgOB")->RowCount(); ++r)
            if (Ctl<TStringGrid>(F(), "sgOB")->Cell(1, r) == "E001")
                return r;
        return 0;
    }

private slots:
    void init() {
        Fx.Make();
        DatasetA = MA.size();
        FillValid();
    }
    // Runs after a failed test as well, so the next init does not meet a form left over from it.
    void cleanup() { Fx.Drop(); }

    void firstRegistration() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs(kPmi)));
        // Read before registering, because the number of applicants in the dataset is not fixed
        // here; the check at the end expects this text plus one.
        const QString applicants = Q(Ctl<TStringGrid>(F(), "sgStat")->Cell(1, 2));
        Register();
        // Comparing the whole list also proves that there was exactly one message.
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kFirst)});
        QCOMPARE(Status(), Qs(kFirst));
        QCOMPARE(int(F().MyState()), 2);

        QCOMPARE(MA.size(), DatasetA + 1);
        const TMA& me = MA.back();
        QCOMPARE(me.RegNom, std::string("E001"));
        QCOMPARE(Q(me.FIO), Qs("Иванов И.И."));
        QCOMPARE(int(me.Orig), 1);
        // The mean mark times 100: 4 fives, 1 four and 3 threes give 33 / 8 = 4.125, that is
        // 412.5, rounded to the even 412.
        QCOMPARE(int(me.AttBal), 412);
        QCOMPARE(int(me.Lgota), 0);
        QCOMPARE(me.Place, -1);

        QCOMPARE(MB.size(), MemoBCount() + 2);
        // The two newest entries are his, first choice before second.
        const TMB& a1 = MB[MB.size() - 2];
        const TMB& a2 = MB.back();
        QCOMPARE(a1.Abit, int(MA.size() - 1));
        QCOMPARE(a2.Abit, int(MA.size() - 1));
        QCOMPARE(int(a1.Prior), 1);
        QCOMPARE(int(a2.Prior), 2);
        QCOMPARE(a1.Spec, ListOf("140101"));
        QCOMPARE(a2.Spec, ListOf("010501"));
        // Mathematics, physics and Russian make 225 here; the second choice takes informatics
        // instead of physics and gets 215. Both have mathematics as the profile exam, hence 80
        // twice.
        QCOMPARE(int(a1.SumBal), 80 + 70 + 75);
        QCOMPARE(int(a1.ProfBal), 80);
        QCOMPARE(int(a2.SumBal), 80 + 60 + 75);
        QCOMPARE(int(a2.ProfBal), 80);

        // The lists are empty until the next run; the user waits in the reserve list.
        for (const TMC& c : MC)
            QCOMPARE(c.Count, 0u);
        const int row = ReserveRow();
        QVERIFY(row > 0);
        QCOMPARE(Q(Ctl<TStringGrid>(F(), "sgOB")->Cell(2, row)), Qs("Иванов И.И."));
        // The reserve list shows his choices as codes joined by a slash, in order of priority.
        QCOMPARE(Q(Ctl<TStringGrid>(F(), "sgOB")->Cell(3, row)), Qs("140101/010501"));
        QCOMPARE(Q(Ctl<TStringGrid>(F(), "sgStat")->Cell(1, 2)),
                 QString::number(applicants.toInt() + 1));
        QCOMPARE(Q(Ctl<TStringGrid>(F(), "sgStat")->Cell(1, 5)), QString::number(MB.size()));

        // The check removed the green of the exams; the rows are plain.
        for (QLineEdit* e : Fx.Exams())
            QVERIFY(IsWindow(e));
        for (int r = 1; r <= 5; ++r)
            QVERIFY(IsWindow(Fx.Fak(r)) && IsWindow(Fx.Spec(r)));
    }

    void secondRegistrationReplaces() {
        const QString five[] = {Qs(kTes), Qs(kPmi), Qs(kSoc), Qs(kDoc), Qs(kCel)};
        for (int r = 1; r <= 5; ++r)
            QVERIFY(Choose(Fx.Spec(r), five[r - 1]));
        // Taken before the first registration, so it holds the dataset alone and can be compared
        // with the front part of the later snapshot.
        const TStored dataset = Stored();
        Register();
        QCOMPARE(MB.size(), MemoBCount() + 5);
        Ctl<QToolButton>(F(), "sbDelSpec2")->click();
        // Deleting row 2 must not move the others up at once: row 4 is still kDoc here. If the
        // rows had shifted, this click would have removed kCel, and the codes expected below would
        // not match.
        Ctl<QToolButton>(F(), "sbDelSpec4")->click();
        Ctl<QLineEdit>(F(), "e101a")->setText(Qs("Петров"));
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), Qs("Копия")));
        Register();
        QCOMPARE(Fx.MessagesQ(), (QStringList{Qs(kFirst), Qs(kAgain)}));
        // The message box reports the change, but the status bar goes on showing the text with the
        // registration number.
        QCOMPARE(Status(), Qs(kFirst));
        QCOMPARE(MA.size(), DatasetA + 1);
        QCOMPARE(Q(MA.back().FIO), Qs("Петров И.И."));
        QCOMPARE(int(MA.back().Orig), 0);
        // Three and not 5 + 3: the old applications are removed before the new ones are stored.
        QCOMPARE(MB.size(), MemoBCount() + 3);
        const TStored now = Stored();
        // Only the first MemoBCount() entries are compared, since the user's own follow them. This
        // shows that replacing his applications left those of the dataset untouched.
        QVERIFY(std::equal(now.B.begin(), now.B.begin() + MemoBCount(), dataset.B.begin()));
        QVERIFY(std::equal(now.A.begin(), now.A.begin() + DatasetA, dataset.A.begin()));
        const std::string codes[] = {"140101", "040201", SpecCode(FromQ(Qs(kCel)))};
        for (int i = 0; i < 3; ++i) {
            const TMB& b = MB[MemoBCount() + i];
            QCOMPARE(int(b.Prior), i + 1);
            QCOMPARE(MC[b.Spec].Code, codes[i]);
        }
        // The compaction shows on screen: the three rows are 1 to 3.
        QCOMPARE(Selected(Fx.Spec(3)), Qs(kCel));
        QCOMPARE(Selected(Fx.Spec(4)), QString());
    }

    // Priority comes from the order of the filled rows, not from the row number: rows 2 and 5
    // become priorities 1 and 2, and move to rows 1 and 2 on screen.
    void laterRowsBecomePriorities() {
        QVERIFY(Choose(Fx.Spec(2), Qs(kPmi)));
        QVERIFY(Choose(Fx.Spec(5), Qs(kTes)));
        QVERIFY(Choose(Fx.Fak(3), Qs("ФЭУ"))); // a faculty without specialty is dropped
        Register();
        QCOMPARE(MB.size(), MemoBCount() + 2);
        QCOMPARE(int(MB[MemoBCount()].Prior), 1);
        QCOMPARE(MC[MB[MemoBCount()].Spec].Code, std::string("010501"));
        QCOMPARE(int(MB[MemoBCount() + 1].Prior), 2);
        QCOMPARE(MC[MB[MemoBCount() + 1].Spec].Code, std::string("140101"));
        QCOMPARE(Selected(Fx.Spec(1)), Qs(kPmi));
        QCOMPARE(Selected(Fx.Spec(2)), Qs(kTes));
        QCOMPARE(Selected(Fx.Fak(3)), QString());
    }

    // An application without any specialty is still accepted: it adds a record to MA and a reserve
    // row, but nothing to MB.
    void noSpecialty() {
        Register();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kFirst)});
        QCOMPARE(MA.size(), DatasetA + 1);
        QCOMPARE(MB.size(), MemoBCount());
        QVERIFY(ReserveRow() > 0);
    }

    void benefitAndDocument_data() {
        QTest::addColumn<QString>("benefit");
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("lgota");
        QTest::addColumn<int>("orig");
        QTest::newRow("none") << Qs("Нет") << Qs("Оригинал") << 0 << 1;
        QTest::newRow("orphan") << Qs("Сирота") << Qs("Копия") << 2 << 0;
        QTest::newRow("3 years") << Qs("Военнослужащий-контрактник более 3 лет") << Qs("Оригинал")
                                 << 2 << 1;
        QTest::newRow("olympiad") << Qs("Победитель Всероссийской олимпиады") << Qs("Копия") << 3
                                  << 0;
        QTest::newRow("advantage")
            << Qs("Победитель или призёр олимпиады ПАЛВИС") << Qs("Оригинал") << 1 << 1;
    }
    void benefitAndDocument() {
        QFETCH(QString, benefit);
        QFETCH(QString, document);
        QFETCH(int, lgota);
        QFETCH(int, orig);
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c185i"), benefit));
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), document));
        // Checked on the form before registering and in MA after it, so a failure tells whether
        // the choice was misread or wrongly stored.
        QCOMPARE(int(F().LgotaType()), lgota);
        Register();
        QCOMPARE(int(MA.back().Lgota), lgota);
        QCOMPARE(int(MA.back().Orig), orig);
    }

    void certificateAverage_data() {
        QTest::addColumn<QString>("t5");
        QTest::addColumn<QString>("t4");
        QTest::addColumn<QString>("t3");
        QTest::addColumn<int>("average");
        // 412.5 is an exact half, so this row tells the roundings apart: half up would give 413.
        QTest::newRow("half to even") << "4"
                                      << "1"
                                      << "3" << 412;
        // (10 * 5 + 5 * 4) / 15 = 4.666..., so 467.
        QTest::newRow("467") << "10"
                             << "5"
                             << "0" << 467;
        QTest::newRow("threes only") << "0"
                                     << "0"
                                     << "1" << 300;
        // An empty count is taken as 0: (3 * 4 + 1 * 3) / 4 = 3.75.
        QTest::newRow("empty fives") << ""
                                     << "3"
                                     << "1" << 375;
        QTest::newRow("leading zeros") << "007"
                                       << "00"
                                       << "0" << 500;
        // 65535 is the largest count accepted. The sum of marks is 12 * 65535 = 786420, which does
        // not fit in 16 bits, so the arithmetic must be wider than the counts.
        QTest::newRow("largest counts") << "65535"
                                        << "65535"
                                        << "65535" << 400;
    }
    void certificateAverage() {
        QFETCH(QString, t5);
        QFETCH(QString, t4);
        QFETCH(QString, t3);
        QFETCH(int, average);
        Ctl<QLineEdit>(F(), "e174n")->setText(t5);
        Ctl<QLineEdit>(F(), "e175n")->setText(t4);
        Ctl<QLineEdit>(F(), "e176n")->setText(t3);
        Register();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kFirst)});
        QCOMPARE(int(MA.back().AttBal), average);
    }

    void scoreSums() {
        QVERIFY(Choose(Fx.Spec(1), Qs(kSoc)));
        // The key is the faculty and the specialty text joined by "%". The faculty was not chosen
        // here: selecting the specialty filled it in.
        const std::string path = FromQ(Selected(Fx.Fak(1)) + "%" + Qs(kSoc));
        QCOMPARE(F().ProfBal(path), 55); // обществознание first
        QCOMPARE(F().SumBal(path), 55 + 80 + 75);
        // An empty or unknown path gives 0, and so does a field that is not an exam, such as the
        // surname.
        QCOMPARE(F().SumBal(""), 0);
        QCOMPARE(F().ProfBal(""), 0);
        QCOMPARE(F().SumBal(FromQ(Qs("ТЭФ%нет такой"))), 0);
        QCOMPARE(F().EkzBal("e155n"), std::string("65"));
        QCOMPARE(F().EkzBal("e101a"), std::string("0"));
    }

    // A refused registration leaves everything stored as it was, the first registration too.
    void refusedChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty surname") << "e101a" << QString();
        QTest::newRow("Latin name") << "e102i"
                                    << "Ivan";
        QTest::newRow("required exam missing") << "e143n" << QString();
        QTest::newRow("math 101") << "e140n"
                                  << "101";
        // 20 lies within 0 to 100 and is still refused, so there is a lower bound besides the
        // upper one that 101 tests.
        QTest::newRow("math 20") << "e140n"
                                 << "20";
        // This is 2^32 + 100. Cut to 32 bits it would become a valid 100, so the check must notice
        // the overflow.
        QTest::newRow("huge exam") << "e140n"
                                   << "4294967396";
        QTest::newRow("no marks") << "e174n"
                                  << "0";
        QTest::newRow("no marks, 00") << "e174n"
                                      << "00";
        // 70000 cut to 16 bits would be 4464 and pass as a plausible count.
        QTest::newRow("count beyond 16 bits") << "e175n"
                                              << "70000";
        QTest::newRow("count beyond int") << "e176n"
                                          << "123456789012";
        QTest::newRow("letter in count") << "e176n"
                                         << "3a";
    }
    void refusedChangesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        Register();
        // A run fills the lists, so the snapshot has entries in MC to lose; right after a
        // registration they would all be empty.
        Ctl<QPushButton>(F(), "bPrikazKop")->click();
        // Drops the messages of the registration and the run, leaving only the refusal to compare.
        Fx.Messages.clear();
        const TStored before = Stored();
        const QString status = Status();
        // "No marks" needs all three counts at zero, as one good count would make the form valid.
        // The tested text is set after this loop, which would otherwise overwrite it.
        if (field == "e174n" || field == "e175n" || field == "e176n") {
            for (QLineEdit* e : {Ctl<QLineEdit>(F(), "e174n"), Ctl<QLineEdit>(F(), "e175n"),
                                 Ctl<QLineEdit>(F(), "e176n")})
                e->setText("0");
        }
        F().findChild<QLineEdit*>(field)->setText(text);
        // A second choice is added so that a registration wrongly let through would show up as one
        // more entry in MB.
        QVERIFY(Choose(Fx.Spec(2), Qs(kPmi)));
        Register();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kRefused)});
        QVERIFY(IsYellow(F().findChild<QLineEdit*>(field)));
        QVERIFY(Stored() == before);
        QCOMPARE(Status(), status);
        QCOMPARE(int(F().MyState()), 2);
    }

    // A refusal must not count as the first registration: the state stays 1, and the mended form
    // gets the message with the number, not the one about changes.
    void refusedFirstThenAccepted() {
        Ctl<QLineEdit>(F(), "e101a")->clear();
        Register();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kRefused)});
        QCOMPARE(int(F().MyState()), 1);
        QCOMPARE(MA.size(), DatasetA);
        QCOMPARE(MB.size(), MemoBCount());
        QCOMPARE(Status(), Qs("Конкурсная ситуация не формировалась"));
        Ctl<QLineEdit>(F(), "e101a")->setText(Qs("Иванов"));
        Register();
        QCOMPARE(Fx.MessagesQ(), (QStringList{Qs(kRefused), Qs(kFirst)}));
        QCOMPARE(int(F().MyState()), 2);
    }

    void enterOnButtonRegistersOnce() {
        // Replaces the form from init with a shown one, since keyboard focus needs a visible
        // window. The new form is empty, so it has to be filled again.
        Fx.Drop();
        Fx.MakeShown();
        DatasetA = MA.size();
        FillValid();
        Ctl<QPushButton>(F(), "bAdd")->setFocus();
        QVERIFY(Ctl<QPushButton>(F(), "bAdd")->hasFocus());
        QTest::keyClick(Ctl<QPushButton>(F(), "bAdd"), Qt::Key_Return);
        // Had Enter both clicked the button and been handled by the form, the second registration
        // would have added kAgain to this list.
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kFirst)});
        QCOMPARE(MA.size(), DatasetA + 1);
        QTest::keyClick(Ctl<QPushButton>(F(), "bAdd"),
                        Qt::Key_Space); // other keys are the button's own
        QCOMPARE(Fx.MessagesQ(), (QStringList{Qs(kFirst), Qs(kAgain)}));
    }

    // The whole form filled from the keyboard: typing, Enter to move on, arrow keys in the
    // lists, and Enter on the button at the end.
    void enterThroughTheForm() {
        Fx.Drop();
        Fx.MakeShown();
        DatasetA = MA.size();
        // Asks for the focused widget at every call, so each key goes wherever the previous Enter
        // moved the focus.
        auto focus = [] { return QApplication::focusWidget(); };
        auto enter = [&] { QTest::keyClick(focus(), Qt::Key_Return); };
        Ctl<QLineEdit>(F(), "e101a")->setFocus();
        Type(focus(), Qs("  иванов "));
        enter();
        // Leaving the field trims the spaces and capitalises the first letter.
        QCOMPARE(Ctl<QLineEdit>(F(), "e101a")->text(), Qs("Иванов"));
        Type(focus(), Qs("пётр"));
        enter();
        Type(focus(), Qs("ильич"));
        enter();
        QCOMPARE(focus(), Ctl<QComboBox>(F(), "c171u"));
        QTest::keyClick(focus(), Qt::Key_Down); // Копия
        enter();
        QCOMPARE(focus(), Ctl<QComboBox>(F(), "c185i"));
        enter();
        QCOMPARE(focus(), Ctl<QComboBox>(F(), "c116i"));
        enter();
        QCOMPARE(focus(), Ctl<QComboBox>(F(), "c121r"));
        QTest::keyClick(focus(), Qt::Key_Down); // the first specialty: ТЭФ infers itself
        QCOMPARE(Selected(Ctl<QComboBox>(F(), "c116i")), Qs("ТЭФ"));
        // From the first specialty, eight steps pass the faculty and specialty of rows 2 to 5, and
        // the ninth reaches the first exam.
        for (int i = 0; i < 9; ++i)
            enter();
        QCOMPARE(focus(), Ctl<QLineEdit>(F(), "e140n"));
        // An empty string types nothing and Enter just moves on. Only the three exams of the
        // chosen specialty are filled: 90 + 85 + 95 = 270.
        for (const char* score : {"90", "85", "", "", "", "", "95", ""}) {
            Type(focus(), score);
            enter();
        }
        for (const char* count : {"10", "5", "0"}) {
            Type(focus(), count);
            enter();
        }
        QCOMPARE(focus(), Ctl<QPushButton>(F(), "bAdd"));
        enter();
        QCOMPARE(Fx.MessagesQ(), QStringList{Qs(kFirst)});
        QCOMPARE(Q(MA.back().FIO), Qs("Иванов П.И."));
        QCOMPARE(int(MA.back().Orig), 0);
        QCOMPARE(int(MA.back().AttBal), 467);
        QCOMPARE(MB.size(), MemoBCount() + 1);
        QCOMPARE(int(MB.back().SumBal), 270);
    }
};

// The application object comes first because widgets need it, and being declared before the test
// object it is also destroyed after it. The result of qExec becomes the exit code, which is 0 when
// all tests pass.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestRegister t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_register.moc"
