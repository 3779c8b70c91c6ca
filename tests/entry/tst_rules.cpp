/*
 * Checks how a field's entry rule is read from the catalogue and how a value is graded against it.
 * ReadTest turns a field name into a TTest, TestValue and CheckValue grade a value against such a
 * rule, and TestField goes from the name straight to the grade. The grade is 1 for a value that
 * passes or has no rule to meet, and otherwise a level taken from the rule's Level text. Catalogue
 * tests share ConfTree and FollowLinks, so the store is reset around each test; the table tests
 * further down build their rules by hand.
 */
#include "conf/catalogue.h"
#include "conf/store.h"
#include "conf/tree_build.h"
#include "entry/rules.h"

#include "support/core_state.h"
#include "support/text.h"

#include <QTest>

// addColumn and QFETCH look up a column's type by its Qt metatype, so TFieldFault needs this
// before checkNamesTheFault can use it as a column. It specialises a Qt template and has to stay
// at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(TFieldFault)

#include <utility>

namespace {

// The braces assign by position, so the arguments must keep the order of TTest's members. A part
// left out is an empty string, which switches that check off: Rule("3", "%") tests the characters
// alone, with no mask and no bounds.
TTest Rule(std::string level, std::string chars, std::string mask = {}, std::string min = {},
           std::string max = {}) {
    return TTest{std::move(level), std::move(chars), std::move(mask), std::move(min),
                 std::move(max)};
}

} // namespace

// QtTest finds the private slots by name. A slot with a _data twin runs once per row of the table
// that the twin fills, and init and cleanup run around each row. A new table test needs both
// slots, and its QFETCH names and types must match the columns.
class TestRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readTestCatalogue();
    void readTestFollowsLinksAlways();
    void readTestHostileNames_data();
    void readTestHostileNames();
    void readTestLaterPartReplaces();
    void catalogueFields_data();
    void catalogueFields();
    void levels_data();
    void levels();
    void mask_data();
    void mask();
    void dateBounds_data();
    void dateBounds();
    void integerBounds_data();
    void integerBounds();
    void longValues();
    void checkNamesTheFault_data();
    void checkNamesTheFault();
};

// The catalogue tests depend on this reset: readTestLaterPartReplaces ends with ConfTree null, and
// catalogueFields, which comes next, expects real rules again.
void TestRules::init() {
    ResetStore();
}

// QCOMPARE leaves the test function at the first mismatch, so lines at its end that put shared
// state back may not run. cleanup runs even then, which matters where ConfTree points at a local
// tree.
void TestRules::cleanup() {
    ResetStore();
}

// For e140n the level has two elements, 1 for an empty value and 3 for a failing one. The bounds
// are still text at this point; turning them into numbers or dates is left to the check.
void TestRules::readTestCatalogue() {
    const TTest math = ReadTest("e140n");
    QCOMPARE(math.Level, std::string("1%3"));
    QCOMPARE(math.Chars, std::string("%"));
    QCOMPARE(math.Mask, std::string());
    QCOMPARE(math.Min, std::string("21"));
    QCOMPARE(math.Max, std::string("100"));

    // The link to a list the catalogue does not hold ends the walk after the rule parts.
    const TTest name = ReadTest("e102i");
    QCOMPARE(name.Level, std::string("3"));
    QCOMPARE(Utf(name.Chars), QString("& -"));

    // The level "2" of the first specialty box stands behind its link and is never read.
    QCOMPARE(ReadTest("c121r").Level, std::string());
}

void TestRules::readTestFollowsLinksAlways() {
    // A caller that left link-following off must not make the hidden level of c121r visible;
    // the caller's mode is put back.
    SetFollowLinks(0);
    QCOMPARE(ReadTest("c121r").Level, std::string());
    // An empty Level means no rule, so even the empty value gets 1. Had the level "2" behind the
    // link been read, the result would be 2.
    QCOMPARE(TestField("c121r", ""), 1);
    QCOMPARE(int(FollowLinks), 0);
}

