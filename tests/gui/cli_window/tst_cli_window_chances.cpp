// abitron-cli explain against the window "Мои шансы": the user registers in the window, his
// dataset goes to the command line as the two dataset files, and for each mode the explain
// rows of E001 give the verdicts, positions, passing totals, margins and points lacking that
// the window's grid shows.
#include "support/cli_run.h"
#include "gui/panels/application/form_fixture.h"

#include "data/model.h"
#include "gui/chances/formchances.h"
#include "gui/widgets/stringgrid.h"
#include "io/csv_out.h"
#include "io/tables.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>

namespace {

// The record's fields are read by index below, so this order is part of the test: 3 is the code, 5
// takes_part, 9 the verdict, 13 the margin and 15 needed_sumbal.
const char* const kColumns = "abit,regnom,list,code,prior,takes_part,position,plan,count,verdict,"
                             "edge_regnom,edge_sumbal,edge_profbal,margin,decided_by,needed_sumbal";

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The window's five cells of one mode, read back in the command line's terms.
QString WindowRow(const TStringGrid* g, int row, int col) {
    // The verdict, position, edge, margin and lacking cells sit side by side from col on, so col
    // must be the first column of a mode's block.
    const QString verdict = Utf(g->Cell(col, row));
    const QString position = Utf(g->Cell(col + 1, row));
    const QString edge = Utf(g->Cell(col + 2, row));
    const QString margin = Utf(g->Cell(col + 3, row));
    const QString lacking = Utf(g->Cell(col + 4, row));
    // The window has two wordings for a pass; the second also sets the "copy" field, so the two
    // can't be mixed up. An unknown wording becomes "? " plus its text, which matches no record
    // and shows up in the failure message.
    const bool pass = verdict == Qs("проходит") || verdict == Qs("нужен оригинал");
    // Eight fields, in the order CliRow uses: priority, code, verdict, copy mark, position, edge
    // total, margin, points lacking. A position in brackets and an edge saying places are left
    // both become empty, and "+5" becomes "5" while "-5" stays.
    QStringList f{Utf(g->Cell(0, row)),
                  Utf(g->Cell(1, row)).section(' ', 0, 0),
                  pass ? "pass" : (verdict == Qs("не проходит") ? "fail" : "? " + verdict),
                  verdict == Qs("нужен оригинал") ? "copy" : "",
                  position.startsWith('(') ? QString() : position,
                  edge == Qs("есть места") ? QString() : edge,
                  margin.startsWith('+') ? margin.mid(1) : margin,
                  lacking == Qs("не пройти") ? "none" : lacking};
    return f.join('|');
}

// The same from an explain record; sumBal is the application's total.
QString CliRow(const std::vector<std::string>& rec, int sumBal, bool order) {
    // Needs a record of 16 fields, which the caller checks first.
    const bool pass = rec[9] == "pass";
    QString lacking;
    // The record holds the total needed, the window the difference: 250 needed with a total of 230
    // gives "20". A failed row with no needed total means no score would do, hence "none"; a
    // passed row leaves the field empty.
    if (!pass)
        lacking = rec[15].empty() ? QString("none") : QString::number(std::stoi(rec[15]) - sumBal);
    // Only when order is set can a pass with takes_part 0 be marked "copy"; in the other modes
    // such a row is a plain pass.
    QStringList f{
        Text(rec[4]), Text(rec[3]),  Text(rec[9]),  order && pass && rec[5] == "0" ? "copy" : "",
        Text(rec[6]), Text(rec[11]), Text(rec[13]), lacking};
    return f.join('|');
}

} // namespace

class TestCliWindowChances : public QObject {
    Q_OBJECT
    TFormFixture Fx;

private slots:
    // Qt Test calls init and cleanup around every data row, so the copy case starts from a new
    // window without the applicant added by the original case.
    void init() { Fx.Make(); }
    void cleanup() { Fx.Drop(); }

