// The strict UTF-8 decoder and the Windows-1251 conversions built on it.
#include "support/text.h"
#include "text/cp1251.h"
#include "text/utf8.h"

#include <QTest>

namespace {

// Keeps the length of the array, so a NUL inside the text does not cut it short.
std::string Bytes(const QByteArray& b) {
    return b.toStdString();
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs its partner once for each row, so
// the names and types in QFETCH must match the columns added there.
class TestUtf8 final : public QObject {
    Q_OBJECT

private slots:
    // A text, whether it is well-formed, whether Windows-1251 holds it, and what it becomes.
    void decode_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("representable");
        QTest::addColumn<QByteArray>("cp1251");
        QTest::newRow("empty") << QByteArray() << true << true << QByteArray();
        // The length is given because the constructor would otherwise stop at the NUL and test
        // just "a".
        QTest::newRow("ascii with NUL")
            << QByteArray("a\0,", 3) << true << true << QByteArray("a\0,", 3);
        QTest::newRow("cyrillic") << QByteArray("Жук") << true << true
                                  << QByteArray("\xC6\xF3\xEA");
        QTest::newRow("euro sign, 3 bytes")
            << QByteArray("€") << true << true << QByteArray("\x88");
        QTest::newRow("numero sign") << QByteArray("№") << true << true << QByteArray("\xB9");
        // Well-formed but without a byte in the encoding: the whole character becomes one "?",
        // however many bytes it had. In the malformed rows below each broken byte gives its own
        // "?".
        QTest::newRow("u umlaut: no 1251 byte")
            << QByteArray("ü") << true << false << QByteArray("?");
        QTest::newRow("CJK: no 1251 byte") << QByteArray("中") << true << false << QByteArray("?");
        QTest::newRow("4 bytes, U+1F600")
            << QByteArray("\xF0\x9F\x98\x80") << true << false << QByteArray("?");
        QTest::newRow("U+10FFFF, the last")
            << QByteArray("\xF4\x8F\xBF\xBF") << true << false << QByteArray("?");
        // The payload bits of C0 AC are 0x2C, a comma that needs only one byte. A lenient decoder
        // would produce a comma here that a search of the raw bytes does not see.
        QTest::newRow("overlong comma C0 AC")
            << QByteArray("\xC0\xAC") << false << false << QByteArray("??");
        QTest::newRow("overlong C1 BF")
            << QByteArray("\xC1\xBF") << false << false << QByteArray("??");
        QTest::newRow("overlong 3 bytes E0 80 AC")
            << QByteArray("\xE0\x80\xAC") << false << false << QByteArray("???");
        // Just below the limit: E0 9F BF carries 0x7FF, which fits in two bytes. The first proper
        // three-byte sequence is E0 A0 80, U+0800.
        QTest::newRow("overlong 3 bytes of U+07FF")
            << QByteArray("\xE0\x9F\xBF") << false << false << QByteArray("???");
        QTest::newRow("overlong 4 bytes F0 80 80 AC")
            << QByteArray("\xF0\x80\x80\xAC") << false << false << QByteArray("????");
        // ED A0 80 carries 0xD000 + 0x800 = 0xD800. Surrogates belong to UTF-16 and are malformed
        // in UTF-8, although the bit pattern looks regular.
        QTest::newRow("surrogate D800")
            << QByteArray("\xED\xA0\x80") << false << false << QByteArray("???");
        QTest::newRow("surrogate DFFF")
            << QByteArray("\xED\xBF\xBF") << false << false << QByteArray("???");
        QTest::newRow("U+D7FF before the surrogates")
            << QByteArray("\xED\x9F\xBF") << true << false << QByteArray("?");
        // F4 90 80 80 carries 0x100000 + 0x10000 = 0x110000, one past the last code point.
        QTest::newRow("above U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << false << false << QByteArray("????");
        QTest::newRow("F5 lead byte")
            << QByteArray("\xF5\x80\x80\x80") << false << false << QByteArray("????");
        QTest::newRow("FF byte") << QByteArray("a\xFF") << false << false << QByteArray("a?");
        QTest::newRow("lone continuation")
            << QByteArray("\x80x") << false << false << QByteArray("?x");
        // The text ends where a continuation byte is due, so the decoder has to check the length
        // before it reads on.
        QTest::newRow("truncated 2 bytes at end")
            << QByteArray("a\xD0") << false << false << QByteArray("a?");
        QTest::newRow("truncated 3 bytes at end")
            << QByteArray("\xE2\x82") << false << false << QByteArray("??");
        // The lead byte announces a second one, but the comma is not a continuation byte. It must
        // survive as itself; swallowing it would lose a separator.
        QTest::newRow("truncated, ascii follows")
            << QByteArray("\xD0,") << false << false << QByteArray("?,");
        // The letter's own first byte is a lead byte, so decoding has to start afresh there: three
        // "?" for the cut sequence, then 0xC6.
        QTest::newRow("truncated 4 bytes, letter follows")
            << QByteArray("\xF0\x9F\x98Ж") << false << false << QByteArray("???\xC6");
    }

    void decode() {
        QFETCH(QByteArray, utf8);
        QFETCH(bool, valid);
        QFETCH(bool, representable);
        QFETCH(QByteArray, cp1251);
        const std::string s = Bytes(utf8);
        // The three functions are checked on the same bytes. Malformed text is expected to be not
        // representable either, while FromUtf8 still gives a result with "?" in place of what it
        // cannot convert.
        QCOMPARE(utf8::Valid(s), valid);
        QCOMPARE(cp::Representable(s), representable);
        QCOMPARE(QByteArray::fromStdString(cp::FromUtf8(s)), cp1251);
    }

    // Next stands on every sequence start in turn; a broken byte is one step of its own.
    void nextSteps_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QList<uint>>("codePoints");
        const uint broken = utf8::kBroken;
        // One character of each length, 1, 2, 3 and 4 bytes, so a step of the wrong size shows up
        // in the next value.
        QTest::newRow("mixed") << QByteArray("aЖ€\xF0\x9F\x98\x80")
                               << QList<uint>{'a', 0x0416, 0x20AC, 0x1F600};
        QTest::newRow("overlong then ascii")
            << QByteArray("\xC0\xAC,") << QList<uint>{broken, broken, ','};
        QTest::newRow("surrogate then letter")
            << QByteArray("\xED\xA0\x80я") << QList<uint>{broken, broken, broken, 0x044F};
    }

    void nextSteps() {
        QFETCH(QByteArray, utf8);
        QFETCH(QList<uint>, codePoints);
        const std::string s = Bytes(utf8);
        QList<uint> got;
        // The loop has no increment of its own because Next moves i. It ends only if each call
        // advances, broken bytes included.
        for (size_t i = 0; i < s.size();)
            got << uint(utf8::Next(s, i));
        QCOMPARE(got, codePoints);
    }

    // Every letter of the encoding, both ways: А..я are 0xC0..0xFF, Ё 0xA8, ё 0xB8.
    void letters_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("letter");
        // Ё and ё are left out since they lie outside the unbroken run. Index 31 gives 0xDF for Я
        // and 0xFF for я.
        const QString upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
        const QString lower = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
        for (int k = 0; k < 32; ++k) {
            QTest::addRow("%s", QString(upper[k]).toUtf8().constData())
                << 0xC0 + k << QString(upper[k]);
            QTest::addRow("%s", QString(lower[k]).toUtf8().constData())
                << 0xE0 + k << QString(lower[k]);
        }
        QTest::newRow("Ё") << 0xA8 << "Ё";
        QTest::newRow("ё") << 0xB8 << "ё";
    }