// Names that resemble a field without being one. Several begin with e140n or e101a, which do have
// rules, so they would show it if the separator or the bracket were taken as path syntax and led
// to a real node.
void TestRules::readTestHostileNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("trailing separator") << QByteArray("e140n%");
    QTest::newRow("deeper path") << QByteArray("e140n%1%3");
    QTest::newRow("index suffix") << QByteArray("e101a[1]");
    QTest::newRow("bad index suffix") << QByteArray("e101a[x]");
    QTest::newRow("open bracket") << QByteArray("e101a[");
    QTest::newRow("root name") << QByteArray("\xcf\xee\xeb\xff"); // the section's own name
    // The first byte is zero. QByteArray and toStdString go by length, so the name arrives with
    // all 32 bytes and is not cut to an empty one.
    QByteArray controls;
    for (int c = 0; c < 32; ++c)
        controls += char(c);
    QTest::newRow("control bytes") << controls;
    QByteArray high;
    for (int c = 127; c < 256; ++c)
        high += char(c);
    QTest::newRow("high bytes") << high;
    QTest::newRow("long") << QByteArray(100000, 'e');
}

// A name that finds no field gives an empty rule, not an error. The value "x" would get 3 from the
// digit rule of e140n and from the letter rule of e101a, so a level of 1 shows that neither was
// reached.
void TestRules::readTestHostileNames() {
    QFETCH(QByteArray, name);
    const TTest rule = ReadTest(name.toStdString());
    QCOMPARE(rule.Level, std::string());
    QCOMPARE(rule.Chars, std::string());
    QCOMPARE(rule.Min, std::string());
    QCOMPARE(TestField(name.toStdString(), "x"), 1);
}

// Each row holds a depth, a kind and a text, and belongs to the nearest row above it that is one
// level up. Under f1, kind 7 fills Level, 9 fills Mask and 10 fills Min, while 5 and 12 leave the
// rule alone. The second 7 replaces "2" with "3", so the order of the rows matters.
void TestRules::readTestLaterPartReplaces() {
    // A hand-made field catalogue: repeated parts, unknown kinds, a mask.
    const TConfTree tree = BuildTree({
        {0, 0, W("Поля")},
        {1, 3, "f1"},
        {2, 5, "label"},
        {2, 7, "2"},
        {2, 9, "##"},
        {2, 12, "ignored"},
        {2, 7, "3"},
        {2, 10, "5"},
        {1, 3, "f2"},
    });
    // ConfTree only borrows the address of a local, so it must be put back before this function
    // returns and the tree is destroyed.
    ConfTree = &tree;
    const TTest rule = ReadTest("f1");
    QCOMPARE(rule.Level, std::string("3"));
    QCOMPARE(rule.Mask, std::string("##"));
    QCOMPARE(rule.Min, std::string("5"));
    QCOMPARE(rule.Max, std::string());
    // "07" fits the mask ## and reads as 7, which is at least 5. "04" fits the mask as well, so it
    // is the bound that gives 3.
    QCOMPARE(TestField("f1", "07"), 1);
    QCOMPARE(TestField("f1", "04"), 3);
    QCOMPARE(TestField("f2", ""), 1);
    ConfTree = nullptr;
    // With no tree at all the lookup finds no rule, and the value gets 1 just as for an unknown
    // field.
    QCOMPARE(TestField("f1", ""), 1);
}

