// The field decoder of the packed dataset: every type on ordinary and boundary bytes.
#include "data/loader.h"
#include "support/core_state.h"
#include "text/cp1251.h"

#include <QtTest>

namespace {

// Passes the size explicitly, because a std::string may hold NUL bytes at which the pointer-only
// constructor would stop.
QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<int>(s.size()));
}

} // namespace

class TestDecode final : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before every table row, not just once per test function, so no row depends
    // on state left by an earlier one.
    void init() { ResetCore(); }
    void cleanupTestCase() { ResetCore(); }

    void hexDigit_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QChar>("digit");
        QTest::newRow("0") << 0 << QChar('0');
        QTest::newRow("9") << 9 << QChar('9');
        QTest::newRow("10") << 10 << QChar('A');
        QTest::newRow("15") << 15 << QChar('F');
        QTest::newRow("16 is beyond the digits") << 16 << QChar('0');
        // Digits stored plus one are read by subtracting one, so a zero nibble wraps to 255 in 8
        // bits. The fallback to '0' makes nibble 0 decode like nibble 1, which rows of types 0, 7
        // and 10 rely on.
        QTest::newRow("255, the 8-bit minus one of 0") << 255 << QChar('0');
    }
    void hexDigit() {
        QFETCH(int, value);
        QFETCH(QChar, digit);
        QCOMPARE(QChar(HexDigit(static_cast<uint8_t>(value))), digit);
    }

    // The number before the colon in a row name is the field type. Short input is padded with '0'
    // characters (0x30), so the results expected for empty input follow from the bits of that
    // character.
    void decodeField_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        const QByteArray orig = Bytes(W("Оригинал"));
        const QByteArray copy = Bytes(W("Копия"));

        // registration number
        QTest::newRow("0: nibbles E, 0, 1, 2")
            << 0 << QByteArray("\xE0\x12", 2) << QByteArray("E001");
        // The high nibble F and the low three bits of 0xF8, which are 0, come out unchanged; the
        // two nibbles of 0xFF each come out one less, as E.
        QTest::newRow("0: bit 3 of the first byte is not read")
            << 0 << QByteArray("\xF8\xFF", 2) << QByteArray("F0EE");
        QTest::newRow("0: digit nibble 0 reads like 1")
            << 0 << QByteArray("\x07\x01", 2) << QByteArray("0700");
        // The explicit length matters: without it the array would end at the first NUL and become
        // the empty input of the next row, which gives 3020.
        QTest::newRow("0: NUL bytes") << 0 << QByteArray("\x00\x00", 2) << QByteArray("0000");
        // The padding is 0x30 twice: 3 and 0 unchanged, then 3 - 1 = 2, and 0 by the fallback.
        QTest::newRow("0: empty input works on \"00\"") << 0 << QByteArray() << QByteArray("3020");
        QTest::newRow("0: one character is padded with \"0\"")
            << 0 << QByteArray("\x1A") << QByteArray("1220");
        // the plain types
        QTest::newRow("1: the input itself") << 1 << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("1: empty input padded") << 1 << QByteArray() << QByteArray("00");
        QTest::newRow("2: first character") << 2 << QByteArray("xy") << QByteArray("x");
        QTest::newRow("3: first character of padding") << 3 << QByteArray() << QByteArray("0");
        // list number and profile score
        QTest::newRow("4: 40 is list 0") << 4 << QByteArray("(") << QByteArray("0");
        // The list number is the byte less 40: 85 - 40 = 45, the last index of the 46 lists.
        QTest::newRow("4: 85 is list 45") << 4 << QByteArray("U") << QByteArray("45");
        QTest::newRow("4: below 40 is negative") << 4 << QByteArray("\x00", 1) << QByteArray("-40");
        QTest::newRow("8: 140 is 100") << 8 << QByteArray("\x8C") << QByteArray("100");
        // The byte has to be read as unsigned: 255 - 40 = 215, where a signed char would give -41.
        QTest::newRow("8: 255 is 215") << 8 << QByteArray("\xFF") << QByteArray("215");
        // original or copy
        QTest::newRow("5: high nibble 8") << 5 << QByteArray("\x80") << orig;
        // Only the high nibble decides, and each tested value other than 8 means a copy.
        QTest::newRow("5: high nibble 8, any low nibble") << 5 << QByteArray("\x8F") << orig;
        QTest::newRow("5: high nibble 9") << 5 << QByteArray("\x91") << copy;
        QTest::newRow("5: high nibble 0") << 5 << QByteArray("\x01") << copy;
        QTest::newRow("5: all bits") << 5 << QByteArray("\xFF") << copy;
        // priority
        QTest::newRow("6: priority 1") << 6 << QByteArray("\x23") << QByteArray("1");
        // The priority is the top three bits: 0xA0 starts with 101, which is 5.
        QTest::newRow("6: priority 5") << 6 << QByteArray("\xA0") << QByteArray("5");
        QTest::newRow("6: priority 7") << 6 << QByteArray("\xFF") << QByteArray("7");
        QTest::newRow("6: priority 0") << 6 << QByteArray("\x1F") << QByteArray("0");
        // The padding character 0x30 starts with the bits 001.
        QTest::newRow("6: empty input gives 1") << 6 << QByteArray() << QByteArray("1");
        // total score
        QTest::newRow("7: nibbles 1, 1, 1 give 0")
            << 7 << QByteArray("\x21\x11") << QByteArray("000");
        QTest::newRow("7: nibbles 3, 2, 6 give 215")
            << 7 << QByteArray("\x43\x26") << QByteArray("215");
        // The low three bits of 0xFB are 3, then come nibbles 10 and 1; less one each, they give
        // 2, 9 and 0.
        QTest::newRow("7: bits 7-3 of the first byte are not read")
            << 7 << QByteArray("\xFB\xA1") << QByteArray("290");
        QTest::newRow("7: nibble 7 (hundreds 6)")
            << 7 << QByteArray("\x07\xAA") << QByteArray("699");
        QTest::newRow("7: nibble 0 reads like 1")
            << 7 << QByteArray("\x20\x01", 2) << QByteArray("000");
        // The digits are hexadecimal and not checked to be decimal: 12 - 1 = 11 is B and 15 - 1 =
        // 14 is E.
        QTest::newRow("7: nibbles 11 to 15 are letters")
            << 7 << QByteArray("\x22\xCF") << QByteArray("1BE");
        // certificate average
        QTest::newRow("9: byte 0 is 260") << 9 << QByteArray("\x00", 1) << QByteArray("260");
        // The byte is added to 260 in a type wider than 8 bits: 255 + 260 = 515.
        QTest::newRow("9: byte 255 is 515") << 9 << QByteArray("\xFF") << QByteArray("515");
        QTest::newRow("9: byte 140 is 400") << 9 << QByteArray("\x8C") << QByteArray("400");
        // benefit kind
        QTest::newRow("10: nibble 1 is kind 0") << 10 << QByteArray("\x81") << QByteArray("0");
        QTest::newRow("10: nibble 0 is kind 0 too") << 10 << QByteArray("\x80") << QByteArray("0");
        QTest::newRow("10: nibble 4 is kind 3") << 10 << QByteArray("\x04") << QByteArray("3");
        QTest::newRow("10: nibble 12 is a letter") << 10 << QByteArray("\x0C") << QByteArray("B");
        // no such type
        QTest::newRow("-1") << -1 << QByteArray("ab") << QByteArray();
        // An unknown type gives an empty string even though the input is not empty.
        QTest::newRow("11") << 11 << QByteArray("ab") << QByteArray();
    }
    void decodeField() {
        QFETCH(int, type);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        // Both sides are compared as byte arrays with their lengths, so a NUL in the input or
        // output is not lost.
        QCOMPARE(Bytes(DecodeField(type, input.toStdString())), output);
    }
};

QTEST_APPLESS_MAIN(TestDecode)
#include "tst_decode.moc"