    void letters() {
        QFETCH(int, byte);
        QFETCH(QString, letter);
        // Built from the byte directly, so the expected value does not depend on the conversions
        // under test.
        const std::string b(1, char(byte));
        QCOMPARE(Utf(b), letter);
        QCOMPARE(Cp(letter), b);
        QCOMPARE(int(cp::FromUnicode(letter[0].unicode())), byte);
        QVERIFY(cp::Representable(letter.toStdString()));
    }

    // Each byte comes back unchanged from its UTF-8 form, which is well-formed.
    void everyByteRoundTrips() {
        // The range includes 0x98, to which Windows-1251 assigns no character; it too must map to
        // a code point that leads back to the same byte.
        for (int c = 0; c < 256; ++c) {
            const std::string b(1, char(c));
            const std::string u = cp::ToUtf8(b);
            QVERIFY2(utf8::Valid(u), qPrintable(QString::number(c)));
            QCOMPARE(int(cp::ToUnicode(uchar(c))), int(QString::fromStdString(u)[0].unicode()));
            QCOMPARE(cp::FromUtf8(u), b);
        }
    }

    void appendEncodesEveryLength_data() {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QByteArray>("utf8");
        // The rows stand on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800,
        // 0xFFFF and 0x10000. For U+0080 the lead byte is 0xC0 + 2 and the second 0x80 + 0.
        QTest::newRow("U+007F") << 0x7Fu << QByteArray("\x7F");
        QTest::newRow("U+0080") << 0x80u << QByteArray("\xC2\x80");
        QTest::newRow("U+07FF") << 0x7FFu << QByteArray("\xDF\xBF");
        QTest::newRow("U+0800") << 0x800u << QByteArray("\xE0\xA0\x80");
        QTest::newRow("U+FFFF") << 0xFFFFu << QByteArray("\xEF\xBF\xBF");
        QTest::newRow("U+10000") << 0x10000u << QByteArray("\xF0\x90\x80\x80");
        QTest::newRow("U+10FFFF") << 0x10FFFFu << QByteArray("\xF4\x8F\xBF\xBF");
    }

    void appendEncodesEveryLength() {
        QFETCH(uint, codePoint);
        QFETCH(QByteArray, utf8);
        std::string out;
        utf8::Append(out, char32_t(codePoint));
        QCOMPARE(QByteArray::fromStdString(out), utf8);
        size_t i = 0;
        // Reads the encoded bytes back. With i at the end afterwards, the sequence was taken in a
        // single step with nothing left over.
        QCOMPARE(uint(utf8::Next(out, i)), codePoint);
        QCOMPARE(i, out.size());
    }
};

// Runs the tests without creating an application object, which these plain string checks do not
// need.
QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