// The rows pin down what the catalogue itself says, so a changed bound or level shows up here:
// e140n refuses 20 and takes 21, e161n refuses 19 and takes 20, e158n refuses 36 and takes 37.
void TestRules::catalogueFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("level");
    QTest::newRow("surname empty") << "e101a"
                                   << "" << 3;
    QTest::newRow("surname") << "e101a"
                             << "Иванов" << 1;
    QTest::newRow("surname yo") << "e101a"
                                << "Ёлкин" << 1;
    QTest::newRow("surname hyphen") << "e101a"
                                    << "Иванов-Петров" << 1;
    QTest::newRow("surname blank") << "e101a"
                                   << "Иванов Петров" << 1;
    // The third letter is a Latin a that looks like the Cyrillic one. The check goes by character
    // code, so it is refused.
    QTest::newRow("surname latin") << "e101a"
                                   << "Ивaнов" << 3;
    QTest::newRow("surname digit") << "e101a"
                                   << "Иванов2" << 3;
    QTest::newRow("first name empty") << "e102i"
                                      << "" << 3;
    QTest::newRow("patronymic") << "e103i"
                                << "Иванович" << 1;
    QTest::newRow("math empty") << "e140n"
                                << "" << 1;
    QTest::newRow("math 20") << "e140n"
                             << "20" << 3;
    QTest::newRow("math 21") << "e140n"
                             << "21" << 1;
    QTest::newRow("math 100") << "e140n"
                              << "100" << 1;
    QTest::newRow("math 101") << "e140n"
                              << "101" << 3;
    // Only digits are allowed for e140n, so the sign is refused although 50 lies between 21 and
    // 100. The blanks in the rows below fail for the same reason: the value is not trimmed first.
    QTest::newRow("math plus sign") << "e140n"
                                    << "+50" << 3;
    QTest::newRow("math minus sign") << "e140n"
                                     << "-50" << 3;
    QTest::newRow("math blank inside") << "e140n"
                                       << "5 0" << 3;
    QTest::newRow("math untrimmed") << "e140n"
                                    << " 50" << 3;
    QTest::newRow("math letter") << "e140n"
                                 << "5a" << 3;
    QTest::newRow("math ten digits") << "e140n"
                                     << "9999999999" << 3;
    // As many characters as the row above, but the number is 50. Leading zeros do not count
    // towards the size, while ten nines do not fit 32 bits.
    QTest::newRow("math leading zeros") << "e140n"
                                        << "0000000050" << 1;
    QTest::newRow("language 20") << "e161n"
                                 << "20" << 1;
    QTest::newRow("language 19") << "e161n"
                                 << "19" << 3;
    QTest::newRow("russian 36") << "e158n"
                                << "36" << 3;
    QTest::newRow("russian 37") << "e158n"
                                << "37" << 1;
    QTest::newRow("drawing 40") << "e155n"
                                << "40" << 1;
    QTest::newRow("count 5 empty") << "e174n"
                                   << "" << 3;
    QTest::newRow("count 4 zero") << "e175n"
                                  << "0" << 1;
    QTest::newRow("count 3 digits") << "e176n"
                                    << "12" << 1;
    QTest::newRow("count 3 dash") << "e176n"
                                  << "-" << 3;
    QTest::newRow("count 5 letter") << "e174n"
                                    << "1a" << 3;
    // No bound of e174n asks for a number, so a value beyond 32 bits passes on its digits alone.
    QTest::newRow("count 5 huge") << "e174n"
                                  << "99999999999" << 1;
    QTest::newRow("specialty box") << "c121r"
                                   << "" << 1;
    QTest::newRow("specialty box 5") << "c125r"
                                     << "" << 1;
    QTest::newRow("faculty box") << "c116i"
                                 << "ТЭФ" << 1;
    QTest::newRow("document box") << "c171u"
                                  << "" << 1;
    QTest::newRow("benefit box") << "c185i"
                                 << "" << 1;
    QTest::newRow("exam label") << "l1B0i"
                                << "Математика" << 1;
    QTest::newRow("no such field") << "e999x"
                                   << "" << 1;
}

void TestRules::catalogueFields() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, level);
    QCOMPARE(TestField(Cp(name), Cp(value)), level);
}

// Level holds one or two elements separated by %. The first is the level of an empty value, the
// last that of a failing one, and a single element serves for both: "1%3" gives 1 for empty and 3
// for "x", while "2" gives 2 for either. A value that passes gets 1.
void TestRules::levels_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    // The rule allows digits; "x" fails it, "5" passes.
    QTest::newRow("none empty") << ""
                                << "" << 1;
    QTest::newRow("none failing") << ""
                                  << "x" << 1;
    QTest::newRow("3 empty") << "3"
                             << "" << 3;
    QTest::newRow("3 failing") << "3"
                               << "x" << 3;
    QTest::newRow("3 passing") << "3"
                               << "5" << 1;
    QTest::newRow("1%3 empty") << "1%3"
                               << "" << 1;
    QTest::newRow("1%3 failing") << "1%3"
                                 << "x" << 3;
    QTest::newRow("2 empty") << "2"
                             << "" << 2;
    QTest::newRow("2 failing") << "2"
                               << "x" << 2;
    // When the failing level is 1 the checks are skipped, as their outcome could not change the
    // result.
    QTest::newRow("1 failing, no checks") << "1"
                                          << "x" << 1;
    QTest::newRow("1%1 failing, no checks") << "1%1"
                                            << "x" << 1;
    QTest::newRow("1%2 failing") << "1%2"
                                 << "x" << 2;
    // 0 is a level in its own right and is not taken for a missing or unreadable element.
    QTest::newRow("0 empty") << "0"
                             << "" << 0;
    QTest::newRow("blanks around elements") << " 1 % 3 "
                                            << "x" << 3;
    // An element that is no integer counts as 3, and each element is judged separately: with "1%x"
    // an empty value still gets 1 and a failing one gets 3. An empty element before the separator
    // and a number too large fall back to 3 as well, whereas a wholly empty Level means no rule.
    QTest::newRow("word empty") << "x"
                                << "" << 3;
    QTest::newRow("word failing") << "x"
                                  << "x" << 3;
    QTest::newRow("word passing") << "x"
                                  << "5" << 1;
    QTest::newRow("1%word failing") << "1%x"
                                    << "x" << 3;
    QTest::newRow("1%word empty") << "1%x"
                                  << "" << 1;
    QTest::newRow("empty first element") << "%1"
                                         << "" << 3;
    QTest::newRow("too large") << "99999999999"
                               << "" << 3;
}

