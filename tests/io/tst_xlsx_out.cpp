// The XLSX writer, read back the way a spreadsheet program reads the file: titles, numbers as
// numbers, the frozen header row, the plan's edge as a line, the sheet's name, and a write
// that fails leaving nothing behind.
#include "io/xlsx_out.h"
#include "support/xlsx_read.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Each test writes a small table to a temporary folder with WriteXlsx, parses the file again with
// ReadXlsx and checks the parsed sheet, so writer and reader are exercised together. Sample builds
// the table and WriteAndRead makes the round trip; tests that need an existing target or a failing
// write call WriteXlsx themselves. The folder must outlive any reading from it, as QTemporaryDir
// deletes its contents when it goes out of scope.
QString Qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// edge counts the data rows above the line, and nullopt means no line. Row k = 2 alone is a copy,
// so a test can tell the rows apart.
TTable Sample(std::optional<size_t> edge) {
    TTable t;
    t.Name = "140101";
    t.Title = "140101 - Тепловые электрические станции";
    t.Columns = {{"NN", 30}, {"ФИО", 130}, {"Копия", 70}, {"Ср.балл аттестата", 100}};
    for (int k = 1; k <= 3; ++k)
        t.Rows.push_back({TTableCell::Of(std::to_string(k), k), TTableCell::Of("Иванов И.И."),
                          TTableCell::Of(k == 2 ? "Копия" : "Оригинал"),
                          TTableCell::Of("4,38", 4.38)});
    t.Edge = edge;
    return t;
}

// Faults end the program through qFatal because QVERIFY expands to a bare return, which a function
// returning a value can't contain.
TXlsxSheet WriteAndRead(const TTable& table, const QTemporaryDir& dir) {
    const std::string path = QDir(dir.path()).filePath("t.xlsx").toStdString();
    const std::string fault = WriteXlsx(table, path);
    if (!fault.empty())
        qFatal("WriteXlsx: %s", fault.c_str());
    TXlsxSheet sheet;
    std::string readFault;
    if (!ReadXlsx(path, sheet, readFault))
        qFatal("ReadXlsx: %s", readFault.c_str());
    return sheet;
}

} // namespace

class TXlsxOutTest final : public QObject {
    Q_OBJECT
private slots:
    void titlesNumbersAndFrozenHeader() {
        QTemporaryDir dir;
        const TXlsxSheet s = WriteAndRead(Sample(std::nullopt), dir);
        QCOMPARE(s.Name, std::string("№ 140101"));
        QCOMPARE(s.Cells.at("B1").Value, std::string("ФИО"));
        QCOMPARE(s.Cells.at("D1").Value, std::string("Ср.балл аттестата"));
        QVERIFY(s.Cells.at("A1").Bold);
        QVERIFY(!s.Cells.at("A1").IsNumber);
        // 4.38 is a number, whatever text the screen showed for it.
        QVERIFY(s.Cells.at("D2").IsNumber);
        QCOMPARE(s.Cells.at("D2").Value, std::string("4.38"));
        // Titles take sheet row 1, so data row k lands on row k + 1: A3 holds k = 2.
        QVERIFY(s.Cells.at("A3").IsNumber);
        QCOMPARE(s.Cells.at("A3").Value, std::string("2"));
        QCOMPARE(s.Cells.at("C3").Value, std::string("Копия"));
        QVERIFY(!s.Cells.at("C3").IsNumber);
        QVERIFY(!s.Cells.at("D2").Bold);
        // A2 is the first cell that scrolls, which keeps row 1 in view.
        QCOMPARE(s.FrozenAt, std::string("A2"));
        QCOMPARE(s.MaxRow, 4);
        // Printed from a spreadsheet program, the titles head every page; the sheet's name is
        // quoted where the references need it.
        std::string book;
        QVERIFY(ReadXlsxPart(QDir(dir.path()).filePath("t.xlsx").toStdString(), "xl/workbook.xml",
                             book));
        QVERIFY2(book.find("'№ 140101'!$1:$1") != std::string::npos, book.c_str());
    }