    void explainAgreesWithTheWindow_data() {
        QTest::addColumn<QString>("document");
        QTest::newRow("original") << Qs("Оригинал");
        QTest::newRow("copy") << Qs("Копия");
    }
    void explainAgreesWithTheWindow() {
        QFETCH(QString, document);
        TFormMain& f = *Fx.Form;
        FillNamesAndCounts(f);
        const char* const exams[][2] = {{"e140n", "100"}, {"e143n", "100"}, {"e158n", "60"},
                                        {"e149n", "30"},  {"e161n", "20"},  {"e152n", "70"}};
        for (const auto& e : exams)
            Ctl<QLineEdit>(f, e[0])->setText(e[1]);
        // Choose fails if the box has no item with exactly this text, so a changed catalogue stops
        // the test here.
        QVERIFY(Choose(Fx.Spec(1), Qs("140101 - Тепловые электрические станции")));
        QVERIFY(Choose(Fx.Spec(2), Qs("032001 - Документоведение и документационное "
                                      "обеспечение управления")));
        QVERIFY(Choose(Fx.Spec(3), Qs("080502 - Экономика и управление на предприятии (по "
                                      "отраслям)")));
        QVERIFY(Choose(Ctl<QComboBox>(f, "c171u"), document));
        Ctl<QPushButton>(f, "bAdd")->click();
        // Only this one mode is run in the window, yet the grid opened next is read for all three.
        Ctl<QPushButton>(f, "bPrikazKop")->click();
        Ctl<QAction>(f, "mChances")->trigger();
        const TStringGrid* grid = f.FormChances()->Grid();
        QCOMPARE(f.FormChances()->Applications(), 3);

        // The window's dataset, the user's records included, as the command line reads it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Without a target the writers keep their output, which Text() hands over for the files
        // below.
        TCsvOut applicants(nullptr), applications(nullptr);
        WriteApplicants(applicants);
        WriteApplications(applications);
        WriteText(dir.filePath("applicants.csv"), QByteArray::fromStdString(applicants.Text()));
        WriteText(dir.filePath("applications.csv"), QByteArray::fromStdString(applications.Text()));
        std::map<std::string, int> sumBal; // by code, the user's totals
        // Relies on the user's three applications being the last records of MB, so nothing may be
        // added after them.
        for (size_t i = MB.size() - 3; i < MB.size(); ++i)
            sumBal[MC[size_t(MB[i].Spec)].Code] = MB[i].SumBal;

        // The order must be that of the grid's mode blocks, since m also picks the columns; index
        // 0 is the mode that passes order to CliRow.
        const char* const modes[] = {"prikaz-or", "prikaz-kop", "konk"};
        for (int m = 0; m < 3; ++m) {
            const TCliRun run = RunTool({"explain", modes[m], "--regnom", "E001", "--applicants",
                                         dir.filePath("applicants.csv"), "--applications",
                                         dir.filePath("applications.csv")});
            QVERIFY2(run.Code == 0, run.Err.constData());
            TRows rows = ParseCsv(run.Out);
            QVERIFY(!rows.empty());
            QStringList header;
            for (const std::string& h : rows.front())
                header << Text(h);
            QCOMPARE(header.join(','), QString(kColumns));
            rows.erase(rows.begin());
            QCOMPARE(int(rows.size()), 3);
            const int col = TFormChances::kFirstModeCol + m * TFormChances::kModeCols;
            for (int i = 0; i < 3; ++i) {
                const std::vector<std::string>& rec = rows[size_t(i)];
                QCOMPARE(rec.size(), size_t(16));
                // Rows are paired by position, so the tool must list the applications in the
                // grid's order; the priority and code fields expose a mismatch.
                QCOMPARE(WindowRow(grid, TFormChances::kHeaderRows + i, col),
                         CliRow(rec, sumBal[rec[3]], m == 0));
            }
        }
    }
};

int main(int argc, char** argv) {
    // The application object must exist before any widget and outlive them; t is declared after it
    // and so is destroyed first.
    QApplication app(argc, argv);
    TestCliWindowChances t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cli_window_chances.moc"