void TestRules::levels() {
    QFETCH(QString, level);
    QFETCH(QString, value);
    QFETCH(int, expected);
    // In Chars the % stands for a digit; in Level the same sign separates the elements.
    const TTest rule = Rule(Cp(level), "%");
    QCOMPARE(TestValue(rule, Cp(value)), expected);
}

// The check first drops characters that fit no kind of place in the mask, then wants a length that
// is a whole multiple of the mask's, then compares place by place, starting the mask again for
// each copy. # takes a digit, $ a Latin letter, & a Cyrillic letter and * any character.
void TestRules::mask_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    const QString date = "##.##.####";
    QTest::newRow("date") << date << "01.02.2009" << 1;
    QTest::newRow("short parts") << date << "1.2.2009" << 3;
    QTest::newRow("twice over") << date << "01.02.200931.12.2010" << 1;
    // Twenty characters make two copies of the mask, so the length is right, but the third
    // character of the second copy is 1 where the mask has a dot.
    QTest::newRow("second copy wrong") << date << "01.02.20093112.2.010" << 3;
    QTest::newRow("dot in digit place") << date << "01.02.20.9" << 3;
    QTest::newRow("digit in dot place") << date << "0102202009" << 3;
    QTest::newRow("foreign letter dropped") << date << "01.02.2009x" << 1;
    // Dropping the a leaves "01.0.2009", nine characters and so no multiple of ten. In the row
    // above, dropping the x leaves exactly ten.
    QTest::newRow("dropping shortens") << date << "01.0a.2009" << 3;
    // Both hyphens are dropped, which leaves the eight characters of "01022009".
    QTest::newRow("other separator dropped") << date << "01-02-2009" << 3;
    QTest::newRow("latin then digit") << "$#"
                                      << "a1B2" << 1;
    QTest::newRow("digit then latin") << "$#"
                                      << "1a" << 3;
    QTest::newRow("cyrillic letter") << "&"
                                     << "Жж" << 1;
    // Because of the * no character is foreign to this mask, so the blank stays and fills the
    // first place of the second copy.
    QTest::newRow("any character") << "*#"
                                   << "а1 2" << 1;
    QTest::newRow("empty value") << date << "" << 3;
}

void TestRules::mask() {
    QFETCH(QString, mask);
    QFETCH(QString, value);
    QFETCH(int, expected);
    const TTest rule = Rule("3", "", Cp(mask));
    QCOMPARE(TestValue(rule, Cp(value)), expected);
}