    void planEdge_data() {
        QTest::addColumn<int>("edge"); // -1: none
        QTest::addColumn<int>("lineBelowRow");
        QTest::newRow("none") << -1 << 0;
        // An edge of 2 puts the line under the second data row, which is sheet row 3.
        QTest::newRow("two of three within the plan") << 2 << 3;
        QTest::newRow("plan of none: below the titles") << 0 << 1;
    }
    void planEdge() {
        QFETCH(int, edge);
        QFETCH(int, lineBelowRow);
        QTemporaryDir dir;
        // The sign is tested before the cast, since -1 as size_t would become a huge edge rather
        // than none.
        const TXlsxSheet s = WriteAndRead(
            Sample(edge < 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(edge))),
            dir);
        for (int row = 1; row <= 4; ++row)
            for (const char* col : {"A", "B", "C", "D"}) {
                const std::string ref = col + std::to_string(row);
                // The plan's line takes precedence over the titles' own: with edge 0, row 1 is
                // medium, not thin.
                const std::string want = row == lineBelowRow ? "medium" : row == 1 ? "thin" : "";
                // Even a cell without a border must be present; checking first also keeps at()
                // from throwing.
                QVERIFY2(s.Cells.count(ref) == 1, ref.c_str());
                QCOMPARE(s.Cells.at(ref).Bottom, want);
            }
    }

    void shortRowsStillCarryTheLine() {
        TTable t = Sample(1);
        // The first data row keeps two of its four cells, so D2 has no source cell yet must
        // appear, empty and with the line.
        t.Rows[0].resize(2);
        QTemporaryDir dir;
        const TXlsxSheet s = WriteAndRead(t, dir);
        QCOMPARE(s.Cells.at("D2").Bottom, std::string("medium"));
        QCOMPARE(s.Cells.at("D2").Value, std::string());
    }

    void sheetNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("code: a digit first") << Qs("140101") << Qs("№ 140101");
        QTest::newRow("letters first") << Qs("Статистика") << Qs("Статистика");
        // The sign and the space count towards the limit: 2 + 29 sevens = 31.
        QTest::newRow("31 characters with the sign")
            << QString(40, QChar('7')) << Qs("№ ") + QString(29, QChar('7'));
        // Each forbidden character becomes its own underscore, so "]:" gives two.
        QTest::newRow("forbidden characters") << "a/b[c]:d*e?f\\g"
                                              << "a_b_c__d_e_f_g";
        QTest::newRow("apostrophes at the ends") << "'x'"
                                                 << "x";
        QTest::newRow("empty") << ""
                               << "Sheet1";
        // This letter takes two bytes in UTF-8, so cutting at 31 bytes would leave only 15 whole
        // letters.
        QTest::newRow("31 characters, Cyrillic counted as one each")
            << QString(40, QChar(0x0416)) << QString(31, QChar(0x0416));
    }
    void sheetNames() {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        // The name is checked twice, straight from SheetName and as stored in a written file.
        QCOMPARE(QString::fromStdString(SheetName(name.toStdString())), sheet);
        TTable t = Sample(std::nullopt);
        t.Name = name.toStdString();
        QTemporaryDir dir;
        QCOMPARE(QString::fromStdString(WriteAndRead(t, dir).Name), sheet);
    }

    void replacesAndLeavesNoTemporaryFile() {
        QTemporaryDir dir;
        const std::string path = QDir(dir.path()).filePath("t.xlsx").toStdString();
        {
            // The old content is no workbook, so a successful read later proves it was replaced.
            // The block closes the file before WriteXlsx runs.
            QFile old(QString::fromStdString(path));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QCOMPARE(WriteXlsx(Sample(2), path), std::string());
        TXlsxSheet s;
        std::string fault;
        QVERIFY(ReadXlsx(path, s, fault));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.xlsx"});
    }

    void missingFolderIsTold() {
        QTemporaryDir dir;
        const std::string path = QDir(dir.path()).filePath("no/such/t.xlsx").toStdString();
        const std::string fault = WriteXlsx(Sample(2), path);
        // The message has to contain the full path, so that the user learns which file could not
        // be written.
        QVERIFY(fault.find(path) != std::string::npos);
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TXlsxOutTest)
#include "tst_xlsx_out.moc"
