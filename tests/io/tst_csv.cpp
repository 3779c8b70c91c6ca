// CSV writing and reading of the command-line tool.
#include "io/csv_in.h"
#include "io/csv_out.h"
#include "text/cp1251.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

// Checks the CSV writer TCsvOut and the reader TCsvIn, first against literal expectations and then
// against each other. A slot ending in _data fills a table, and Qt Test runs the slot of the same
// name once per row, which takes its columns with QFETCH. Declaring std::string as a metatype lets
// it be a column type. Writers are built with a null argument and their output is taken from
// Text(). The later tests need no expected text: random rows must survive writing and reading, and
// reading in blocks must match reading from memory.
Q_DECLARE_METATYPE(std::string)

class TestCsv final : public QObject {
    Q_OBJECT
private slots:
    void quoting_data();
    void quoting();
    void numbersAndRows();
    void numbers_data();
    void numbers();
    void text1251AsItsUtf8_data();
    void text1251AsItsUtf8();
    void reading_data();
    void reading();
    void faults_data();
    void faults();
    void lineNumbersCountBreaksInsideQuotes();
    void writeThenReadGivesFieldsBack();
    void blocksReadAsTheWhole_data();
    void blocksReadAsTheWhole();
};

void TestCsv::quoting_data() {
    // A field is put in quotes when it holds a comma, a quote, a line feed or a carriage return;
    // other fields stay as they are.
    QTest::addColumn<std::string>("field");
    QTest::addColumn<std::string>("written");
    QTest::newRow("plain") << std::string("Иванов И.И.") << std::string("Иванов И.И.");
    QTest::newRow("comma") << std::string("План приема, чел.")
                           << std::string("\"План приема, чел.\"");
    QTest::newRow("quote") << std::string("say \"hi\"") << std::string("\"say \"\"hi\"\"\"");
    // One quote becomes four: the opening one, the doubled pair that stands for it, and the
    // closing one.
    QTest::newRow("lone quote") << std::string("\"") << std::string("\"\"\"\"");
    QTest::newRow("line feed") << std::string("a\nb") << std::string("\"a\nb\"");
    QTest::newRow("carriage return") << std::string("a\rb") << std::string("\"a\rb\"");
    // A blank is no reason to quote, not even at the start of the field.
    QTest::newRow("leading blank") << std::string(" - x") << std::string(" - x");
    // An empty field writes nothing at all, so the row is a bare line feed.
    QTest::newRow("empty") << std::string() << std::string();
}

void TestCsv::quoting() {
    QFETCH(std::string, field);
    QFETCH(std::string, written);
    TCsvOut out(nullptr);
    out.Field(field);
    out.EndRow();
    // A row ends in a single line feed, without a carriage return.
    QCOMPARE(out.Text(), written + "\n");
}

void TestCsv::numbersAndRows() {
    TCsvOut out(nullptr);
    // Header ends its own line: the expected text has a break after it although EndRow is not
    // called, and the first number gets no comma before it.
    out.Header("a,b,c");
    out.Num(0);
    out.Num(-12);
    // This is 2 to the power 32, which would come out as 0 if it were cut to 32 bits.
    out.Num(4294967296);
    out.EndRow();
    // An empty first field shows only as the comma before the next one, so the second row begins
    // with ",1/2".
    out.Empty();
    out.Plain("1/2");
    // The comma inside the name must bring quotes here too, together with the conversion to UTF-8.
    out.Field1251("\xC8\xE2\xE0\xED\xEE\xE2, \xC8."); // "Иванов, И." in Windows-1251
    out.EndRow();
    QCOMPARE(out.Text(), std::string("a,b,c\n0,-12,4294967296\n,1/2,\"Иванов, И.\"\n"));
}

void TestCsv::numbers_data() {
    // Values on both sides of a power of ten change the digit count, while 1001, 1010 and 999000
    // show a zero lost inside or at the end. The smallest qint64 has no positive counterpart in
    // the same type, so it cannot simply be negated.
    QTest::addColumn<qint64>("value");
    // The edges of the digit table and of its two-part numbers.
    for (const qint64 v : {0LL,
                           7LL,
                           9LL,
                           10LL,
                           99LL,
                           100LL,
                           101LL,
                           999LL,
                           1000LL,
                           1001LL,
                           1010LL,
                           9999LL,
                           10000LL,
                           65535LL,
                           99999LL,
                           100000LL,
                           999000LL,
                           999999LL,
                           1000000LL,
                           1000001LL,
                           4294967296LL,
                           -1LL,
                           -1000LL,
                           std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()})
        QTest::addRow("%lld", v) << v;
}

