/*
 * Checks the averages and sums that are worked out from text, and the catalogue lookups that go
 * with them. AttCountsUsable judges three counts, and AttAverage turns them into an average in
 * hundredths. ExamList finds the exam fields for a faculty and specialty as names joined by plus
 * signs; ProfBalOf and SumBalOf then fetch the value of each name through a callback, so no form
 * is needed here. LgotaKind finds a number for a text. The lookups read the shared store, which
 * init resets before each row.
 */
#include "conf/catalogue.h"
#include "conf/store.h"
#include "entry/scores.h"

#include "support/core_state.h"
#include "support/text.h"

#include <QTest>

#include <map>

namespace {

// True when name is exactly one of EkzNames: the exam fields a form reads, and nothing else.
bool IsEkzName(const std::string& name) {
    for (const char* ekz : EkzNames)
        if (name == ekz)
            return true;
    return false;
}

} // namespace

class TestScores : public QObject {
    Q_OBJECT
private slots:
    void init();
    void attAverage_data();
    void attAverage();
    void attCountsUsable_data();
    void attCountsUsable();
    void usableCountsAverageInRange();
    void scoreSums_data();
    void scoreSums();
    void examList_data();
    void examList();
    void examListFromCatalogueSums();
    void lgotaKind_data();
    void lgotaKind();
    void ekzNames();
};

// examList ends with FollowLinks at 0 and does not put it back itself, so this reset is what
// stands between that mode and the next row.
void TestScores::init() {
    ResetStore();
}

// The result is (5*t5 + 4*t4 + 3*t3) / (t5 + t4 + t3) in hundredths, with an exact half going to
// the even neighbour. 4, 1 and 3 give 33/8 = 4.125, so 412.5 becomes 412; 5, 1 and 2 give 35/8 =
// 4.375, so 437.5 becomes 438. Rounding halves up would make the first 413.
void TestScores::attAverage_data() {
    QTest::addColumn<QString>("t5");
    QTest::addColumn<QString>("t4");
    QTest::addColumn<QString>("t3");
    QTest::addColumn<int>("average");
    QTest::newRow("half down to even") << "4"
                                       << "1"
                                       << "3" << 412;
    QTest::newRow("half up to even") << "5"
                                     << "1"
                                     << "2" << 438;
    QTest::newRow("two thirds") << "10"
                                << "5"
                                << "0" << 467;
    QTest::newRow("only threes") << "0"
                                 << "0"
                                 << "1" << 300;
    QTest::newRow("only fives") << "7"
                                << "0"
                                << "0" << 500;
    QTest::newRow("fours and threes") << "0"
                                      << "1"
                                      << "1" << 350;
    QTest::newRow("leading zeros") << "0004"
                                   << "01"
                                   << "003" << 412;
    QTest::newRow("blanks around") << " 4 "
                                   << "1"
                                   << "3\t" << 412;
    // Each count fits 16 bits, but the weighted sum is 12 * 65535 = 786420, so the sums need a
    // wider type than the counts.
    QTest::newRow("largest counts") << "65535"
                                    << "65535"
                                    << "65535" << 400;
    // Not usable counts (see attCountsUsable): never a division by zero.
    QTest::newRow("all zero") << "0"
                              << "0"
                              << "0" << 0;
    QTest::newRow("zeros written long") << "00"
                                        << "000"
                                        << "0" << 0;
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << 0;
    // "abc" counts as 0, which leaves one four and one three: 7/2 = 3.5.
    QTest::newRow("no integer counts 0") << "abc"
                                         << "1"
                                         << "1" << 350;
    // 65536 keeps its low 16 bits, which are 0, and the single three gives 300. The result does
    // not show that a count was cut; AttCountsUsable is the one that refuses such a count.
    QTest::newRow("beyond 16 bits truncated") << "65536"
                                              << "0"
                                              << "1" << 300;
}

void TestScores::attAverage() {
    QFETCH(QString, t5);
    QFETCH(QString, t4);
    QFETCH(QString, t3);
    QFETCH(int, average);
    QCOMPARE(int(AttAverage(Cp(t5), Cp(t4), Cp(t3))), average);
}

