// The file-format libraries of the window program, loaded at their first use: a program linked
// as the window is starts without them, and its workbooks and pages are written and read
// through them as through the libraries linked directly.
#include "io/published/html_table.h"
#include "io/published/workbook_table.h"
#include "io/table.h"
#include "io/xlsx_out.h"
#include "support/mapped.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

bool Loaded(const char* soname) {
    return Mapped(QByteArray("/") + soname);
}

std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

} // namespace

class TestLazy : public QObject {
    Q_OBJECT

private slots:
    // Runs first: nothing has asked for a library yet.
    void notLoadedAtStart_data() {
        QTest::addColumn<QString>("soname");
        QTest::newRow("zip") << ABITRON_SONAME_ZIP;
        QTest::newRow("xml2") << ABITRON_SONAME_XML2;
        QTest::newRow("xlsxwriter") << ABITRON_SONAME_XLSXWRITER;
    }
    void notLoadedAtStart() {
        QFETCH(QString, soname);
        QVERIFY2(!Loaded(soname.toLatin1().constData()), qPrintable(soname));
    }

    // The window program itself starts without them.
    void programNeedsNoneAtStart() {
        QProcess dump;
        dump.start(QStringLiteral("objdump"),
                   {QStringLiteral("-p"), QStringLiteral(ABITRON_PROGRAM)});
        QVERIFY(dump.waitForFinished());
        const QString out = QString::fromLatin1(dump.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("libQt6Widgets")), qPrintable(out));
        for (const char* soname :
             {ABITRON_SONAME_ZIP, ABITRON_SONAME_XML2, ABITRON_SONAME_XLSXWRITER})
            QVERIFY2(!out.contains(QLatin1String(soname)), soname);
    }

    // Written with libxlsxwriter, read back with libzip and libxml2, all loaded on the way.
    void workbookWrittenAndReadBack() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("t.xlsx")).toStdString();
        TTable table;
        table.Name = "140101";
        table.Columns = {{"ФИО", 100}, {"Сумм.балл", 60}};
        table.Rows = {{TTableCell::Of("Иванов И.И."), TTableCell::Of("270", 270)},
                      {TTableCell::Of("Петров П.П."), TTableCell::Of("181", 181)}};
        QCOMPARE(QString::fromStdString(WriteXlsx(table, path)), QString());
        QVERIFY(Loaded(ABITRON_SONAME_XLSXWRITER));

        published::TTable read;
        std::string fault;
        QVERIFY2(published::ReadXlsxTable(ReadAll(QString::fromStdString(path)), "", read, fault),
                 fault.c_str());
        QVERIFY(Loaded(ABITRON_SONAME_ZIP));
        QVERIFY(Loaded(ABITRON_SONAME_XML2));
        QCOMPARE(read.Rows.size(), size_t(3));
        QCOMPARE(read.Rows[0].Cells, (std::vector<std::string>{"ФИО", "Сумм.балл"}));
        QCOMPARE(read.Rows[2].Cells, (std::vector<std::string>{"Петров П.П.", "181"}));
    }

    // libxml2's HTML parser, through the functions of its own.
    void pageRead() {
        const std::string page = "<html><body><table><tr><th>ФИО</th><th>Балл</th></tr>"
                                 "<tr><td>Иванов И.И.</td><td>270</td></tr></table></body></html>";
        published::TTable read;
        std::string fault;
        QVERIFY2(published::ReadHtmlTable(page, 1, read, fault), fault.c_str());
        QCOMPARE(read.Rows.size(), size_t(2));
        QCOMPARE(read.Rows[1].Cells, (std::vector<std::string>{"Иванов И.И.", "270"}));
    }
};

QTEST_MAIN(TestLazy)
#include "tst_lazy.moc"