void TestCsv::numbers() {
    QFETCH(qint64, value);
    TCsvOut out(nullptr);
    out.Num(value);
    // The second write follows a comma, so the value is checked both at the start of a row and
    // after a separator.
    out.Num(value);
    out.EndRow();
    const std::string v = std::to_string(value);
    QCOMPARE(out.Text(), v + "," + v + "\n");
    // PutNum takes an unsigned value, so a negative one would wrap to a huge number in the cast.
    if (value >= 0) { // the same digits written straight into a row
        char row[TCsvOut::kNumRoom + 1];
        char* end = TCsvOut::PutNum(row, static_cast<uint64_t>(value));
        // PutNum returns the end of the digits, and the string is built from that range, so no
        // terminating zero is needed.
        QCOMPARE(std::string(row, end), v);
    }
}

void TestCsv::text1251AsItsUtf8_data() {
    QTest::addColumn<std::string>("text"); // Windows-1251
    QTest::newRow("name") << std::string("\xCA\xE0\xE7\xE0\xEA\xEE\xE2\xE0 \xC5.\xCA.");
    QTest::newRow("quote among letters") << std::string("\xC4\"\xC0\xF0\xF2\xE0, \xC0.");
    QTest::newRow("quote last") << std::string("\xFF\"");
    QTest::newRow("line break first") << std::string("\n\xE0");
    QTest::newRow("carriage return") << std::string("\xB8\r");
    // Three bytes: the comma stands alone after a pair of letters, so a conversion that goes by
    // pairs must still notice that quotes are needed.
    QTest::newRow("comma as the odd last byte") << std::string("\xE0\xE0,");
    // Each of these bytes grows to three in UTF-8, the longest form a Windows-1251 character
    // takes, which presses hardest on the room reserved for the row.
    QTest::newRow("three-byte forms") << std::string("\x88\x99\xB9"); // euro, trade mark, No.
    QTest::newRow("empty") << std::string();
    std::string all;
    // The counter is an int because an unsigned char never falls below zero and the loop would not
    // end.
    for (int c = 255; c >= 0; --c)
        all += static_cast<char>(c);
    QTest::newRow("every byte") << all;
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](char c) {
                                 // Each byte is put to NeedsQuotes as a string of length one. What
                                 // remains is the longest run of different bytes that can go
                                 // through without quotes.
                                 return NeedsQuotes({&c, 1});
                             }),
              all.end());
    QTest::newRow("every byte that needs no quotes") << all;
}

void TestCsv::text1251AsItsUtf8() {
    // A Windows-1251 field is written as its UTF-8 form would be.
    QFETCH(std::string, text);
    // One writer converts by itself and the other gets text already converted, so equal output
    // proves conversion and quoting together.
    TCsvOut converted(nullptr), utf8(nullptr);
    converted.Field1251(text);
    // Written twice so that the field is also met after a comma.
    converted.Field1251(text);
    converted.EndRow();
    utf8.Field(cp::ToUtf8(text));
    utf8.Field(cp::ToUtf8(text));
    utf8.EndRow();
    QCOMPARE(converted.Text(), utf8.Text());
    // The same straight into a row, within the room it asks for.
    std::string row(TCsvOut::Room1251(text.size()) + 1, '#');
    // Put1251 writes the bare field, with no separator or row end, and returns its end. The row
    // has one byte more than Room1251 asks for, so it is not empty even for an empty text.
    char* end = TCsvOut::Put1251(row.data(), text);
    QVERIFY(end - row.data() <= static_cast<ptrdiff_t>(TCsvOut::Room1251(text.size())));
    // The extra byte must still hold its mark; a write past the promised room would have replaced
    // it.
    QCOMPARE(row.back(), '#');
    // EndRow is left out because the row written by Put1251 has no line break to compare with.
    TCsvOut one(nullptr);
    one.Field(cp::ToUtf8(text));
    QCOMPARE(std::string(row.data(), end), one.Text());
}