// A bound written as a date makes the check compare dates, both ends included. The value must be a
// real calendar date in the order day, month, four-digit year, though day and month may lack their
// leading zero. Anything else gets the failing level.
void TestRules::dateBounds_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    const QString lo = "01.09.2009", hi = "31.12.2009";
    QTest::newRow("at min") << lo << hi << "01.09.2009" << 1;
    QTest::newRow("day before min") << lo << hi << "31.08.2009" << 3;
    QTest::newRow("at max") << lo << hi << "31.12.2009" << 1;
    QTest::newRow("day after max") << lo << hi << "01.01.2010" << 3;
    QTest::newRow("year before, later day") << lo << hi << "15.10.2008" << 3;
    QTest::newRow("short day and month") << lo << hi << "1.9.2009" << 1;
    QTest::newRow("no such day") << lo << hi << "31.09.2009" << 3;
    QTest::newRow("leap day in a common year") << "01.01.2009"
                                               << ""
                                               << "29.02.2009" << 3;
    QTest::newRow("leap day") << "01.01.2008"
                              << ""
                              << "29.02.2008" << 1;
    // As text "01.02.2010" sorts before "02.01.2010", yet it is the later date. The next row turns
    // the same pair round with a max, where a text comparison would let the value through.
    QTest::newRow("month order, not text order") << "02.01.2010"
                                                 << ""
                                                 << "01.02.2010" << 1;
    QTest::newRow("max only") << ""
                              << "02.01.2010"
                              << "01.02.2010" << 3;
    QTest::newRow("two-digit year") << lo << hi << "01.10.09" << 3;
    QTest::newRow("month 13") << lo << hi << "01.13.2009" << 3;
    QTest::newRow("no date") << lo << hi << "abc" << 3;
    QTest::newRow("american order") << lo << hi << "12.31.2009" << 3;
    // The value is a good date, but a bound that cannot be read fails it. Only an empty bound
    // counts as no bound.
    QTest::newRow("bound no date") << "1.2.3"
                                   << ""
                                   << "01.09.2009" << 3;
    QTest::newRow("blank around") << lo << hi << " 01.10.2009" << 3;
}

void TestRules::dateBounds() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, value);
    QFETCH(int, expected);
    const TTest rule = Rule("3", "", "", Cp(min), Cp(max));
    QCOMPARE(TestValue(rule, Cp(value)), expected);
}

// Integer bounds are compared as signed 32-bit numbers, both ends included. The level "2%3" keeps
// the outcomes apart: 2 means that the value was empty, 3 that it missed a bound or that one side
// was no integer.
void TestRules::integerBounds_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("negative min") << "-5"
                                  << ""
                                  << "-3" << 1;
    QTest::newRow("below negative min") << "-5"
                                        << ""
                                        << "-6" << 3;
    QTest::newRow("int32 max") << ""
                               << "2147483647"
                               << "2147483647" << 1;
    // One above the largest 32-bit integer. If it wrapped it would turn negative and slip under
    // the max, so it has to be refused.
    QTest::newRow("beyond int32") << ""
                                  << "2147483647"
                                  << "2147483648" << 3;
    QTest::newRow("int32 min") << "-2147483648"
                               << ""
                               << "-2147483648" << 1;
    QTest::newRow("bound no integer") << "abc"
                                      << ""
                                      << "5" << 3;
    QTest::newRow("value no integer") << "0"
                                      << ""
                                      << "5x" << 3;
    QTest::newRow("empty value") << "0"
                                 << ""
                                 << "" << 2;
}

void TestRules::integerBounds() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, value);
    QFETCH(int, expected);
    const TTest rule = Rule("2%3", "", "", Cp(min), Cp(max));
    QCOMPARE(TestValue(rule, Cp(value)), expected);
}

// Length sets no limit of its own. Without bounds 100000 sevens need not form a number and pass;
// with a max the same text is far beyond 32 bits and fails; 99999 zeros before a 7 still read as
// 7, which is below 100.
void TestRules::longValues() {
    const TTest digits = Rule("3", "%");
    QCOMPARE(TestValue(digits, std::string(100000, '7')), 1);
    const TTest bounded = Rule("3", "%", "", "", "100");
    QCOMPARE(TestValue(bounded, std::string(100000, '7')), 3);
    QCOMPARE(TestValue(bounded, std::string(99999, '0') + "7"), 1);

    // Every byte, control characters included, against the name rule of the catalogue.
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    QCOMPARE(TestField("e101a", bytes), 3);
    // std::string counts zero bytes, so this is a long value of refused characters, not an empty
    // one.
    QCOMPARE(TestField("e101a", std::string(100000, '\0')), 3);

    // The value fills one copy of the mask exactly; with one digit fewer its length is no multiple
    // of the mask's.
    const TTest masked = Rule("3", "", std::string(100000, '#'));
    QCOMPARE(TestValue(masked, std::string(100000, '1')), 1);
    QCOMPARE(TestValue(masked, std::string(99999, '1')), 3);
}

// Supplies a main without an application object. The class with Q_OBJECT is declared in this .cpp,
// so moc's file has to be included after it.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"

