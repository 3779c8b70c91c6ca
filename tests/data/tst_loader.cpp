// LoadData on small hand-made line lists: the fields of both line kinds, the grouping of
// applications by applicant, and the lines that break the format.
#include "data/loader.h"
#include "data/model.h"
#include "support/core_state.h"
#include "support/dataset_checks.h"
#include "text/cp1251.h"

#include <QtTest>

namespace {

// The explicit length keeps NUL bytes, which packed lines may hold; a conversion through a plain C
// string would stop at the first of them. Str does the same in the other direction.
QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<int>(s.size()));
}
std::string Str(const QByteArray& b) {
    return std::string(b.constData(), b.size());
}
// Takes the first byte of the converted text. That is the whole letter, since CP1251 holds a
// Cyrillic letter in one byte where UTF-8 needs two.
char Cyr(const char* utf8) {
    return W(utf8)[0];
}

// n empty lists of two places
void Lists(int n) {
    // Replaces whatever lists are there, so a test can call this again after init with another n.
    // The codes run from L0 to L(n-1).
    MC.clear();
    for (int k = 0; k < n; ++k) {
        TMC l;
        l.Code = std::to_string(k);
        l.Code.insert(l.Code.begin(), 'L');
        l.Plan = 2;
        l.Items.assign(2, -1);
        MC.push_back(l);
    }
}

// An applicant line: registration number "1100", original, no benefit, average 4.00.
std::string Applicant() {
    // The initials come before the surname, and the second letter is the first initial, so this
    // loads as "Петров И.П.". The fourth byte, 0x8C, is 140, and 260 + 140 gives the average of
    // 400.
    std::string line = "\x11\x11\x81\x8C";
    line += W("ПИПетров");
    return line;
}

// An application line of priority p to list s with total 215 and profile score 72.
QByteArray App(int p, int s) {
    QByteArray b;
    // The list number is stored with 40 added, so s = -1 gives byte 39; the row with a negative
    // list number is made this way.
    b += static_cast<char>(40 + s);
    // The priority fills the top three bits, and the low three bits hold the hundreds digit plus
    // 1. With the nibbles of the next byte, 0x26, the digits are 3-1, 2-1 and 6-1, which is the
    // total 215.
    b += static_cast<char>(p << 5 | 3);
    b += static_cast<char>(0x26);
    b += static_cast<char>(40 + 72);
    return b;
}

// "Abit/Prior/Spec" of every application, joined by ","
QString Summary() {
    // Follows the order of MB, so one comparison covers which lines were kept, whose they are and
    // how they are ordered.
    QStringList parts;
    for (const TMB& b : MB)
        parts << QString("%1/%2/%3").arg(b.Abit).arg(b.Prior).arg(b.Spec);
    return parts.join(',');
}

} // namespace

