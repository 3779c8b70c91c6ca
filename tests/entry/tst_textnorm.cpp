/*
 * Pins down how typed Cyrillic text is tidied: blanks, hyphens, letter case, line breaks, refused
 * characters, and the pattern strings that stand for sets of characters. Literals pass through Cp
 * into the one-byte strings the routines take, and results come back through Utf for comparison.
 * Table-driven slots take their cases from the _data slot of the same name; the others build fixed
 * patterns, the whole alphabet, all 256 codes or a long pseudo-random text. The class has no
 * fields, so no slot hands anything to another.
 */
#include "entry/alphabet.h"
#include "entry/charset.h"
#include "entry/textnorm.h"

#include "support/core_state.h"
#include "support/text.h"

#include <QTest>

class TestTextNorm : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the _data partner by its name alone and runs the test once per row it adds, so
    // the two names have to change together.
    void capWords_data();
    void capWords();
    void capWordsWholeAlphabet();
    void normFIO_data();
    void normFIO();
    void oneSpace_data();
    void oneSpace();
    void dashSpace_data();
    void dashSpace();
    void memoLine_data();
    void memoLine();
    void trimChar_data();
    void trimChar();
    void expandChars_data();
    void expandChars();
    void expandCharsExact();
    void filterChars_data();
    void filterChars();
    void everyByteNormalised();
    void longHostileText();
    void droppedFromAName_data();
    void droppedFromAName();
};

void TestTextNorm::capWords_data() {
    // Columns must exist before the first row is added, and their names and types must match the
    // QFETCH calls in capWords.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks around") << "  северо-запад  "
                                   << "Северо-Запад";
    QTest::newRow("capitals") << "СЕВЕРО-ЗАПАД"
                              << "Северо-Запад";
    QTest::newRow("hyphen starts word") << "иван-чай"
                                        << "Иван-Чай";
    QTest::newRow("yo small") << "ёлка"
                              << "Ёлка";
    QTest::newRow("yo capital") << "ЁЛКА"
                                << "Ёлка";
    QTest::newRow("soft signs") << "ЬЫЪ"
                                << "Ьыъ";
    // A blank before the hyphen makes it a dash, which then gets a blank after it as well. Without
    // one, as in the next two rows, the hyphen joins its words and the blanks after it go.
    QTest::newRow("blank before hyphen") << "северо -запад"
                                         << "Северо - Запад";
    QTest::newRow("blank after hyphen") << "северо- запад"
                                        << "Северо-Запад";
    QTest::newRow("blanks after hyphen") << "северо-  запад"
                                         << "Северо-Запад";
    // The first hyphen has a blank before it, so both hyphens count as dashes. A blank is added
    // only after a hyphen, which is why the second one comes out as "Ббб- Ввв".
    QTest::newRow("one dash makes all dashes") << "ааа -ббб-ввв"
                                               << "Ааа - Ббб- Ввв";
    QTest::newRow("digit is no word start") << "ааа2ббб"
                                            << "Ааа2ббб";
    // The word starts at the digit, so the letter after it is already inside the word and stays
    // small.
    QTest::newRow("word begins with digit") << "ааа 2ббб"
                                            << "Ааа 2ббб";
    QTest::newRow("latin small") << "abc"
                                 << "abc";
    // Latin capitals are not lowered either: case changes touch Cyrillic letters only, in both
    // directions.
    QTest::newRow("latin capital") << "ABC"
                                   << "ABC";
    QTest::newRow("latin kept in words") << "иВАН ivan IVAN"
                                         << "Иван ivan IVAN";
    QTest::newRow("dot is no word start") << "а.б"
                                          << "А.б";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("hyphen only") << "-"
                                 << "-";
    QTest::newRow("runs of blanks") << "ааа    ббб   ввв"
                                    << "Ааа Ббб Ввв";
}

void TestTextNorm::capWords() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Comparing as QString lets a failing row print readable text instead of one-byte codes.
    QCOMPARE(Utf(CapWords(Cp(text))), expected);
}