// The check says which test decided the level, with the character or value that failed it;
// its level is TestValue's.
void TestRules::checkNamesTheFault_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<TFieldFault>("fault");
    QTest::addColumn<QString>("bad");
    using F = TFieldFault;
    QTest::newRow("passes") << "1%3"
                            << "%"
                            << ""
                            << "21"
                            << "100"
                            << "21" << 1 << F::None << "";
    QTest::newRow("no rule") << ""
                             << "%"
                             << ""
                             << ""
                             << ""
                             << "x" << 1 << F::None << "";
    QTest::newRow("empty may stay empty") << "1%3"
                                          << "%"
                                          << ""
                                          << "21"
                                          << "100"
                                          << "" << 1 << F::None << "";
    QTest::newRow("empty required") << "3"
                                    << "& -"
                                    << ""
                                    << ""
                                    << ""
                                    << "" << 3 << F::Missing << "";
    // "x" is no digit, yet the fault is None and not Chars: with a failing level of 1 the parts
    // are not checked, so there is nothing to name.
    QTest::newRow("level 1 checks nothing") << "1"
                                            << "%"
                                            << ""
                                            << ""
                                            << ""
                                            << "x" << 1 << F::None << "";
    QTest::newRow("first refused character") << "3"
                                             << "& -"
                                             << ""
                                             << ""
                                             << ""
                                             << "ИвI9" << 3 << F::Chars << "I";
    QTest::newRow("blank among digits") << "1%3"
                                        << "%"
                                        << ""
                                        << "21"
                                        << "100"
                                        << "5 0" << 3 << F::Chars << " ";
    QTest::newRow("below") << "1%3"
                           << "%"
                           << ""
                           << "21"
                           << "100"
                           << "20" << 3 << F::Min << "";
    QTest::newRow("above") << "1%3"
                           << "%"
                           << ""
                           << "21"
                           << "100"
                           << "101" << 3 << F::Max << "";
    // 4294967396 is 2 to the power 32 plus 100, so a conversion that wrapped would yield 100 and
    // pass. The fault is NoNumber rather than Max because there is no number to compare.
    QTest::newRow("beyond 32 bits") << "1%3"
                                    << "%"
                                    << ""
                                    << "21"
                                    << "100"
                                    << "4294967396" << 3 << F::NoNumber << "";
    // The value 5 is a number; the bound "x" is not. NoNumber covers both sides, so it does not
    // prove that the value is at fault.
    QTest::newRow("bound no number") << "2"
                                     << ""
                                     << ""
                                     << "x"
                                     << ""
                                     << "5" << 2 << F::NoNumber << "";
    // Eight characters against a mask of ten: no single place is to blame, so no character is
    // named. The next row has the right length and names the 1 standing where $ wants a letter.
    QTest::newRow("mask length") << "3"
                                 << ""
                                 << "##.##.####"
                                 << ""
                                 << ""
                                 << "1.2.2009" << 3 << F::Mask << "";
    QTest::newRow("mask place") << "3"
                                << ""
                                << "$#"
                                << ""
                                << ""
                                << "1a" << 3 << F::Mask << "1";
    QTest::newRow("date before") << "3"
                                 << ""
                                 << ""
                                 << "01.09.2009"
                                 << ""
                                 << "31.08.2009" << 3 << F::Min << "";
}

void TestRules::checkNamesTheFault() {
    QFETCH(QString, level);
    QFETCH(QString, chars);
    QFETCH(QString, mask);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, value);
    QFETCH(int, expected);
    QFETCH(TFieldFault, fault);
    QFETCH(QString, bad);
    const TTest rule = Rule(Cp(level), Cp(chars), Cp(mask), Cp(min), Cp(max));
    const TFieldCheck check = CheckValue(rule, Cp(value));
    QCOMPARE(check.Level, expected);
    QCOMPARE(TestValue(rule, Cp(value)), expected);
    QCOMPARE(check.Fault, fault);
    // Bad is zero when no character is to blame. That case needs its own branch, as a string built
    // from it would hold one zero byte instead of being empty like the table's "".
    QCOMPARE(Utf(check.Bad ? std::string(1, check.Bad) : std::string()), bad);
    // A bound fault names no character, so the check hands back the whole value in Value. For the
    // other faults this test does not look at that member.
    if (fault == TFieldFault::Min || fault == TFieldFault::Max)
        QCOMPARE(Utf(check.Value), value);
}