void TestCsv::reading_data() {
    QTest::addColumn<std::string>("data");
    // The data must not contain "|" itself, or the joined form would hide where one field ends and
    // the next begins.
    QTest::addColumn<QStringList>("records"); // fields joined by "|"
    QTest::newRow("lf") << std::string("a,b\n1,2\n") << QStringList{"a|b", "1|2"};
    QTest::newRow("crlf") << std::string("a,b\r\n1,2\r\n") << QStringList{"a|b", "1|2"};
    QTest::newRow("no final break") << std::string("a,b\n1,2") << QStringList{"a|b", "1|2"};
    // The byte order mark must not become part of the first field. The letter x also ends the hex
    // escape before it; a letter from a to f in its place would be read as part of the escape.
    QTest::newRow("bom") << std::string("\xEF\xBB\xBFx,y\n") << QStringList{"x|y"};
    // Three fields: a comma kept by its quotes, a doubled quote read as one, and an empty pair of
    // quotes read as an empty field.
    QTest::newRow("quoted") << std::string("\"a,b\",\"c\"\"d\",\"\"\n") << QStringList{"a,b|c\"d|"};
    QTest::newRow("quoted crlf") << std::string("\"a\"\r\n\"b\"\r\n") << QStringList{"a", "b"};
    QTest::newRow("break inside quotes")
        << std::string("\"a\nb\",c\nd,e\n") << QStringList{"a\nb|c", "d|e"};
    // Two commas separate three empty fields, which join to two bars.
    QTest::newRow("empty fields") << std::string(",,\n") << QStringList{"||"};
    // A comma as the last byte still opens one more, empty field.
    QTest::newRow("trailing comma at end") << std::string("a,") << QStringList{"a|"};
    // An empty line is a record of its own and is not skipped. Its joined form is "", which does
    // not tell one empty field from none; the round trip below checks the count.
    QTest::newRow("empty line") << std::string("a\n\nb\n") << QStringList{"a", "", "b"};
    // Empty input gives End at once, not a record with an empty field.
    QTest::newRow("nothing") << std::string() << QStringList{};
    // Lines longer than the sixteen bytes the reader looks at in one step.
    QTest::newRow("long lines") << std::string(
                                       "0,1001,Иванов И.И.,1,425,0\n1,1002,Петрова А.Б.,0,380,1\n")
                                << QStringList{"0|1001|Иванов И.И.|1|425|0",
                                               "1|1002|Петрова А.Б.|0|380|1"};
    QTest::newRow("long lines crlf")
        << std::string("0123456789,0123456789\r\nabcdefghijklmn,opqrstuvwxyz\r\n")
        << QStringList{"0123456789|0123456789", "abcdefghijklmn|opqrstuvwxyz"};
    // Counted from 0 at the line start, the comma is the last byte of the first sixteen in one
    // line and the first byte after them in the other.
    QTest::newRow("comma at byte 15 and 16")
        << std::string("aaaaaaaaaaaaaaa,b\naaaaaaaaaaaaaaaa,b\n")
        << QStringList{"aaaaaaaaaaaaaaa|b", "aaaaaaaaaaaaaaaa|b"};
    // The same two places for a line feed; the last line has no break and ends with the data.
    QTest::newRow("break at byte 15 and 16")
        << std::string("aaaaaaaaaaaaaaa\nbbbbbbbbbbbbbbbb\ncccccccccccccccccccc")
        << QStringList{"aaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb", "cccccccccccccccccccc"};
    // The carriage return is byte 15 of its line and the line feed byte 16, so a step of sixteen
    // bytes from the line start sees the first without the second. Neither may stay in the field.
    QTest::newRow("cr and break across a step")
        << std::string("aaaaaaaaaaaaaaa\r\nbbbbbbbbbbbbbbbbbbbb\r\n")
        << QStringList{"aaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb"};
    // A carriage return belongs to the line end only right before a line feed; before a letter or
    // a comma it is data.
    QTest::newRow("cr inside a long field") << std::string("aaaaaaa\rbbbbbbbbbbb,c\r,dddddddd\n")
                                            << QStringList{"aaaaaaa\rbbbbbbbbbbb|c\r|dddddddd"};
    // The quote comes at byte 21, after a whole step of plain bytes, so the reader has to change
    // over to quoted text in the middle of a record.
    QTest::newRow("quoted field after sixteen bytes")
        << std::string("aaaaaaaaaaaaaaaaaaaa,\"q,r\",z\nbbbbbbbbbbbbbbbbbbbb,y\n")
        << QStringList{"aaaaaaaaaaaaaaaaaaaa|q,r|z", "bbbbbbbbbbbbbbbbbbbb|y"};
    QTest::newRow("many fields in a long line") << std::string(40, ',') + "\n"
                                                << QStringList{QString(40, '|')};
}