void TestTextNorm::capWordsWholeAlphabet() {
    // Every letter maps by its position, including the Ь, Ы, Ъ order of the program's alphabet.
    const std::string small = SmallLetters();
    const std::string capital = CapitalLetters();
    // QCOMPARE leaves the function on failure, so the loop below, which indexes up to 32, runs
    // only when both strings have all 33 letters.
    QCOMPARE(small.size(), size_t{33});
    QCOMPARE(capital.size(), size_t{33});
    // The alphabet holds no blank or hyphen, so it is a single word: one capital followed by 32
    // small letters, whichever case went in.
    const std::string expected = capital.substr(0, 1) + small.substr(1);
    QCOMPARE(Utf(CapWords(small)), Utf(expected));
    QCOMPARE(Utf(CapWords(capital)), Utf(expected));
    for (size_t k = 0; k < 33; ++k) {
        QCOMPARE(ToCapital(small[k]), capital[k]);
        QCOMPARE(ToSmall(capital[k]), small[k]);
    }
}

void TestTextNorm::normFIO_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << "  ааа   ббб  "
                            << "Ааа Ббб";
    // CapWords keeps a lone "-", but a name may not begin or end with a hyphen, so here the end
    // hyphens are trimmed.
    QTest::newRow("hyphens at ends") << "-ааа-"
                                     << "Ааа";
    QTest::newRow("double hyphens at ends") << "--ааа--"
                                            << "Ааа";
    // A refused character leaves no gap: the parts on either side of the digit close up, and the
    // second part does not become a new word.
    QTest::newRow("digit dropped") << "ааа2ббб"
                                   << "Аааббб";
    // The bracket still counts when case is decided. The letter after it is no word start, so it
    // stays small even though, once the bracket is gone, a blank stands right before it.
    QTest::newRow("brackets dropped") << "ааа (ббб)"
                                      << "Ааа ббб";
    QTest::newRow("latin only") << "abc"
                                << "";
    // Trimming has to take blanks and hyphens in any mixture; removing just one kind would leave
    // part of "- -" behind.
    QTest::newRow("hyphens and blank") << "- -"
                                       << "";
    QTest::newRow("double surname") << "иванов-петров"
                                    << "Иванов-Петров";
    QTest::newRow("dashes around") << "- ааа -"
                                   << "Ааа";
    QTest::newRow("yo") << "ёЛКИН"
                        << "Ёлкин";
    // The tab is dropped, not turned into a blank, so the two parts join. MemoLine treats the same
    // character differently.
    QTest::newRow("tab inside") << "ааа\tббб"
                                << "Аааббб";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextNorm::normFIO() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Utf(NormFIO(Cp(text))), expected);
}

void TestTextNorm::oneSpace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The leading run vanishes, the inner run shrinks to one blank, and the trailing run also
    // keeps one: the end is not trimmed.
    QTest::newRow("trailing blank stays") << "  а  б  "
                                          << "а б ";
    QTest::newRow("no blanks") << "аб"
                               << "аб";
    QTest::newRow("blanks only") << "    "
                                 << "";
    // Since a tab is an ordinary character here, the blank after it is not a leading one and
    // stays.
    QTest::newRow("tab is no blank") << "\t а"
                                     << "\t а";
}

void TestTextNorm::oneSpace() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Utf(OneSpace(Cp(text))), expected);
}

void TestTextNorm::dashSpace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Without a hyphen the text is returned as it is; shrinking runs of blanks is the work of
    // OneSpace.
    QTest::newRow("no hyphen") << "а  б"
                               << "а  б";
    QTest::newRow("joining hyphen") << "а- б"
                                    << "а-б";
    QTest::newRow("dash gets blank") << "а -б"
                                     << "а - б";
    QTest::newRow("dash already spaced") << "а - б"
                                         << "а - б";
    // A dash that ends the text gets no blank after it, so no trailing blank appears.
    QTest::newRow("hyphen at end") << "а -"
                                   << "а -";
    QTest::newRow("every hyphen a dash") << "а -б-в"
                                         << "а - б- в";
    QTest::newRow("leading blank kept") << " -а"
                                        << " - а";
    QTest::newRow("double hyphen joined") << "а-- б"
                                          << "а--б";
}

void TestTextNorm::dashSpace() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Utf(DashSpace(Cp(text))), expected);
}