// Counts are usable when each is an integer from 0 to 65535, with blanks around it allowed, and at
// least one is not zero. This is stricter than AttAverage, which takes a malformed count as 0 and
// carries on.
void TestScores::attCountsUsable_data() {
    QTest::addColumn<QString>("t5");
    QTest::addColumn<QString>("t4");
    QTest::addColumn<QString>("t3");
    QTest::addColumn<bool>("usable");
    QTest::newRow("one three") << "0"
                               << "0"
                               << "1" << true;
    QTest::newRow("ordinary") << "4"
                              << "1"
                              << "3" << true;
    QTest::newRow("all zero") << "0"
                              << "0"
                              << "0" << false;
    QTest::newRow("zeros written long") << "00"
                                        << "000"
                                        << "0" << false;
    // The limit is on the value, not on the length of the text: this one is 7.
    QTest::newRow("many leading zeros") << "0000000000000000000007"
                                        << "0"
                                        << "0" << true;
    QTest::newRow("blanks around") << " 5 "
                                   << "0"
                                   << "0" << true;
    QTest::newRow("16-bit limit") << "65535"
                                  << "65535"
                                  << "65535" << true;
    QTest::newRow("beyond 16 bits") << "65536"
                                    << "0"
                                    << "0" << false;
    // One count out of range spoils the set, even though the other two would give an average.
    QTest::newRow("beyond 16 bits, others fine") << "1"
                                                 << "2"
                                                 << "65536" << false;
    QTest::newRow("beyond 32 bits") << "99999999999"
                                    << "1"
                                    << "1" << false;
    QTest::newRow("negative") << "-1"
                              << "2"
                              << "0" << false;
    QTest::newRow("empty") << ""
                           << "1"
                           << "1" << false;
    QTest::newRow("letter") << "5a"
                            << "0"
                            << "0" << false;
}

void TestScores::attCountsUsable() {
    QFETCH(QString, t5);
    QFETCH(QString, t4);
    QFETCH(QString, t3);
    QFETCH(bool, usable);
    QCOMPARE(AttCountsUsable(Cp(t5), Cp(t4), Cp(t3)), usable);
}

// The loops make 5 * 4 * 4 = 80 combinations, of which the one with three zeros is skipped as
// unusable. A mean of the marks 3, 4 and 5 cannot leave 300 to 500, so a result outside it means
// that a sum overflowed or the division went wrong.
void TestScores::usableCountsAverageInRange() {
    // Whatever usable counts hold, the average is a certificate average.
    for (int x : {0, 1, 2, 17, 65535})
        for (int y : {0, 1, 3, 65535})
            for (int z : {0, 1, 9, 65535}) {
                const std::string a = std::to_string(x), b = std::to_string(y),
                                  c = std::to_string(z);
                if (!AttCountsUsable(a, b, c))
                    continue;
                const int avg = AttAverage(a, b, c);
                // This test has no row names, so the message carries the three counts to tell
                // which combination failed.
                QVERIFY2(avg >= 300 && avg <= 500, (a + " " + b + " " + c).c_str());
            }
}

// prof is the value of the first name in the list and sum the total over all names, the first
// included: 70 + 55 + 60 = 185. A field that is empty, no integer or beyond 32 bits counts as 0,
// and the others are still added.
void TestScores::scoreSums_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("prof");
    QTest::addColumn<int>("sum");
    QTest::newRow("three exams") << "e140n+e143n+e158n" << 70 << 185;
    QTest::newRow("one exam") << "e158n" << 60 << 60;
    QTest::newRow("empty list") << "" << 0 << 0;
    QTest::newRow("empty profile field") << "e152n+e140n+e158n" << 0 << 130;
    QTest::newRow("field no integer") << "e146n+e140n" << 0 << 70;
    QTest::newRow("field beyond 32 bits") << "e155n+e158n" << 0 << 60;
    // The total is kept in 16 bits: 65535 + 65535 = 131070, and 131070 - 65536 = 65534. A name
    // listed twice is added twice.
    QTest::newRow("sum wraps at 16 bits") << "e149n+e149n" << 65535 << 65534;
    QTest::newRow("empty name inside") << "e140n++e143n" << 70 << 125;
    QTest::newRow("trailing plus") << "e140n+" << 70 << 70;
    // Names reach the callback with their blanks, and " e140n" is no key of the map, so both count
    // as 0.
    QTest::newRow("names untrimmed") << " e140n+ e143n" << 0 << 0;
    QTest::newRow("no exam field") << "zzz" << 0 << 0;
}

void TestScores::scoreSums() {
    QFETCH(QString, list);
    QFETCH(int, prof);
    QFETCH(int, sum);
    const std::map<std::string, std::string> fields = {
        {"e140n", "70"}, {"e143n", "55"},         {"e146n", "x12"}, {"e149n", "65535"},
        {"e152n", ""},   {"e155n", "2147483648"}, {"e158n", "60"},  {"e161n", ""}};
    // Plays the part of the form: a known field gives its text, which may be empty, and an unknown
    // name gives "0". It holds fields by reference, so it must not be used after this function
    // ends.
    const TEkzBal ekzBal = [&](const std::string& name) {
        const auto it = fields.find(name);
        return it == fields.end() ? std::string("0") : it->second;
    };
    QCOMPARE(int(ProfBalOf(Cp(list), ekzBal)), prof);
    QCOMPARE(int(SumBalOf(Cp(list), ekzBal)), sum);
}