void TestCsv::reading() {
    QFETCH(std::string, data);
    QFETCH(QStringList, records);
    TCsvIn in(data);
    QStringList got;
    for (auto r = in.Next(); r != TCsvIn::TRead::End; r = in.Next()) {
        // A failed comparison returns from the slot, so an Error here ends the loop as well as the
        // test.
        QCOMPARE(r, TCsvIn::TRead::Record);
        QStringList fields;
        for (size_t k = 0; k < in.Count(); ++k)
            fields << QString::fromStdString(in.Field(k));
        got << fields.join('|');
    }
    QCOMPARE(got, records);
}

void TestCsv::faults_data() {
    QTest::addColumn<std::string>("data");
    QTest::addColumn<int>("line");
    QTest::newRow("unclosed quote") << std::string("a\n\"b,c\nd\n") << 2;
    QTest::newRow("quote inside field") << std::string("a\nb\"c\n") << 2;
    QTest::newRow("text after closing quote") << std::string("\"a\"b,c\n") << 1;
    QTest::newRow("quote inside a long field")
        << std::string("0123456789012345678\n0123456789012345678\n0123456789012345678\"c\n") << 3;
    // 70 << 10 is 71680 bytes without a break.
    QTest::newRow("line past the bound")
        << std::string("a,b\n") + std::string(size_t{70} << 10, 'x') + "\nc\n"
        << 2;
}

void TestCsv::faults() {
    QFETCH(std::string, data);
    QFETCH(int, line);
    TCsvIn in(data);
    auto r = in.Next();
    // Good records before the fault are passed over. Should no fault come, the loop stops at End
    // and the next check fails.
    while (r == TCsvIn::TRead::Record)
        r = in.Next();
    QCOMPARE(r, TCsvIn::TRead::Error);
    QCOMPARE(in.Line(), size_t(line));
    // The wording is left free here; it only has to exist.
    QVERIFY(!in.Fault().empty());
}

void TestCsv::lineNumbersCountBreaksInsideQuotes() {
    const std::string data = "h\n\"x\ny\nz\"\nlast\n";
    TCsvIn in(data);
    QCOMPARE(in.Next(), TCsvIn::TRead::Record);
    QCOMPARE(in.Line(), size_t(1));
    QCOMPARE(in.Next(), TCsvIn::TRead::Record);
    QCOMPARE(in.Line(), size_t(2));
    QCOMPARE(in.Next(), TCsvIn::TRead::Record);
    // Both breaks inside the quotes and the one that ends the record were counted: 2 + 3 = 5.
    QCOMPARE(in.Line(), size_t(5));
    QCOMPARE(in.Field(0), std::string("last"));
    QCOMPARE(in.Next(), TCsvIn::TRead::End);
}

void TestCsv::writeThenReadGivesFieldsBack() {
    std::mt19937 rng(3);
    // The last two bytes are one UTF-8 letter; the code below relies on their being last.
    const std::string alphabet = "ab ,\"\n\r;\xD0\xAF";
    for (int round = 0; round < 200; ++round) {
        std::vector<std::vector<std::string>> rows(1 + rng() % 5);
        TCsvOut out(nullptr);
        for (auto& row : rows) {
            row.resize(1 + rng() % 4);
            for (auto& f : row) {
                // Zero to five characters, so empty fields are drawn as well.
                const size_t n = rng() % 6;
                for (size_t k = 0; k < n; ++k) {
                    // The alphabet has 10 bytes, so c runs from 0 to 8: 0 to 7 pick a single byte,
                    // and 8 takes the last two together.
                    const size_t c = rng() % (alphabet.size() - 1);
                    // The two bytes of "Я" stay together.
                    f += c + 2 >= alphabet.size() ? alphabet.substr(alphabet.size() - 2)
                                                  : alphabet.substr(c, 1);
                }
                out.Field(f);
            }
            out.EndRow();
        }
        TCsvIn in(out.Text());
        for (const auto& row : rows) {
            QCOMPARE(in.Next(), TCsvIn::TRead::Record);
            // A row of one empty field is written as a bare line feed and must come back as one
            // field, not none.
            QCOMPARE(in.Count(), row.size());
            for (size_t k = 0; k < row.size(); ++k)
                QCOMPARE(in.Field(k), row[k]);
        }
        // The final line break must not yield another, empty record.
        QCOMPARE(in.Next(), TCsvIn::TRead::End);
    }
}