// The tests feed lines to the loader and read the result from the global arrays MA and MB. A _data
// slot supplies the rows for the test of the same name. The lists in MC must be in place before a
// load, because an application whose list number is outside them is dropped.
class TestLoader final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetCore();
        // With 46 lists the highest valid number is 45, which a row of applicationLine_data uses.
        // The tests of the bounds cut this to 4.
        Lists(46);
    }
    void cleanupTestCase() { ResetCore(); }

    void emptyLists() {
        LoadData({}, {});
        QVERIFY(MA.empty());
        QVERIFY(MB.empty());
        QCOMPARE(MemoBCount(), size_t(0));

        LoadData({Applicant(), Applicant()}, {});
        QCOMPARE(MA.size(), size_t(2));
        QVERIFY(MB.empty());
    }

    void applicantLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("regNom");
        QTest::addColumn<QByteArray>("fio");
        QTest::addColumn<int>("orig");
        QTest::addColumn<int>("attBal");
        QTest::addColumn<int>("lgota");
        const char I = Cyr("И"), P = Cyr("П");
        const QByteArray ivanov = Bytes(W("Иванов"));

        // The third byte, 0x82, splits into 8, an original, and 2, which is benefit kind 1 because
        // the kind is the nibble less 1. The length 4 is passed explicitly so that rows with zero
        // bytes are not cut short.
        QTest::newRow("ordinary") << (QByteArray("\x1B\x23\x82\x8C", 4) + P + I + ivanov)
                                  << QByteArray("1312") << Bytes(W("Иванов И.П.")) << 1 << 400 << 1;
        QTest::newRow("exactly 6 characters: empty surname")
            << (QByteArray("\x1B\x23\x82\x8C", 4) + P + I) << QByteArray("1312")
            << Bytes(W(" И.П.")) << 1 << 400 << 1;
        QTest::newRow("high nibble 9 is a copy")
            << (QByteArray("\x1B\x23\x91\x8C", 4) + P + I) << QByteArray("1312")
            << Bytes(W(" И.П.")) << 0 << 400 << 0;
        QTest::newRow("high nibble 0 is a copy, benefit nibble 4 kind 3")
            << (QByteArray("\x1B\x23\x04\x8C", 4) + P + I) << QByteArray("1312")
            << Bytes(W(" И.П.")) << 0 << 400 << 3;
        QTest::newRow("benefit nibble 0 is kind 0")
            << (QByteArray("\x1B\x23\x80\x8C", 4) + P + I) << QByteArray("1312")
            << Bytes(W(" И.П.")) << 1 << 400 << 0;
        QTest::newRow("benefit nibble 12 (a letter) is taken as kind 0")
            << (QByteArray("\x1B\x23\x8C\x8C", 4) + P + I) << QByteArray("1312")
            << Bytes(W(" И.П.")) << 1 << 400 << 0;
        QTest::newRow("average byte 0 is 260, NUL bytes anywhere")
            << (QByteArray("\x00\x00\x00\x00", 4) + P + I) << QByteArray("0000")
            << Bytes(W(" И.П.")) << 0 << 260 << 0;
        QTest::newRow("average byte 255 is 515")
            << (QByteArray("\xE0\x12\x81\xFF", 4) + P + I + ivanov) << QByteArray("E001")
            << Bytes(W("Иванов И.П.")) << 1 << 515 << 0;
        QTest::newRow("CR and LF in the packed bytes")
            << (QByteArray("\x0D\x0A\x81\x0A", 4) + P + I + ivanov) << QByteArray("0509")
            << Bytes(W("Иванов И.П.")) << 1 << 270 << 0;
        // Missing characters read as empty fields, which decode like padding with "0".
        QTest::newRow("short line of 3 characters")
            << QByteArray("\x1B\x23\x82", 3) << QByteArray("1312") << QByteArray(" ..") << 1 << 308
            << 1;
        // All four packed bytes read as the character "0", 0x30: the high nibble 3 is not an
        // original, and the average is 260 + 48 = 308.
        QTest::newRow("empty line")
            << QByteArray() << QByteArray("3020") << QByteArray(" ..") << 0 << 308 << 0;
    }
    void applicantLine() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, regNom);
        QFETCH(QByteArray, fio);
        QFETCH(int, orig);
        QFETCH(int, attBal);
        QFETCH(int, lgota);
        LoadData({Str(line)}, {});
        QCOMPARE(MA.size(), size_t(1));
        const TMA& a = MA[0];
        QCOMPARE(Bytes(a.RegNom), regNom);
        QCOMPARE(Bytes(a.FIO), fio);
        QCOMPARE(int(a.Orig), orig);
        QCOMPARE(int(a.AttBal), attBal);
        QCOMPARE(int(a.Lgota), lgota);
        QCOMPARE(a.Place, -1);
    }

    void applicationLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("sumBal");
        QTest::addColumn<int>("profBal");

        QTest::newRow("ordinary") << QByteArray("\x2B\x23\x26\x70", 4) << 3 << 215 << 72;
        QTest::newRow("bits 4-3 of position 2 are not read")
            << QByteArray("\x28\x3B\x11\x28", 4) << 0 << 200 << 0;
        // The first byte, 0x55, is 85, and 85 - 40 = 45, the last of the 46 lists.
        QTest::newRow("total nibbles 1, 1, 1 give 0")
            << QByteArray("\x55\x21\x11\x3C", 4) << 45 << 0 << 20;
        QTest::newRow("hundreds 6 and nines")
            << QByteArray("\x28\x27\xAA\x8C", 4) << 0 << 699 << 100;
        // 0x1E is 30, and 30 - 40 = -10, which wraps to 65536 - 10 = 65526 in an unsigned 16-bit
        // field.
        QTest::newRow("profile byte below 40 keeps the low 16 bits")
            << QByteArray("\x28\x21\x11\x1E", 4) << 0 << 0 << 65526;
        QTest::newRow("letters in the total are taken as 0")
            << QByteArray("\x28\x21\xC1\x3C", 4) << 0 << 0 << 20;
        QTest::newRow("characters after the fourth are not read")
            << QByteArray("\x2B\x23\x26\x70\xFF\x00\x0A", 7) << 3 << 215 << 72;
    }
    void applicationLine() {
        QFETCH(QByteArray, line);
        QFETCH(int, spec);
        QFETCH(int, sumBal);
        QFETCH(int, profBal);
        // One applicant is enough: every row has priority 1 in its second byte and so opens
        // applicant 0.
        LoadData({Applicant()}, {Str(line)});
        QCOMPARE(MB.size(), size_t(1));
        const TMB& b = MB[0];
        QCOMPARE(b.Abit, 0);
        QCOMPARE(int(b.Prior), 1);
        QCOMPARE(b.Spec, spec);
        QCOMPARE(int(b.SumBal), sumBal);
        QCOMPARE(int(b.ProfBal), profBal);
    }

    // Each priority-1 line opens the next applicant; priorities 0, 6 and 7 are loaded into
    // the current applicant's run.
    void grouping() {
        std::vector<std::string> b;
        for (const auto& [p, s] : std::vector<std::pair<int, int>>{
                 {1, 5}, {2, 6}, {3, 7}, {1, 5}, {0, 8}, {7, 9}, {6, 1}, {1, 2}, {2, 3}})
            b.push_back(Str(App(p, s)));
        LoadData({Applicant(), Applicant(), Applicant()}, b);
        QCOMPARE(Summary(), QString("0/1/5,0/2/6,0/3/7,1/1/5,1/0/8,1/7/9,1/6/1,2/1/2,2/2/3"));
        QCOMPARE(MemoBCount(), size_t(9));
        QCOMPARE(QString::fromStdString(InvariantBreach()), QString());
    }

    // Lines that would leave an index outside its array are dropped, a broken first choice
    // with the rest of its run; the other lines keep their applicants.
    void brokenLines_data() {
        QTest::addColumn<int>("applicants");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("kept");

        QTest::newRow("application before any priority-1 line")
            << 2 << QList<QByteArray>{App(2, 0), App(1, 1), App(2, 2)} << "0/1/1,0/2/2";
        // The cut line still has its second byte, so its priority 1 is known and it uses up
        // applicant 1. App(2, 1) is dropped with it, and the next first choice goes to applicant
        // 2.
        QTest::newRow("short priority-1 line: its applicant keeps no application")
            << 3 << QList<QByteArray>{App(1, 0), App(1, 3).left(3), App(2, 1), App(1, 2)}
            << "0/1/0,2/1/2";
        QTest::newRow("short line of another priority")
            << 2 << QList<QByteArray>{App(1, 0), App(2, 1).left(2), App(3, 3)} << "0/1/0,0/3/3";
        // The priority sits in the second byte, so a line without one cannot open a run, and
        // applicant 0 is still free for App(1, 0).
        QTest::newRow("empty and one-character lines open nothing")
            << 2 << QList<QByteArray>{QByteArray(), QByteArray("x"), App(1, 0), QByteArray()}
            << "0/1/0";
        // The tests that use these rows set up four lists, so number 4 is the first one outside.
        QTest::newRow("list number beyond the lists, not a first choice")
            << 2 << QList<QByteArray>{App(1, 0), App(2, 4), App(3, 1)} << "0/1/0,0/3/1";
        QTest::newRow("negative list number")
            << 2 << QList<QByteArray>{App(1, -1), App(2, 1), App(1, 2)} << "1/1/2";
        // The third first choice finds no applicant left. App(2, 3) goes with it and is not added
        // to applicant 1.
        QTest::newRow("more priority-1 lines than applicants")
            << 2 << QList<QByteArray>{App(1, 0), App(1, 1), App(1, 2), App(2, 3)} << "0/1/0,1/1/1";
        QTest::newRow("no applicants at all") << 0 << QList<QByteArray>{App(1, 0), App(2, 1)} << "";
    }
    void brokenLines() {
        QFETCH(int, applicants);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, kept);
        Lists(4);
        std::vector<std::string> b;
        for (const QByteArray& l : lines)
            b.push_back(Str(l));
        LoadData(std::vector<std::string>(applicants, Applicant()), b);
        QCOMPARE(Summary(), kept);
        QCOMPARE(MemoBCount(), MB.size());
        QCOMPARE(QString::fromStdString(InvariantBreach()), QString());
    }

    // Decoded while there are no lists yet and other arrays are in place (as on another thread
    // during the start): nothing global changes until the lines are kept, and then the same
    // lines are kept as by a load.
    void decodedBeforeTheLists_data() { brokenLines_data(); }
    void decodedBeforeTheLists() {
        QFETCH(int, applicants);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, kept);
        std::vector<std::string> b;
        for (const QByteArray& l : lines)
            b.push_back(Str(l));
        Lists(0);
        LoadData({Applicant()}, {});
        // Added outside a load, so MemoBCount stays 0 while Summary shows one application. Both
        // must read the same after DecodeData.
        MB.push_back(TMB{0, 1, 0, 200, 70});
        TDecodedData data = DecodeData(std::vector<std::string>(applicants, Applicant()), b);
        QCOMPARE(MA.size(), size_t(1));
        QCOMPARE(Summary(), QString("0/1/0"));
        QCOMPARE(MemoBCount(), size_t(0));
        // The lists appear only now, so list numbers can be checked against them no earlier than
        // in KeepData.
        Lists(4);
        KeepData(std::move(data));
        // No row has exactly one applicant, so a match also shows that the single old one was
        // replaced.
        QCOMPARE(int(MA.size()), applicants);
        QCOMPARE(Summary(), kept);
        QCOMPARE(MemoBCount(), MB.size());
        QCOMPARE(QString::fromStdString(InvariantBreach()), QString());
    }

    // The kept count is the dataset's: a registration that appends to MB does not change it.
    void memoBCountIsTheDatasets() {
        LoadData({Applicant()}, {Str(App(1, 0)), Str(App(2, 1))});
        // MB now holds three applications while the count stays 2. The next load replaces both,
        // leaving 1 and 1.
        MB.push_back(TMB{});
        QCOMPARE(MemoBCount(), size_t(2));
        LoadData({Applicant()}, {Str(App(1, 0))});
        QCOMPARE(MB.size(), size_t(1));
        QCOMPARE(MemoBCount(), size_t(1));
    }
};

QTEST_APPLESS_MAIN(TestLoader)
#include "tst_loader.moc"
