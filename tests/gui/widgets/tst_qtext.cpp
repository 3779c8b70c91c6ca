// The GUI boundary of the text encoding: QString to Windows-1251 through the strict decoder,
// and back.
#include "gui/widgets/qtext.h"

#include <QTest>

// Checks FromQ against a table of texts and expected bytes, one question mark standing for each
// character without a Windows-1251 byte, then sends all 256 byte values through Q and back.
class TestQText final : public QObject {
    Q_OBJECT

private slots:
    void fromQ_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cp1251");
        QTest::newRow("empty") << QString() << QByteArray();
        // Ё (A8) and ё (B8) lie outside the unbroken run А to я at C0 to FF, so a plain offset
        // would miss them.
        QTest::newRow("cyrillic, Ё and ё") << "ЁжИк ёж" << QByteArray("\xA8\xE6\xC8\xEA \xB8\xE6");
        // The explicit length 2 is needed: without it QByteArray would stop at the NUL and be
        // empty.
        QTest::newRow("NUL kept") << QString(QChar(0)) + "a" << QByteArray("\0a", 2);
        QTest::newRow("no 1251 byte") << "aüb" << QByteArray("a?b");
        QTest::newRow("beyond the BMP: one character, one ?")
            << QString::fromUcs4(U"x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("lone high surrogate")
            << QString("a") + QChar(0xD800) + "b" << QByteArray("a?b");
        QTest::newRow("lone low surrogate at the end")
            << QString("a") + QChar(0xDC00) << QByteArray("a?");
        QTest::newRow("replacement character") << QString(QChar(0xFFFD)) << QByteArray("?");
    }

    void fromQ() {
        QFETCH(QString, text);
        QFETCH(QByteArray, cp1251);
        QCOMPARE(QByteArray::fromStdString(FromQ(text)), cp1251);
    }

    void everyByteRoundTrips() {
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
        // the loop.
        for (int c = 0; c < 256; ++c) {
            const std::string b(1, char(c));
            QCOMPARE(Q(b).size(), 1);
            QCOMPARE(FromQ(Q(b)), b);
        }
    }
};

QTEST_APPLESS_MAIN(TestQText)
#include "tst_qtext.moc"
