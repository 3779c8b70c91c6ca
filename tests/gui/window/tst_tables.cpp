// "Сохранить таблицу…" and "Печать…": the list in front becomes a table with the very texts
// of its grid, numbers as numbers and the plan's edge; the XLSX read back as a spreadsheet
// program reads it, the PDF written page by page, the print preview opened, and bad names or
// folders told without writing anything.
#include "window_fixture.h"

#include "data/model.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/mnemonic.h"
#include "gui/widgets/stringgrid.h"
#include "io/table.h"
#include "support/xlsx_read.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The same number serves as an index into MC and as a page index of PageKonk; the tests use it
// both ways.
constexpr int kTesList = 0; // 140101, plan 45

// A row number without the space that marks a row beyond the plan.
std::string Unmarked(std::string s) {
    // Only one trailing space is taken off: "46 " gives "46", and a number without the mark comes
    // back as it is. The emptiness test has to come first, because back() on an empty string is
    // undefined.
    if (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The column letters of a sheet: A to J.
std::string Ref(int col, int row) {
    // The column counts from 0 and the row from 1, as in a spreadsheet, so Ref(8, 2) is "I2".
    std::string ref(1, char('A' + col));
    ref += std::to_string(row);
    return ref;
}

} // namespace

// One window is made in initTestCase and shared by all the tests, so the mode of the last run, the
// page in front and the files in the scratch folder carry over from test to test. A test that
// depends on a mode or a page therefore sets it itself, and the tests that expect no file compare
// the folder before and after instead of expecting it empty.
class TestTables : public QObject {
    Q_OBJECT
    TWindowFixture Fx;
    QTemporaryDir Tmp;
    TFileChoice Answer;
    int Asked = 0;
    // Texts of the yes/no questions since the last clear(), so a test that counts them has to
    // clear them first.
    std::vector<std::string> Questions;

    TFormMain& F() { return *Fx.Form; }
    void Menu(const char* item) { Ctl<QAction>(F(), item)->trigger(); }
    void Front(const char* page) {
        Ctl<QTabWidget>(F(), "PageControl")->setCurrentWidget(Ctl<QWidget>(F(), page));
    }
    TStringGrid* Grid(int list) {
        return Ctl<TButtonPages>(F(), "PageKonk")->Page(list)->findChild<TStringGrid*>();
    }
    // Both levels have to be switched, the outer tab and the list's own page, because ScreenTable
    // takes whichever list is in front.
    void ShowList(int list) {
        Front("TabKonk");
        Ctl<TButtonPages>(F(), "PageKonk")->SetActivePageIndex(list);
    }
    // The table matches the grid cell for cell, the row numbers without their mark.
    void SameAsGrid(const TTable& t, const TStringGrid* grid, int visibleCols, bool numbered) {
        // The column count is compared first because the loops below index t.Columns up to
        // visibleCols. A failed QCOMPARE returns from this helper only: the failure is recorded,
        // but the calling test goes on.
        QCOMPARE(static_cast<int>(t.Columns.size()), visibleCols);
        for (int c = 0; c < visibleCols; ++c)
            QCOMPARE(t.Columns[c].Title, cp::ToUtf8(grid->Cell(c, 0)));
        // The rows that show anything: a grid left without entries keeps one blank row.
        int rows = 0;
        // Grid row 0 holds the titles, so entries start at 1. A row with a negative height is left
        // out of the count, as is one whose visible cells are all blank.
        for (int r = 1; r < grid->RowCount(); ++r) {
            bool shown = false;
            for (int c = 0; c < visibleCols; ++c)
                shown = shown || !grid->Cell(c, r).empty();
            if (grid->RowHeight(r) >= 0 && shown)
                ++rows;
        }
        QCOMPARE(static_cast<int>(t.Rows.size()), rows);
        // Table row r is held against grid row r + 1, so the rows that show anything must stand
        // together right under the titles.
        for (size_t r = 0; r < t.Rows.size(); ++r)
            for (int c = 0; c < visibleCols; ++c) {
                // A table row may be shorter than the column list; the cells it lacks count as
                // empty text.
                const std::string shown = c < int(t.Rows[r].size()) ? t.Rows[r][c].Text : "";
                const std::string& cell = grid->Cell(c, int(r) + 1);
                QCOMPARE(QString::fromStdString(shown),
                         Utf(numbered && c == 0 ? Unmarked(cell) : cell));
            }
    }
    // With ABITRON_SHOT_DIR set, a copy of a written file to look at.
    static void Keep(const QString& path) {
        const QString dir = qEnvironmentVariable("ABITRON_SHOT_DIR");
        if (!dir.isEmpty()) {
            const QString copy = dir + "/" + QFileInfo(path).fileName();
            // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first.
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
    }
    // Runs the whole "save table" command with a prepared dialog answer. An empty name gives an
    // empty path, which stands for a cancelled dialog. Messages are cleared first, so a test can
    // count those of this save alone. The path returned is the one chosen, without any suffix the
    // program adds to it.
    QString Save(const QString& name, const QString& filter = QString()) {
        Answer.Path = name.isEmpty() ? QString() : Tmp.filePath(name);
        Answer.Filter = FromQ(filter);
        Fx.Messages.clear();
        Menu("mSaveTable");
        return Answer.Path;
    }

private slots:
    void initTestCase() {
        QVERIFY(Tmp.isValid());
        Fx.Make();
        Fx.Dialogs->OnSaveFile = [this](const std::string&, const QString&,
                                        const std::vector<std::string>& filters) {
            ++Asked;
            TFileChoice c = Answer;
            // The first filter offered is filled into a copy, so Answer keeps its empty filter.
            if (c.Filter.empty())
                c.Filter = filters.at(0);
            return c;
        };
        // Each question is answered yes, so saving over an existing file goes ahead without a
        // user.
        Fx.Dialogs->OnYesNo = [this](const std::string& q) {
            Questions.push_back(q);
            return true;
        };
    }
    void cleanupTestCase() { Fx.Drop(); }

    void menuItems() {
        const QList<QAction*> items = Ctl<QMenu>(F(), "mFile")->actions();
        const int save = items.indexOf(Ctl<QAction>(F(), "mSaveTable"));
        const int print = items.indexOf(Ctl<QAction>(F(), "mPrint"));
        // indexOf gives -1 for an absent item, so a missing save item fails here and cannot slip
        // through the comparison with print below.
        QVERIFY(save > items.indexOf(Ctl<QAction>(F(), "mExport")));
        QCOMPARE(print, save + 1);
        QCOMPARE(VisibleCaption(items[save]->text()), Qs("Сохранить таблицу…"));
        QCOMPARE(VisibleCaption(items[print]->text()), Qs("Печать…"));
        QVERIFY(print < items.indexOf(Ctl<QAction>(F(), "mExit")));
    }

    // Each view in each mode: the table is the grid on screen.
    void tableIsTheListOnScreen_data() {
        QTest::addColumn<QString>("run");
        // This row has to stay first: the window is shared, and once another row has triggered a
        // run the state before any run is gone.
        QTest::newRow("before any run") << QString();
        QTest::newRow("order") << "mPrikazOr";
        QTest::newRow("originals and copies") << "mPrikazKop";
        QTest::newRow("all applications") << "mKonk";
    }
    void tableIsTheListOnScreen() {
        QFETCH(QString, run);
        if (!run.isEmpty())
            Menu(run.toLatin1().constData());
        // The first list, one from the middle and the last one, which would show an index that is
        // off at either end.
        for (int list : {kTesList, 25, int(MC.size()) - 1}) {
            ShowList(list);
            const TTable t = F().ScreenTable();
            QCOMPARE(t.Name, cp::ToUtf8(MC[list].Code));
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            QVERIFY(t.Title.rfind(t.Name + " - ", 0) == 0);
            SameAsGrid(t, Grid(list), 10, true);
            // The plan's edge where the list holds more than its plan.
            const size_t count = MC[list].Count;
            // A list that just fills its plan has no edge: with a plan of 45, 45 entries give none
            // and 46 give an edge of 45.
            QCOMPARE(t.Edge.has_value(), count > MC[list].Plan);
            if (t.Edge)
                QCOMPARE(*t.Edge, size_t(MC[list].Plan));
        }
        Front("TabOB");
        const TTable reserve = F().ScreenTable();
        QCOMPARE(reserve.Name, std::string("Резервный список"));
        SameAsGrid(reserve, Ctl<TStringGrid>(F(), "sgOB"), 10, true);
        // Both pages are expected to yield the statistics table, which has two columns and no row
        // numbers to unmark.
        for (const char* page : {"TabShow", "TabHelp"}) {
            Front(page);
            const TTable stat = F().ScreenTable();
            QCOMPARE(stat.Name, std::string("Статистика"));
            SameAsGrid(stat, Ctl<TStringGrid>(F(), "sgStat"), 2, false);
            QVERIFY(stat.Rows.back()[1].Number.has_value());
        }
        QCOMPARE(QString::fromStdString(F().ScreenTable().Subtitle).contains("Встроенные данные"),
                 true);
    }

    void typedCells() {
        Menu("mPrikazKop");
        ShowList(kTesList);
        const TTable t = F().ScreenTable();
        QVERIFY(!t.Rows.empty());
        for (size_t r = 0; r < t.Rows.size(); ++r) {
            // Items holds indexes into MB, and Abit leads from there to the applicant in MA; table
            // row r belongs to item r.
            const TMB& b = MB[MC[kTesList].Items[r]];
            const TMA& a = MA[b.Abit];
            QCOMPARE(*t.Rows[r][0].Number, double(r + 1));
            QVERIFY(!t.Rows[r][1].Number); // "0050" stays a text
            QCOMPARE(t.Rows[r][4].Text, std::string(a.Orig ? "Оригинал" : "Копия"));
            QCOMPARE(*t.Rows[r][6].Number, double(b.SumBal));
            // AttBal is kept in hundredths, so 450 has to appear as 4.5; dividing by 100 as an
            // integer would lose the fraction.
            QCOMPARE(*t.Rows[r][8].Number, a.AttBal / 100.0);
        }
    }

    void xlsxReadBack() {
        Menu("mKonk"); // all applications: the first list holds more than its plan
        ShowList(kTesList);
        QVERIFY(MC[kTesList].Count > MC[kTesList].Plan);
        const QString path = Save("list.xlsx");
        Keep(path);
        Save("list.pdf");
        Keep(Tmp.filePath("list.pdf"));
        // The second save under this name meets the file already there, so what is read back below
        // is the result of a replacement.
        Save("list.xlsx");
        QCOMPARE(Fx.MessagesQ().size(), 1);
        QVERIFY2(Fx.MessagesQ()[0].contains(Qs("сохранена")), qPrintable(Fx.MessagesQ()[0]));
        TXlsxSheet s;
        std::string fault;
        QVERIFY2(ReadXlsx(QFile::encodeName(path).toStdString(), s, fault), fault.c_str());
        QCOMPARE(s.Name, std::string("№ 140101"));
        // A2 is the first cell that scrolls, which means the title row alone stays in place.
        QCOMPARE(s.FrozenAt, std::string("A2"));
        const char* const titles[] = {
            "NN",        "РегНомер",  "ФИО",       "Специальность",     "Копия",
            "Приоритет", "Сумм.балл", "Проф.балл", "Ср.балл аттестата", "Льгота"};
        for (int c = 0; c < 10; ++c) {
            QCOMPARE(s.Cells.at(Ref(c, 1)).Value, std::string(titles[c]));
            QVERIFY(s.Cells.at(Ref(c, 1)).Bold);
        }
        QCOMPARE(s.MaxRow, int(MC[kTesList].Count) + 1);
        // Set once a row with a benefit has been compared; without the check after the loop, data
        // with no such row would pass with column J never looked at.
        bool benefit = false;
        for (uint32_t j = 0; j < MC[kTesList].Count; ++j) {
            // Sheet row 1 holds the titles, so item 0 is in row 2. The grid counts its title row
            // as 0, hence row - 1 where the two are compared.
            const int row = int(j) + 2;
            const TMB& b = MB[MC[kTesList].Items[j]];
            const TMA& a = MA[b.Abit];
            const TXlsxCell& att = s.Cells.at(Ref(8, row));
            QVERIFY(att.IsNumber);
            // Compared as numbers, since the same value can be written in the file in more than
            // one way.
            QCOMPARE(QString::fromStdString(att.Value).toDouble(), a.AttBal / 100.0);
            QVERIFY(s.Cells.at(Ref(6, row)).IsNumber);
            QVERIFY(!s.Cells.at(Ref(1, row)).IsNumber);
            QCOMPARE(s.Cells.at(Ref(4, row)).Value, std::string(a.Orig ? "Оригинал" : "Копия"));
            if (a.Lgota != 0) {
                benefit = true;
                QCOMPARE(s.Cells.at(Ref(9, row)).Value,
                         cp::ToUtf8(Grid(kTesList)->Cell(9, row - 1)));
                QVERIFY(!s.Cells.at(Ref(9, row)).Value.empty());
            }
            // The line below the last place of the plan, and only there.
            QCOMPARE(s.Cells.at(Ref(2, row)).Bottom,
                     std::string(j + 1 == MC[kTesList].Plan ? "medium" : ""));
        }
        QVERIFY2(benefit, "no row with a benefit to look at");
    }

    void pdfWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("by suffix") << "reserve.pdf" << QString() << "reserve.pdf";
        QTest::newRow("by the filter, suffix added")
            << "reserve2" << Qs("Документ PDF (*.pdf)") << "reserve2.pdf";
    }
    void pdfWritten() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        // The page count checked below relies on the reserve list of this run, so the mode is set
        // for each data row.
        Menu("mPrikazOr");
        Front("TabOB");
        Save(name, filter);
        QCOMPARE(Fx.MessagesQ().size(), 1);
        Keep(Tmp.filePath(written));
        QFile f(Tmp.filePath(written));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Page objects are counted in the raw bytes. The newline or space after "/Page" in the
        // patterns keeps "/Type /Pages", the node of the page tree, out of the count.
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.size() > 2000);
        // The reserve list of the order runs over many pages.
        QVERIFY(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") > 3);
        // Neither a partly written file nor a backup may be left beside the result.
        QVERIFY(QDir(Tmp.path()).entryList({"*.part*", "*~"}, QDir::Files).isEmpty());
    }

    void xlsxByFilterAsksBeforeReplacing() {
        Front("TabShow");
        Save("stat.pdf");
        Keep(Tmp.filePath("stat.pdf"));
        // Puts the file in place that the next save will run into.
        Save("stat.xlsx");
        Questions.clear();
        // The name chosen has no suffix and no such file exists; only with ".xlsx" added from the
        // filter does it meet stat.xlsx. The question must therefore be asked about the completed
        // name.
        Save("stat", Qs("Книга Excel (*.xlsx)"));
        QCOMPARE(Questions.size(), size_t(1));
        QVERIFY(Q(Questions[0]).contains("stat.xlsx"));
        TXlsxSheet s;
        std::string fault;
        QVERIFY(ReadXlsx(QFile::encodeName(Tmp.filePath("stat.xlsx")).toStdString(), s, fault));
        QCOMPARE(s.Cells.at("A1").Value, std::string("Параметр"));
        QVERIFY(s.Cells.at("B2").IsNumber);
        QCOMPARE(s.Cells.at("B2").Value, F().ScreenTable().Rows[0][1].Text); // the plan, 702
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("told");
        QTest::newRow("another suffix") << "list.csv" << Qs("только в формате XLSX или PDF");
        QTest::newRow("a missing folder") << "no/such/list.xlsx" << Qs("нет папки");
        QTest::newRow("a missing folder, PDF") << "no/such/list.pdf" << Qs("нет папки");
    }
    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(QString, told);
        // Folders are listed too, so creating the missing "no" would show up as a difference.
        const QStringList before =
            QDir(Tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QString path = Save(name);
        QCOMPARE(Fx.MessagesQ().size(), 1);
        QVERIFY2(Fx.MessagesQ()[0].contains(told), qPrintable(Fx.MessagesQ()[0]));
        QVERIFY(Fx.MessagesQ()[0].contains(QDir::toNativeSeparators(path)));
        QCOMPARE(QDir(Tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void cancelledWritesNothing() {
        const QStringList before =
            QDir(Tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Save(QString());
        QVERIFY(Fx.Messages.empty());
        QCOMPARE(QDir(Tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void printPreview() {
        Menu("mPrikazKop");
        ShowList(kTesList);
        QString title;
        int pages = 0;
        // Queued before the menu item is triggered, because the preview is modal and holds up
        // trigger() until it closes; the timer fires inside the dialog's own event loop. If no
        // preview is found, title stays empty and pages 0, and the checks below fail.
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            title = preview->windowTitle();
            if (const QString png = qEnvironmentVariable("ABITRON_SHOT_DIR"); !png.isEmpty())
                preview->grab().save(png + "/print_preview.png");
            if (auto* pages_ = preview->findChild<QPrintPreviewWidget*>())
                pages = pages_->pageCount();
            // Closing the preview lets trigger() return; the page count has to be read before
            // this.
            preview->reject();
        });
        Menu("mPrint");
        QVERIFY2(title.startsWith(Qs("Печать: 140101 - ")), qPrintable(title));
        QVERIFY(pages >= 1);
        QCOMPARE(Ctl<QAction>(F(), "mPrint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output is included at the end, after the class
// it refers to.
QTEST_MAIN(TestTables)
#include "tst_tables.moc"