namespace {

// Everything a reader reports, record by record: line, fields, and how it ended.
QStringList Trace(TCsvIn& in) {
    QStringList trace;
    for (;;) {
        const auto r = in.Next();
        if (r == TCsvIn::TRead::End)
            return trace << "end";
        // The message is part of the trace, so readers compared through it must agree on the line
        // and the wording of a fault too.
        if (r == TCsvIn::TRead::Error)
            return trace << QString("error at %1: %2").arg(in.Line()).arg(in.Fault().c_str());
        QStringList fields;
        // Field is asked for no index from kKeptFields on; fields beyond that enter the trace only
        // through Count().
        for (size_t k = 0; k < std::min(in.Count(), TCsvIn::kKeptFields); ++k)
            fields << QString::fromStdString(in.Field(k));
        trace << QString("%1 (%2): %3").arg(in.Line()).arg(in.Count()).arg(fields.join('|'));
    }
}

} // namespace

void TestCsv::blocksReadAsTheWhole_data() {
    QTest::addColumn<std::string>("data");
    // No expected result is given: the reader working from memory supplies it. Faulty data
    // therefore fits in this table as well as good data.
    QTest::newRow("plain") << std::string("a,b\n1,2\n");
    QTest::newRow("bom and crlf") << std::string("\xEF\xBB\xBFx,y\r\n1,2\r\n3,4");
    QTest::newRow("quotes") << std::string("\"a,b\",\"c\"\"d\",\"\"\r\n\"e\nf\",\"\"\"\"\n");
    QTest::newRow("cr inside") << std::string("a\rb,c\r\n\"q\"\r\r\n");
    QTest::newRow("trailing comma") << std::string("a,\n,\n,");
    QTest::newRow("empty lines") << std::string("\n\n\na\n\n");
    QTest::newRow("unclosed quote") << std::string("a\n\"b,c\nd\n");
    QTest::newRow("quote inside") << std::string("a\nbb\"c,d\n");
    QTest::newRow("text after quote") << std::string("x\n\"a\"b,c\n");
    // 101 empty fields and then 71, the second record without a final break.
    QTest::newRow("many fields") << std::string(100, ',') + "\n" + std::string(70, ',');
    QTest::newRow("bom alone") << std::string("\xEF\xBB\xBF");
    // The data ends before it is decided whether the mark is there, so the two bytes must be
    // treated alike however they arrive.
    QTest::newRow("half a bom") << std::string("\xEF\xBB");
    // Long lines of every kind of byte, so that steps of sixteen bytes meet each of them at
    // every offset, whole and cut by the blocks.
    std::mt19937 rng(11);
    // The comma stands three times to be drawn more often. The quote must stay last, because the
    // even rounds shorten the choice by one to leave it out; a stray quote soon ends the reading
    // with a fault.
    const std::string bytes = "abc0123,,,\r\n\"";
    for (int round = 0; round < 8; ++round) {
        std::string text;
        for (int line = 0; line < 20; ++line) {
            const size_t length = rng() % 40;
            for (size_t k = 0; k < length; ++k)
                text += bytes[rng() % (round % 2 ? bytes.size() : bytes.size() - 1)];
            // One line in four ends in CR LF.
            text += rng() % 4 ? "\n" : "\r\n";
        }
        QTest::newRow(("random long lines " + std::to_string(round)).c_str()) << text;
    }
}

// A source read in blocks of any size gives exactly what the whole text in memory gives,
// wherever the blocks cut records, line ends, quotes or the byte order mark.
void TestCsv::blocksReadAsTheWhole() {
    QFETCH(std::string, data);
    TCsvIn whole(data);
    const QStringList expected = Trace(whole);
    for (size_t block : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), size_t(64)}) {
        // Starts at 0 again for each block size, since every reader takes the data from the
        // beginning.
        size_t at = 0;
        TCsvIn in(
            [&](char* to, size_t room) {
                // The source gives at most one block, never more than the room offered, and 0 once
                // the data is used up.
                const size_t n = std::min({room, block, data.size() - at});
                std::memcpy(to, data.data() + at, n);
                // Captured by reference, so the next call goes on where this one stopped.
                at += n;
                return n;
            },
            block);
        QCOMPARE(Trace(in), expected);
    }
}

// A class with Q_OBJECT defined in a source file needs its moc code included there, after the
// class.
QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
