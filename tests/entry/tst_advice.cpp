// The form's words about a field: what its rule asks for and why a value failed, read off the
// catalogue's rules and the outcome of their check.
#include "entry/advice.h"
#include "entry/rules.h"
#include "entry/textnorm.h"

#include "support/core_state.h"
#include "support/text.h"

#include <QStringList>
#include <QTest>

namespace {

// Gives the rows a QString operand where one is needed, as in the concatenation with the ellipsis
// in dropped_data().
QString Qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// True when text holds every one of the facts.
bool Holds(const QString& text, const QStringList& facts) {
    // Plain case-sensitive substring search, so the order of the facts in the text is not tested.
    // An empty list is satisfied by any text, which is why dropped() handles that case itself.
    for (const QString& f : facts)
        if (!text.contains(f))
            return false;
    return true;
}

} // namespace

// Each X_data() fills a table and QtTest runs X() once per row. Non-ASCII input goes in through
// Cp() and results come back through Utf() before comparing; plain ASCII literals such as "e140n"
// are passed directly, since their bytes are the same in both encodings.
class TestAdvice : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before and cleanup() after every data row, not just every function, so a
    // row that fails midway does not leave its store to the next one.
    void init() { ResetStore(); }
    void cleanup() { ResetStore(); }

    void patterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("names") << "& -"
                               << "русские буквы, пробел и дефис";
        QTest::newRow("digits") << "%"
                                << "цифры";
        // Both # and % mean digits; the word must appear once, not once per symbol.
        QTest::newRow("digits twice") << "#%"
                                      << "цифры";
        QTest::newRow("latin and digits") << "$#"
                                          << "латинские буквы и цифры";
        // The asterisk wipes the Russian letters that & named before it, while the hyphen after it
        // is still listed.
        QTest::newRow("everything drops what came before") << "&*-"
                                                           << "любые знаки и дефис";
        // A character with no class of its own is quoted as it stands, and the last item is joined
        // with «и» instead of a comma.
        QTest::newRow("other characters themselves") << ".,"
                                                     << "«.» и «,»";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void patterns() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(Utf(PatternText(Cp(pattern))), text);
    }

    // What each field of the form asks for, as its catalogue rule says.
    void catalogueFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The bounds come from the catalogue through ReadTest(), so changing a field's limits
        // there means changing this row and those in tipIsASentence() and faults_data() that
        // repeat them.
        QTest::newRow("mathematics") << "e140n"
                                     << "целое число от 21 до 100";
        QTest::newRow("physics") << "e143n"
                                 << "целое число от 32 до 100";
        QTest::newRow("foreign language") << "e161n"
                                          << "целое число от 20 до 100";
        // A rule with characters but no bounds is worded with «только»; with digits and bounds, as
        // in the rows above, it becomes «целое число».
        QTest::newRow("surname") << "e101a"
                                 << "только русские буквы, пробел и дефис";
        QTest::newRow("count") << "e174n"
                               << "только цифры";
        QTest::newRow("a box: no rule") << "c116i"
                                        << "";
        // An unknown name is not an error for ReadTest(): the rule it returns has no words, just
        // like that of a field without a rule.
        QTest::newRow("no field") << "x999"
                                  << "";
    }
    void catalogueFields() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(Utf(RuleText(ReadTest(Cp(name)))), text);
    }

    void otherRules_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("text");
        QTest::newRow("lower bound only") << "3"
                                          << "%"
                                          << ""
                                          << "5"
                                          << ""
                                          << "целое число не меньше 5";
        // Without the digits pattern the text says «число», not «целое число» as in the row above,
        // because nothing restricts the characters.
        QTest::newRow("upper bound, any characters") << "3"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "9"
                                                     << "число не больше 9";
        // Bounds written as dates switch the wording to «дата с … по …», and the mask is appended
        // after them.
        QTest::newRow("dates") << "3"
                               << ""
                               << "##.##.####"
                               << "01.09.2009"
                               << "31.12.2009"
                               << "дата с 01.09.2009 по 31.12.2009, по образцу «##.##.####»";
        // The level decides first: characters and both bounds are set here, yet an empty level
        // leaves no text.
        QTest::newRow("no level: nothing checked") << ""
                                                   << "%"
                                                   << ""
                                                   << "1"
                                                   << "2"
                                                   << "";
    }
    void otherRules() {
        QFETCH(QString, level);
        QFETCH(QString, chars);
        QFETCH(QString, mask);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, text);
        // Positional initialisation: level, characters, mask, lower bound, upper bound. All five
        // values come from Cp(), so a changed member order in TTest could still compile and mix
        // them up.
        const TTest rule{Cp(level), Cp(chars), Cp(mask), Cp(min), Cp(max)};
        QCOMPARE(Utf(RuleText(rule)), text);
    }

    void tipIsASentence() {
        // The tip is the RuleText() wording with its first letter capitalised, here a Cyrillic
        // one.
        QCOMPARE(Utf(RuleTip(ReadTest("e140n"))), Qs("Целое число от 21 до 100"));
        QCOMPARE(Utf(RuleTip(ReadTest("e101a"))), Qs("Только русские буквы, пробел и дефис"));
        // A field without a rule gives an empty text, so the capitalising has to cope with having
        // no first letter.
        QCOMPARE(Utf(RuleTip(ReadTest("c185i"))), QString());
    }

    // Why a value of a form field failed, with the facts the user needs: the field, what is
    // wrong (the character, the number), what is expected (the bounds).
    void faults_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("facts");
        // One below the lower bound of 21; the row for physics takes 101, one above the upper
        // bound of 100.
        QTest::newRow("mathematics 20")
            << "e140n" << Qs("Математика") << "20"
            << QStringList{Qs("«Математика»"), "20", Qs("меньше"), Qs("целое число от 21 до 100")};
        QTest::newRow("physics 101")
            << "e143n" << Qs("Физика") << "101"
            << QStringList{Qs("«Физика»"), "101", Qs("больше"), Qs("от 32 до 100")};
        // The minus sign is reported as a wrong character, so the value is not described as a
        // number below 37.
        QTest::newRow("a sign") << "e158n" << Qs("Русский язык") << "-50"
                                << QStringList{Qs("«Русский язык»"), Qs("знак: «-»"),
                                               Qs("целое число от 37 до 100")};
        // A blank is named by the word «пробел» instead of being put in quotes like other
        // characters.
        QTest::newRow("a blank inside") << "e158n" << Qs("Русский язык") << "5 0"
                                        << QStringList{Qs("знак: пробел"), Qs("от 37 до 100")};
        // 4294967396 is 2^32 + 100, so arithmetic cut to 32 bits would see 100 and accept it as
        // within 20 to 100.
        QTest::newRow("beyond 32 bits")
            << "e161n" << Qs("Иностранный язык") << "4294967396"
            << QStringList{Qs("«Иностранный язык»"), Qs("слишком длинное число"),
                           Qs("от 20 до 100")};
        // An empty surname is a fault, while an empty exam score passes, see
        // passingValueHasNoFault_data().
        QTest::newRow("empty surname")
            << "e101a" << Qs("Фамилия") << ""
            << QStringList{Qs("«Фамилия»"), Qs("не заполнено"), Qs("русские буквы")};
        // Every letter here is Latin; the message names the first one, «I».
        QTest::newRow("Latin in the surname")
            << "e101a" << Qs("Фамилия") << "Ivanov"
            << QStringList{Qs("«Фамилия»"), Qs("знак: «I»"), Qs("русские буквы")};
        QTest::newRow("a letter in a count") << "e176n" << Qs("Количество оценок \"3\"") << "3a"
                                             << QStringList{Qs("знак: «a»"), Qs("только цифры")};
    }
    void faults() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        QFETCH(QStringList, facts);
        const TTest rule = ReadTest(Cp(name));
        const TFieldCheck check = CheckValue(rule, Cp(value));
        // Checked before the text, so that a value which unexpectedly passes is reported as that
        // and not as a missing word.
        QVERIFY(check.Level >= 2);
        const QString text = Utf(FaultText(Cp(caption), rule, check));
        QVERIFY2(Holds(text, facts), qPrintable(text));
    }

    void passingValueHasNoFault_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // The lower bound itself passes; 20 is the failing neighbour in faults_data().
        QTest::newRow("mathematics 21") << "e140n"
                                        << "21";
        QTest::newRow("empty exam") << "e140n"
                                    << "";
        QTest::newRow("a name") << "e101a" << Qs("Иванов-Петров");
        QTest::newRow("a box") << "c121r"
                               << "x";
    }
    void passingValueHasNoFault() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        const TTest rule = ReadTest(Cp(name));
        // The caption is arbitrary, since a passing value must give no text at all, not even the
        // field's name.
        QCOMPARE(Utf(FaultText("x", rule, CheckValue(rule, Cp(value)))), QString());
    }

    void neededExam() {
        const TTest rule = ReadTest("e143n");
        const QString one =
            Utf(NeededText(Cp("Физика"), rule, {Cp("140101 - Тепловые электрические станции")}));
        QVERIFY2(Holds(one, {Qs("«Физика»"), Qs("выбранной специальности"),
                             Qs("«140101 - Тепловые электрические станции»"), Qs("от 32 до 100")}),
                 qPrintable(one));
        // Two specialties switch the wording to the plural, and each stands on its own line: a
        // comma ends the first, a full stop the last.
        const QString two = Utf(NeededText(Cp("Физика"), rule, {"A", "B"}));
        QVERIFY2(Holds(two, {Qs("выбранных специальностей"), Qs("«A»,\n«B».")}), qPrintable(two));
    }

    void counts() {
        QCOMPARE(Utf(CountsFaultText(TCountsFault::None)), QString());
        QVERIFY(Utf(CountsFaultText(TCountsFault::NoMarks)).contains(Qs("хотя бы одна оценка")));
        // The message quotes the largest count accepted: 65535 passes and 65536 is TooLarge.
        QVERIFY(Utf(CountsFaultText(TCountsFault::TooLarge)).contains("65535"));
    }

    void dropped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("facts");
        // The first four letters are Latin and the last two Cyrillic, so just «Ivan» is reported
        // as removed.
        QTest::newRow("Latin letters")
            << "Ivanов" << QStringList{Qs("«Ivan»"), Qs("русские буквы, пробел и дефис")};
        QTest::newRow("nothing removed") << Qs("Иван Петров") << QStringList{};
        // Of the 52 removed letters 40 are shown, a to z (26) and A to N (14), and an ellipsis
        // replaces the rest before the closing quote.
        QTest::newRow("a long list is cut")
            << "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
            << QStringList{"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN" + Qs("…»")};
    }
    void dropped() {
        QFETCH(QString, typed);
        QFETCH(QStringList, facts);
        const QString text = Utf(DroppedText(FIODropped(Cp(typed))));
        // No facts means no message is expected. Holds() would accept any text here, so the empty
        // result is compared directly.
        if (facts.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY2(Holds(text, facts), qPrintable(text));
    }
};

// Runs the tests without creating an application object, so nothing in this class may depend on
// one.
QTEST_APPLESS_MAIN(TestAdvice)
#include "tst_advice.moc"