void TestTextNorm::memoLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Carriage return and line feed together give one blank, not two.
    QTest::newRow("two lines") << "ааа\r\nббб"
                               << "ааа ббб";
    // Breaks at the start leave nothing, while those at the end leave a single blank.
    QTest::newRow("breaks around") << "\r\nааа\r\n"
                                   << "ааа ";
    QTest::newRow("tab") << "а\tб"
                         << "а б";
    QTest::newRow("blank then break") << "а \nб"
                                      << "а б";
    QTest::newRow("breaks only") << "\r\n\r\n"
                                 << "";
}

void TestTextNorm::memoLine() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Utf(MemoLine(Cp(text))), expected);
}

void TestTextNorm::trimChar_data() {
    // Selects the routine under test: true runs TrimLeftChar, false TrimRightChar. Each must leave
    // the other end alone, as the first two rows show.
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("left") << true << "--а-"
                          << "а-";
    QTest::newRow("right") << false << "-а--"
                           << "-а";
    QTest::newRow("left all") << true << "---"
                              << "";
    QTest::newRow("right all") << false << "---"
                               << "";
    QTest::newRow("left empty") << true << ""
                                << "";
    QTest::newRow("right none") << false << "а"
                                << "а";
}

void TestTextNorm::trimChar() {
    QFETCH(bool, left);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::string t = Cp(text);
    QCOMPARE(Utf(left ? TrimLeftChar('-', t) : TrimRightChar('-', t)), expected);
}

void TestTextNorm::expandChars_data() {
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("size");
    // 33 capitals and 33 small letters, ё included in both.
    QTest::newRow("cyrillic") << QByteArray("&") << 66;
    QTest::newRow("digits #") << QByteArray("#") << 10;
    QTest::newRow("digits %") << QByteArray("%") << 10;
    QTest::newRow("latin") << QByteArray("$") << 52;
    // A star or question mark discards what the pattern has gathered so far and puts in the 224
    // codes from 32 to 255.
    QTest::newRow("star drops before") << QByteArray("a*") << 224;
    QTest::newRow("question drops before") << QByteArray("&&?") << 224;
    // Characters after the star are appended even if already present, so "a" occurs twice: 224 + 1
    // = 225. The size is thus a string length, not a count of distinct characters.
    QTest::newRow("appends after star") << QByteArray("*a") << 225;
    QTest::newRow("empty") << QByteArray("") << 0;
    // The 66 Cyrillic letters plus the blank and the hyphen, which stand for themselves.
    QTest::newRow("names allowed") << QByteArray("& -") << 68;
}

void TestTextNorm::expandChars() {
    QFETCH(QByteArray, pattern);
    QFETCH(int, size);
    const std::string set = ExpandChars(pattern.toStdString());
    QCOMPARE(int(set.size()), size);
    // The table form of a pattern holds exactly the characters of its set string.
    const TCharTable table = PatternTable(pattern.toStdString());
    const TCharTable fromSet = CharTable(set);
    QVERIFY(table == fromSet);
}

void TestTextNorm::expandCharsExact() {
    QCOMPARE(ExpandChars("# -"), std::string("0123456789 -"));
    QCOMPARE(Utf(ExpandChars("&")), Utf(CapitalLetters() + SmallLetters()));
    const std::string all = AllChars();
    QCOMPARE(all.size(), size_t{224});
    QCOMPARE(all.front(), ' ');
    // Where char is signed, the last code would read as -1, hence the cast before comparing with
    // 255.
    QCOMPARE(static_cast<unsigned char>(all.back()), 255);
    QCOMPARE(ExpandChars("a*"), all);
}

void TestTextNorm::filterChars_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Filtering only drops characters: the blank after "12" survives as a leading blank, because
    // nothing is trimmed here.
    QTest::newRow("names") << "12 аб-c"
                           << "& -"
                           << " аб-";
    QTest::newRow("digits") << "a1b2 3"
                            << "%"
                            << "123";
    QTest::newRow("star drops controls") << "а\tб\r\n"
                                         << "*"
                                         << "аб";
    // An empty pattern allows no character, so the result is empty rather than unfiltered.
    QTest::newRow("empty pattern") << "абв"
                                   << ""
                                   << "";
}

void TestTextNorm::filterChars() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Utf(FilterChars(Cp(text), Cp(pattern))), expected);
}