// d is a faculty and a specialty joined by %. Both have to match: a specialty listed under one
// faculty is not found under another or under none, and the result is then empty.
void TestScores::examList_data() {
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("list");
    QTest::newRow("drawing") << "ЭМФ%261001 - Технология художественной обработки материалов"
                             << "e140n+e143n+e158n+e155n";
    QTest::newRow("shortened") << "Сокр.%151001 Сокр. - Технология машиностроения"
                               << "e140n+e143n";
    QTest::newRow("first item") << "ТЭФ%140101 - Тепловые электрические станции"
                                << "e140n+e143n+e158n";
    QTest::newRow("social studies first") << "ФЭУ%040201 - Социология"
                                          << "e152n+e140n+e158n";
    QTest::newRow("empty") << ""
                           << "";
    // A row with a faculty and no specialty reaches the group's first item, no exam list.
    QTest::newRow("no specialty") << "ТЭФ%"
                                  << "140101 - Тепловые электрические станции";
    QTest::newRow("no faculty") << "%140101 - Тепловые электрические станции"
                                << "";
    QTest::newRow("wrong faculty") << "ИФФ%140101 - Тепловые электрические станции"
                                   << "";
}

void TestScores::examList() {
    QFETCH(QString, d);
    QFETCH(QString, list);
    // The first call runs in the mode that init leaves, the second with links off, and both must
    // give the same list.
    QCOMPARE(Utf(ExamList(Cp(d))), list);
    // The list is reached through a link whatever the caller's mode, which is put back.
    SetFollowLinks(0);
    QCOMPARE(Utf(ExamList(Cp(d))), list);
    QCOMPARE(int(FollowLinks), 0);
}

// Feeds a list from the catalogue into both sums. e140n stands first and gives 80, and the total
// is 80 + 64 + 71 = 215.
void TestScores::examListFromCatalogueSums() {
    const TEkzBal ekzBal = [](const std::string& name) {
        if (name == "e140n")
            return std::string("80");
        if (name == "e143n")
            return std::string("64");
        if (name == "e158n")
            return std::string("71");
        // An exam field without a score gives empty text and any other name "0"; either way it
        // adds nothing.
        return std::string(IsEkzName(name) ? "" : "0");
    };
    const std::string tef = ExamList(W("ТЭФ%140101 - Тепловые электрические станции"));
    QCOMPARE(int(ProfBalOf(tef, ekzBal)), 80);
    QCOMPARE(int(SumBalOf(tef, ekzBal)), 215);
    // What comes back here is the text of an item, not a list. It holds no plus sign, so it is
    // taken as one name, which is no exam field and gives 0.
    const std::string noSpec = ExamList(W("ТЭФ%"));
    QCOMPARE(int(ProfBalOf(noSpec, ekzBal)), 0);
    QCOMPARE(int(SumBalOf(noSpec, ekzBal)), 0);
}

// Index 0 gives 0 without a lookup, so "Сирота" is 0 there but 2 at index 4. Otherwise the text is
// looked up and must match to the letter, case included. A text that is not found gives 0 too, so
// the result does not tell a misspelling from no entry.
void TestScores::lgotaKind_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("none") << 0 << "Нет" << 0;
    QTest::newRow("first item needs no lookup") << 0 << "Сирота" << 0;
    QTest::newRow("orphan") << 4 << "Сирота" << 2;
    QTest::newRow("contract 3 years") << 10 << "Военнослужащий-контрактник более 3 лет" << 2;
    QTest::newRow("contract 15 years") << 9 << "Военнослужащий-контрактник более 15 лет" << 3;
    QTest::newRow("olympiad winner") << 1 << "Победитель Всероссийской олимпиады" << 3;
    QTest::newRow("yo in name") << 3 << "Победитель или призёр олимпиады ПАЛВИС" << 1;
    QTest::newRow("misspelt") << 1 << "Победитель Всероссийской олимпиадЫ" << 0;
    // % and [1] have a meaning in a catalogue path. The text is a plain name here, so neither may
    // lead to the item "Сирота", which would give 2.
    QTest::newRow("trailing separator") << 4 << "Сирота%" << 0;
    QTest::newRow("index suffix") << 4 << "Сирота[1]" << 0;
    QTest::newRow("empty") << 4 << "" << 0;
}

void TestScores::lgotaKind() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(int(LgotaKind(index, Cp(text))), kind);
}

// Comparing position by position fixes the order of EkzNames as well as its content. The names
// refused at the end show that case is not folded, blanks are not trimmed and a neighbouring
// number does not match.
void TestScores::ekzNames() {
    const char* expected[] = {"e140n", "e143n", "e146n", "e149n",
                              "e152n", "e155n", "e158n", "e161n"};
    for (size_t i = 0; i < EkzNames.size(); ++i) {
        QCOMPARE(EkzNames[i], expected[i]);
        QVERIFY(IsEkzName(expected[i]));
    }
    QVERIFY(!IsEkzName("E140N"));
    QVERIFY(!IsEkzName("e140n "));
    QVERIFY(!IsEkzName("e141n"));
    QVERIFY(!IsEkzName(""));
}

QTEST_APPLESS_MAIN(TestScores)
#include "tst_scores.moc"
