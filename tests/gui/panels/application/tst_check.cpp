// The check of the application form: levels, yellow marks, the required exams of the chosen
// specialties, the certificate counts, and the tidying of fields as the user leaves them.
#include "form_fixture.h"
#include "gui/widgets/fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace {

const char* const kTes = "140101 - Тепловые электрические станции"; // мат+физ+рус
// Shares just the Russian exam with kTes, so choosing both requires five different exams.
const char* const kDoc = "032001 - Документоведение и документационное обеспечение управления";

} // namespace

// Each test starts from a form that passes, spoils something in it, runs CheckForm and reads the
// outcome in two places: ErrLevel, where 1 means passed and 3 refused in these tests, and the list
// of yellow controls. The tests about leaving a field replace the form by a shown one, because
// they need real keyboard focus.
class TestCheck : public QObject {
    Q_OBJECT
    TFormFixture Fx;

    // Looks up Fx.Form on every call, so it gives the new form after a test has called Drop and
    // MakeShown. Don't keep the reference across those calls.
    TFormMain& F() { return *Fx.Form; }

    // A form that passes: names, and a certificate with marks.
    void FillValid() { FillNamesAndCounts(F()); }
    // Every control that the check painted yellow, by name.
    QStringList Yellow() {
        // The names come in the order of Components(), not sorted. Tests that expect several
        // yellow fields must list them in that order or sort the result first.
        QStringList out;
        for (QObject* c : F().Components())
            if (auto* w = qobject_cast<QWidget*>(c); w && IsYellow(w))
                out << c->objectName();
        return out;
    }

private slots:
    void init() {
        Fx.Make();
        FillValid();
    }
    // Qt Test calls this after a failed test too, so the next one doesn't inherit a spoilt form.
    void cleanup() { Fx.Drop(); }