void TestTextNorm::everyByteNormalised() {
    // Codes 0 to 255 in order: only the letters survive, all small (the blank and the hyphen
    // that would start words are each followed by a sign), and the lone hyphen goes.
    std::string bytes;
    // The counter is an int because a one-byte counter could never reach 256 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    std::string small;
    for (int c = 0xE0; c <= 0xFF; ++c)
        small += static_cast<char>(c);
    const std::string yo = W("ё");
    // In Windows-1251 the two forms of ё come before the other letters, then 32 capitals, then 32
    // small ones. Lowered, they give ё twice and the small row twice, 66 letters in all.
    QCOMPARE(Utf(NormFIO(bytes)), Utf(yo + yo + small + small));
    QCOMPARE(Utf(MemoLine(bytes)), Utf(bytes.substr(32)));
}

void TestTextNorm::longHostileText() {
    // 100,000 pseudo-random bytes of every code: the routines must finish cleanly and NormFIO
    // must leave only its own characters, with no blank or hyphen at either end.
    std::string text;
    text.reserve(100000);
    // A fixed seed gives the same text on every run, so a failure can be repeated. The unsigned
    // multiplication below is meant to wrap modulo 2^32.
    uint32_t seed = 12345;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very short
        // periods.
        text += static_cast<char>((seed >> 16) & 0xFF);
    }
    const std::string norm = NormFIO(text);
    // Has to come before the checks of front() and back(), which are undefined on an empty string.
    QVERIFY(!norm.empty());
    const TCharTable allowed = PatternTable("& -");
    for (const char c : norm)
        QVERIFY(InTable(allowed, c));
    QVERIFY(norm.front() != ' ' && norm.front() != '-');
    QVERIFY(norm.back() != ' ' && norm.back() != '-');

    const std::string line = MemoLine(text);
    for (const char c : line)
        QVERIFY(static_cast<unsigned char>(c) >= 32);
    QVERIFY(!CapWords(text).empty());
    QCOMPARE(CapWords(std::string(100000, ' ')), std::string());
    QCOMPARE(OneSpace(std::string(100000, ' ')), std::string());
    // No blank stands before any of these hyphens, so none is a dash and the text must not grow.
    QCOMPARE(DashSpace(std::string(50000, '-')), std::string(50000, '-'));
    QCOMPARE(Utf(NormFIO(std::string(100000, '-') + W("ааа") + std::string(100000, '-'))),
             QString("Ааа"));
}

// Generates main() without an application object, which these plain string routines do not need.
QTEST_APPLESS_MAIN(TestTextNorm)
#include "tst_textnorm.moc"

// What leaving a name field removes that the user typed: each refused character once, in the
// order typed; blanks, case and the hyphens tidied at the ends are no loss. Whatever the list
// names is exactly what NormFIO drops.
void TestTextNorm::droppedFromAName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("dropped");
    QTest::newRow("clean") << "Иванов"
                           << "";
    QTest::newRow("case and blanks only") << "  иВАНОВ   петров "
                                          << "";
    QTest::newRow("hyphens at the ends") << "--Иванов-Петров--"
                                         << "";
    QTest::newRow("Latin letters") << "Ivanов"
                                   << "Ivan";
    // Six distinct characters out of seven typed: the second "v" is not listed again, which gives
    // "Ivano2".
    QTest::newRow("each once, in order") << "Ivanov2"
                                         << "Ivano2";
    QTest::newRow("digits and signs") << "Иванов (2009)!"
                                      << "(209)!";
    // The tab is removed by NormFIO yet not reported, so an empty list does not mean that the text
    // had no control characters.
    QTest::newRow("a tab inside") << "Иван\tов"
                                  << "";
    QTest::newRow("only Latin") << "abc"
                                << "abc";
}

void TestTextNorm::droppedFromAName() {
    QFETCH(QString, typed);
    QFETCH(QString, dropped);
    const std::string t = Cp(typed);
    QCOMPARE(Utf(FIODropped(t)), dropped);
    const std::string clean = NormFIO(t);
    // Checks one direction only: whatever is listed must be absent from the tidied name. A
    // character dropped without being listed, like the tab above, does not fail here.
    for (const char c : FIODropped(t))
        QVERIFY(clean.find(c) == std::string::npos);
}