    void validFormPasses() {
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 1);
        QCOMPARE(Yellow(), QStringList());
    }

    // Each row changes one field of a valid form. Level 3 goes with a refusal and a yellow field,
    // level 1 with a pass.
    void names_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("empty surname") << "e101a" << QString() << 3;
        // Blanks alone count as empty, since CheckForm trims the edits; the same trimming lets the
        // padded surname below pass.
        QTest::newRow("blank surname") << "e101a"
                                       << "   " << 3;
        QTest::newRow("Latin letter") << "e101a" << Qs("Иванoв") << 3; // Latin "o"
        QTest::newRow("digit") << "e101a" << Qs("Иванов2") << 3;
        QTest::newRow("hyphen") << "e101a" << Qs("Римский-Корсаков") << 1;
        QTest::newRow("blank inside") << "e101a" << Qs("Ван Дейк") << 1;
        QTest::newRow("padded") << "e101a" << Qs("  Иванов  ") << 1;
        QTest::newRow("outside the encoding") << "e101a" << Qs("Иванов漢") << 3;
        // A hex escape runs on as long as hex digits follow. The next letter is not one, so this
        // is the single character with code 1.
        QTest::newRow("control character") << "e101a" << Qs("Ива\x01нов") << 3;
        QTest::newRow("empty name") << "e102i" << QString() << 3;
        QTest::newRow("Latin patronymic") << "e103i"
                                          << "Ivanovich" << 3;
        // Length alone is no error: 20000 valid letters pass.
        QTest::newRow("long surname") << "e101a" << QString(20000, QChar(0x0439)) << 1;
    }
    void names() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, level);
        auto* edit = F().findChild<QLineEdit*>(field);
        edit->setText(text);
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), level);
        // With the rest of the form valid, the changed field must be the one yellow control, so a
        // mark that spreads to a neighbour fails as well.
        QCOMPARE(Yellow(), level == 1 ? QStringList() : QStringList{field});
    }

    // The accepted range for this exam is 21 to 100, and both ends have a row with its neighbour
    // outside. Signs, inner blanks and letters are refused whatever the number; leading zeros and
    // outer blanks are not.
    void mathResult_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("20 below minimum") << "20" << 3;
        QTest::newRow("21") << "21" << 1;
        QTest::newRow("100") << "100" << 1;
        QTest::newRow("101") << "101" << 3;
        QTest::newRow("sign") << "+50" << 3;
        QTest::newRow("negative") << "-50" << 3;
        QTest::newRow("blank inside") << "5 0" << 3;
        QTest::newRow("letter") << "5a" << 3;
        // 1234567890 still fits a 32-bit int, whose largest value is 2147483647, so it must fail
        // for its size. The 300 nines of the next row fit no integer type and must be refused
        // without wrapping into the range.
        QTest::newRow("ten digits") << "1234567890" << 3;
        QTest::newRow("huge") << QString(300, '9') << 3;
        QTest::newRow("leading zeros") << "0050" << 1;
        QTest::newRow("padded") << " 50 " << 1;
        // Empty is refused because kTes requires this exam; with no specialty chosen an empty exam
        // passes.
        QTest::newRow("empty but required") << "" << 3;
    }
    void mathResult() {
        QFETCH(QString, text);
        QFETCH(int, level);
        // The specialty makes three exams required. The other two get 60, so that e140n alone
        // decides the outcome.
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        Ctl<QLineEdit>(F(), "e140n")->setText(text);
        Ctl<QLineEdit>(F(), "e143n")->setText("60");
        Ctl<QLineEdit>(F(), "e158n")->setText("60");
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), level);
        QCOMPARE(Yellow(), level == 1 ? QStringList() : QStringList{"e140n"});
        // The check leaves no green behind.
        for (QLineEdit* e : Fx.Exams())
            QVERIFY(!IsGreen(e));
    }

    void requiredExams() {
        // No specialty: empty exams pass.
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 1);
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        // The two specialties together need e140n, e143n, e149n, e158n and e161n; the Russian exam
        // e158n counts for both.
        QVERIFY(Choose(Fx.Spec(2), Qs(kDoc))); // история+иностранный+русский
        Ctl<QLineEdit>(F(), "e140n")->setText("70");
        // Two blanks are trimmed to nothing, so this required exam counts as missing.
        Ctl<QLineEdit>(F(), "e161n")->setText("  ");
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 3);
        // Of the five required exams just e140n has a result, which leaves four yellow. Sorting
        // makes the comparison independent of the order in which the controls were registered.
        QStringList yellow = Yellow();
        yellow.sort();
        QCOMPARE(yellow, (QStringList{"e143n", "e149n", "e158n", "e161n"}));
    }

    // The required exams come from the chosen specialties, so a row with nothing but a faculty
    // asks for none.
    void facultyWithoutSpecialtyChecksNoExams() {
        QVERIFY(Choose(Fx.Fak(1), Qs("ТЭФ")));
        QVERIFY(Choose(Fx.Fak(3), Qs("Цел.")));
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 1);
    }

    // The rows show two kinds of refusal. A text that is no plain number marks its own field.
    // Numbers that can't be accepted as a set, being all zero or beyond 16 bits, mark all three.
    // The check also rewrites the texts: outer blanks go and an empty field becomes 0, but the
    // spelling stays otherwise, so 007 remains 007.
    void counts_data() {
        QTest::addColumn<QString>("t5");
        QTest::addColumn<QString>("t4");
        QTest::addColumn<QString>("t3");
        QTest::addColumn<QStringList>("yellow");
        QTest::addColumn<QStringList>("after"); // the texts after the check
        const QStringList all{"e174n", "e175n", "e176n"};
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << all << QStringList{"0", "0", "0"};
        QTest::newRow("all 0") << "0"
                               << "0"
                               << "0" << all << QStringList{"0", "0", "0"};
        QTest::newRow("0 0 1") << "0"
                               << "0"
                               << "1" << QStringList() << QStringList{"0", "0", "1"};
        // The empty field turns into 0 and is no error, because 5 makes the set non-zero; only the
        // letter is marked.
        QTest::newRow("one empty") << "5"
                                   << ""
                                   << "x" << QStringList{"e176n"} << QStringList{"5", "0", "x"};
        // Zero is judged by value and not by spelling: 00, 0 and 0 are still no marks at all, and
        // 00 is left as typed.
        QTest::newRow("zero spelt 00") << "00"
                                       << "0"
                                       << "0" << all << QStringList{"00", "0", "0"};
        QTest::newRow("zeros everywhere") << "000"
                                          << ""
                                          << "00" << all << QStringList{"000", "0", "00"};
        // The limit is 65535, which the next row accepts. Cut to 16 bits, 70000 would become 4464
        // and pass, so the check must see the full number.
        QTest::newRow("beyond 16 bits") << "70000"
                                        << "0"
                                        << "0" << all << QStringList{"70000", "0", "0"};
        QTest::newRow("65535 fits") << "65535"
                                    << "0"
                                    << "0" << QStringList() << QStringList{"65535", "0", "0"};
        // Eleven digits exceed a 32-bit int. The outcome is the same as for 70000: all three
        // fields are marked, although the other two hold a plain 1.
        QTest::newRow("more digits than an int")
            << "99999999999"
            << "1"
            << "1" << all << QStringList{"99999999999", "1", "1"};
        QTest::newRow("leading zeros") << "007"
                                       << "0"
                                       << "0" << QStringList() << QStringList{"007", "0", "0"};
        QTest::newRow("padded") << " 7"
                                << "2 "
                                << "0" << QStringList() << QStringList{"7", "2", "0"};
        QTest::newRow("sign") << "-1"
                              << "5"
                              << "0" << QStringList{"e174n"} << QStringList{"-1", "5", "0"};
    }
    void counts() {
        QFETCH(QString, t5);
        QFETCH(QString, t4);
        QFETCH(QString, t3);
        QFETCH(QStringList, yellow);
        QFETCH(QStringList, after);
        Ctl<QLineEdit>(F(), "e174n")->setText(t5);
        Ctl<QLineEdit>(F(), "e175n")->setText(t4);
        Ctl<QLineEdit>(F(), "e176n")->setText(t3);
        F().CheckForm();
        // The expected level follows from the yellow column: nothing yellow means 1, anything
        // yellow means 3.
        QCOMPARE(int(F().ErrLevel()), yellow.isEmpty() ? 1 : 3);
        QCOMPARE(Yellow(), yellow);
        // The texts are read back after the check, because it tidies the fields itself.
        QCOMPARE(
            (QStringList{Ctl<QLineEdit>(F(), "e174n")->text(), Ctl<QLineEdit>(F(), "e175n")->text(),
                         Ctl<QLineEdit>(F(), "e176n")->text()}),
            after);
    }

    // MarkError can only raise the level, so CheckForm has to put it back and remove the old marks
    // at its start. Without that the corrected form would still show level 3.
    void secondCheckStartsClean() {
        Ctl<QLineEdit>(F(), "e101a")->clear();
        // 5 lies below the minimum of 21. A result that has been entered is checked even though no
        // specialty requires it.
        Ctl<QLineEdit>(F(), "e140n")->setText("5");
        Ctl<QLineEdit>(F(), "e174n")->setText("0");
        Ctl<QLineEdit>(F(), "e175n")->setText("0");
        Ctl<QLineEdit>(F(), "e176n")->setText("0");
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 3);
        // The five are the surname, the exam e140n and the three counts, which are all zero.
        QCOMPARE(Yellow().size(), 5);
        FillValid();
        // Clearing is enough here: with no specialty chosen an empty exam is allowed.
        Ctl<QLineEdit>(F(), "e140n")->clear();
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 1);
        QCOMPARE(Yellow(), QStringList());
    }

    // Whatever the boxes and labels hold, they carry no rule of their own.
    void boxesAndLabelsNeverYellow() {
        // Item r goes into row r, so the five rows get five different faculties.
        for (int r = 1; r <= 5; ++r)
            QVERIFY(Choose(Fx.Fak(r), Fx.Fak(r)->itemText(r)));
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), Qs("Копия")));
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c185i"), Qs("Инвалид 1 или 2 группы")));
        Ctl<QLabel>(F(), "l1B0i")->setText("xyz 123 !");
        F().CheckForm();
        QCOMPARE(int(F().ErrLevel()), 1);
        QCOMPARE(Yellow(), QStringList());
    }

    void checkTrimsEveryEdit() {
        // The search field is no part of the application's data, yet it is trimmed as well, and
        // the tab goes with the blanks.
        Ctl<QLineEdit>(F(), "eFind")->setText(Qs("  Иванов\t"));
        Ctl<QLineEdit>(F(), "e140n")->setText(" 50");
        F().CheckForm();
        QCOMPARE(Ctl<QLineEdit>(F(), "eFind")->text(), Qs("Иванов"));
        QCOMPARE(Ctl<QLineEdit>(F(), "e140n")->text(), "50");
    }

    // Leaving a name field puts it into its clean form.
    void leavingNameField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clean");
        // Blanks after a hyphen vanish and the hyphen stays tight.
        QTest::newRow("case and blanks") << Qs("  иВАНОВ-  петров ") << Qs("Иванов-Петров");
        // A blank before the hyphen makes it a dash with a blank on both sides, unlike the row
        // above, where blanks follow it.
        QTest::newRow("dash") << Qs("северо -запад") << Qs("Северо - Запад");
        QTest::newRow("Latin only") << "Ivanov" << QString();
        QTest::newRow("digits dropped") << Qs("ааа2ббб") << Qs("Аааббб");
        QTest::newRow("outside the encoding") << Qs("Пётр漢ов") << Qs("Пётров");
        QTest::newRow("ё") << Qs("ёлкин") << Qs("Ёлкин");
        QTest::newRow("hyphens at the ends") << Qs("--ааа--") << Qs("Ааа");
        QTest::newRow("only hyphens and blanks") << "- -" << QString();
    }
    void leavingNameField() {
        QFETCH(QString, typed);
        QFETCH(QString, clean);
        // The form from init is replaced by a shown one, since a widget in a hidden window can't
        // have the keyboard focus.
        Fx.Drop();
        Fx.MakeShown();
        for (QLineEdit* e : {Ctl<QLineEdit>(F(), "e101a"), Ctl<QLineEdit>(F(), "e102i"),
                             Ctl<QLineEdit>(F(), "e103i")}) {
            e->setFocus();
            QVERIFY(e->hasFocus());
            e->clear();
            Type(e, typed);
            // The text must still be as typed here: the tidying waits until the field is left and
            // doesn't disturb the user's typing.
            QCOMPARE(e->text(), typed);
            Ctl<QComboBox>(F(), "c171u")->setFocus(); // the user moves on
            QCOMPARE(e->text(), clean);
        }
    }

    void leavingNameFieldWithHostileText() {
        Fx.Drop();
        Fx.MakeShown();
        // Two control characters and one surrogate pair, a single character stored as two QChars,
        // sit among the letters. The whole is 3 + 2 + 3 + 2 + 30000 = 30010 units, below the 32767
        // that a QLineEdit takes by default.
        QString text = Qs("ива") + QChar(1) + QChar(0x7f) + Qs("нов") + QChar(0xD83D) +
                       QChar(0xDE00) + QString(30000, QChar(0x0439));
        Ctl<QLineEdit>(F(), "e101a")->setFocus();
        Ctl<QLineEdit>(F(), "e101a")->setText(text);
        Ctl<QLineEdit>(F(), "e102i")->setFocus();
        // The six letters of the name and all 30000 that follow survive. One of those is written
        // in the first literal, hence 29999 here.
        QCOMPARE(Ctl<QLineEdit>(F(), "e101a")->text(),
                 Qs("Ивановй") + QString(29999, QChar(0x0439)));
    }

    // On leaving, a text that is blank or a single dash once trimmed becomes 0. Anything else
    // stays exactly as typed, padding included; trimming it is left to CheckForm.
    void leavingCountField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("dash") << "-"
                              << "0";
        QTest::newRow("blanks") << "   "
                                << "0";
        QTest::newRow("padded dash") << " - "
                                     << "0";
        QTest::newRow("padded digit kept") << " 7"
                                           << " 7";
        QTest::newRow("two dashes kept") << "--"
                                         << "--";
        QTest::newRow("digit") << "5"
                               << "5";
    }
    void leavingCountField() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Fx.Drop();
        Fx.MakeShown();
        for (QLineEdit* e : {Ctl<QLineEdit>(F(), "e174n"), Ctl<QLineEdit>(F(), "e175n"),
                             Ctl<QLineEdit>(F(), "e176n")}) {
            e->setFocus();
            // Cleared first, as the valid form already holds counts; the empty row then types
            // nothing and leaves an empty field.
            e->clear();
            Type(e, typed);
            Ctl<QLineEdit>(F(), "e140n")->setFocus();
            QCOMPARE(e->text(), after);
        }
    }

    // Alt lends the keyboard to the menu bar: the field is not left while the menu bar holds
    // it, whether it comes back (Escape) or the user then clicks into another field.
    void menuKeysLeaveNoField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clean");
        // True sends the focus back with Escape before the field is really left; false goes from
        // the menu bar straight to another field.
        QTest::addColumn<bool>("back");
        const struct {
            const char* Row;
            const char* Field;
            QString Typed;
            QString Clean;
        } rows[] = {
            {"surname", "e101a", Qs("иВАНОВ "), Qs("Иванов")},
            {"patronymic", "e103i", Qs("--петрович"), Qs("Петрович")},
            {"count dash", "e174n", "-", "0"},
            {"count blanks", "e176n", "  ", "0"},
        };
        // Each entry gives two rows, one for either way out of the menu bar, so the four entries
        // make eight.
        for (const auto& r : rows) {
            QTest::addRow("%s, Escape", r.Row) << r.Field << r.Typed << r.Clean << true;
            QTest::addRow("%s, click away", r.Row) << r.Field << r.Typed << r.Clean << false;
        }
    }
    void menuKeysLeaveNoField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, clean);
        QFETCH(bool, back);
        Fx.Drop();
        Fx.MakeShown();
        auto* e = F().findChild<QLineEdit*>(field);
        e->setFocus();
        e->clear();
        Type(e, typed);
        QTest::keyClick(e, Qt::Key_Alt);
        // Whether Alt moves the focus depends on the widget style. Without that move there is
        // nothing to test, so the row is skipped rather than failed.
        if (QApplication::focusWidget() != Ctl<QMenuBar>(F(), "MainMenu"))
            QSKIP("this style reaches the menu bar without Alt");
        // Focus has gone to the menu bar, but the text is still untidied, because this doesn't
        // count as leaving the field.
        QCOMPARE(e->text(), typed);
        if (back) {
            QTest::keyClick(Ctl<QMenuBar>(F(), "MainMenu"), Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), e);
            QCOMPARE(e->text(), typed);
            // This is a real departure, so the tidying held back until now must take place.
            Ctl<QPushButton>(F(), "bAdd")->setFocus(Qt::TabFocusReason);
        } else {
            // The field gave up its focus earlier, to the menu bar, and doesn't get it back before
            // the click. The tidying must therefore be made up for when the focus settles in
            // e140n.
            QTest::mouseClick(Ctl<QLineEdit>(F(), "e140n"), Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(F(), "e140n"));
        }
        QCOMPARE(e->text(), clean);
    }

    void controlValueAndColor() {
        QPlainTextEdit memo(Qs("ааа\r\nббб\n"));
        // Each line break becomes one blank, the \r\n pair included, and the final one leaves a
        // blank at the end.
        QCOMPARE(Q(ControlValue(&memo)), Qs("ааа ббб "));
        QCheckBox check(Qs("Флажок"));
        QCOMPARE(Q(ControlValue(&check)), Qs("Флажок"));
        QCOMPARE(Q(ControlValue(Ctl<QLabel>(F(), "lFam"))), Qs("Фамилия"));
        QCOMPARE(ControlValue(Ctl<QComboBox>(F(), "c121r")), std::string()); // nothing selected
        QCOMPARE(Q(ControlValue(Ctl<QComboBox>(F(), "c171u"))), Qs("Оригинал"));
        // Some controls have no value to give: a button yields an empty string despite its
        // caption, unlike the check box above, and so does a null pointer.
        QCOMPARE(ControlValue(Ctl<QPushButton>(F(), "bAdd")), std::string());
        QCOMPARE(ControlValue(nullptr), std::string());

        SetFieldColor(&check, VclColor(clYellow));
        QVERIFY(IsYellow(&check));
        SetFieldColor(&memo, VclColor(clYellow));
        QVERIFY(IsYellow(&memo));
        // A slider is a kind of control that SetFieldColor doesn't paint; its palette must come
        // out unchanged.
        QSlider slider;
        const QPalette before = slider.palette();
        SetFieldColor(&slider, VclColor(clYellow));
        QCOMPARE(slider.palette(), before);
        // A null control is accepted and nothing happens; the test has only to get past this call.
        SetFieldColor(nullptr, VclColor(clYellow));

        // A level below 2 marks nothing; ErrLevel only rises.
        F().ErrLevel() = 1;
        F().MarkError(Ctl<QLineEdit>(F(), "e101a"), 1);
        QVERIFY(IsWindow(Ctl<QLineEdit>(F(), "e101a")));
        F().MarkError(Ctl<QLineEdit>(F(), "e101a"), 3);
        // Level 2 paints the field, yet the level reached before, 3, stays.
        F().MarkError(Ctl<QLineEdit>(F(), "e102i"), 2);
        QCOMPARE(int(F().ErrLevel()), 3);
        QVERIFY(IsYellow(Ctl<QLineEdit>(F(), "e102i")));
        F().MarkError(Ctl<QLineEdit>(F(), "e103i"), 1000);
        // The level stops at 255. Cut to its low byte, 1000 would give 232.
        QCOMPARE(int(F().ErrLevel()), 255);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The application object must exist before the test object, since the fixture inside it works
    // with widgets, which Qt allows only once there is a QApplication.
    TestCheck t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_check.moc"
