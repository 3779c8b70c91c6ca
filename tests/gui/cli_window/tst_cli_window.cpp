// abitron-cli against the window over the embedded dataset: after the same mode, the
// statistics, the specialty lists (with their plan marks and passing scores) and the reserve
// list it prints are those the window's grids show.
#include "support/cli_run.h"
#include "window_fixture.h"

#include "gui/widgets/buttonpages.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

namespace {

// A window cell as UTF-8, the encoding the command line prints.
std::string Utf8(const TStringGrid* grid, int col, int row) {
    return cp::ToUtf8(grid->Cell(col, row));
}

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A decimal the window wrote with the system's separator, as a number; NaN when not one.
double WindowNumber(const std::string& text) {
    bool ok = false;
    const double v = Text(text).replace(',', '.').toDouble(&ok);
    return ok ? v : std::nan("");
}

// The command line's orig flag as the window writes it.
std::string OrigFlag(const std::string& windowText) {
    if (windowText == "Оригинал")
        return "1";
    if (windowText == "Копия")
        return "0";
    return "? " + windowText;
}

// The benefit kind behind the window's benefit column.
std::string LgotaKind(const std::string& windowText) {
    static const char* const names[] = {"", "Преимущество", "Вне конкурса", "Без экзаменов"};
    for (int k = 0; k < 4; ++k)
        if (windowText == names[k])
            return std::to_string(k);
    return "? " + windowText;
}

// The window's certificate average (4.25) as the stored integer the command line prints (425).
std::string AttBalStored(const std::string& windowText) {
    const double v = WindowNumber(windowText);
    if (std::isnan(v))
        return "? " + windowText;
    return std::to_string(std::lround(v * 100));
}

// Entries a specialty grid shows: an empty list keeps one hidden, empty row under the header.
int GridEntries(const TStringGrid* g) {
    if (g->RowCount() == 2 && g->RowHeight(1) < 0 && g->Cell(1, 1).empty())
        return 0;
    return g->RowCount() - 1;
}

// A grid row in the command line's columns from position on:
// position, regnom, fio, orig, prior, sumbal, profbal, attbal, lgota, within_plan.
QString WindowListRow(const TStringGrid* g, int r) {
    std::string number = Utf8(g, 0, r);
    // Rows beyond the plan carry a space after their number.
    const bool beyond = !number.empty() && number.back() == ' ';
    if (beyond)
        number.pop_back();
    const QStringList f{Text(number),
                        Text(Utf8(g, 1, r)),
                        Text(Utf8(g, 2, r)),
                        Text(Utf8(g, 3, r)),
                        Text(OrigFlag(Utf8(g, 4, r))),
                        Text(Utf8(g, 5, r)),
                        Text(Utf8(g, 6, r)),
                        Text(Utf8(g, 7, r)),
                        Text(AttBalStored(Utf8(g, 8, r))),
                        Text(LgotaKind(Utf8(g, 9, r))),
                        beyond ? "0" : "1"};
    return f.join('|');
}

// The same columns from a `lists` record (list, code, position, regnom, ...).
QString CliListRow(const std::vector<std::string>& rec) {
    QStringList f;
    for (size_t k : {2, 3, 4, 1, 5, 6, 7, 8, 9, 10, 11})
        f << Text(rec[k]);
    return f.join('|');
}

// Reserve rows in the command line's columns: row, regnom, fio, orig, codes, priors, sumbals,
// profbals, attbal, lgota.
QStringList WindowReserve(const TStringGrid* ob) {
    QStringList rows;
    // No unplaced applicant leaves the reset's one empty row.
    if (ob->RowCount() == 2 && ob->Cell(1, 1).empty())
        return rows;
    for (int r = 1; r < ob->RowCount(); ++r) {
        const QStringList f{Text(Utf8(ob, 0, r)),
                            Text(Utf8(ob, 1, r)),
                            Text(Utf8(ob, 2, r)),
                            Text(OrigFlag(Utf8(ob, 4, r))),
                            Text(Utf8(ob, 3, r)),
                            Text(Utf8(ob, 5, r)),
                            Text(Utf8(ob, 6, r)),
                            Text(Utf8(ob, 7, r)),
                            Text(AttBalStored(Utf8(ob, 8, r))),
                            Text(LgotaKind(Utf8(ob, 9, r)))};
        rows << f.join('|');
    }
    return rows;
}

QStringList CliRecords(const TRows& records) {
    QStringList out;
    for (const std::vector<std::string>& rec : records) {
        QStringList f;
        for (const std::string& s : rec)
            f << Text(s);
        out << f.join('|');
    }
    return out;
}

// The records of `abitron-cli COMMAND MODE` without the header, which must be the documented
// one; nothing when the run fails.
TRows Records(const QString& command, const QString& mode, const char* header) {
    const TCliRun run = RunTool({command, mode});
    if (run.Code != 0) {
        qWarning("abitron-cli %s %s: exit %d: %s", qPrintable(command), qPrintable(mode), run.Code,
                 run.Err.constData());
        return {};
    }
    TRows rows = ParseCsv(run.Out);
    QStringList names;
    if (!rows.empty())
        for (const std::string& s : rows[0])
            names << Text(s);
    if (names.join(',') != QLatin1String(header)) {
        qWarning("abitron-cli %s: header \"%s\"", qPrintable(command), qPrintable(names.join(',')));
        return {};
    }
    rows.erase(rows.begin());
    return rows;
}

} // namespace

class TestCliWindow : public QObject {
    Q_OBJECT

    TWindowFixture Fx;
    std::vector<std::string>& Messages = Fx.Messages;
    std::unique_ptr<TFormMain>& Form = Fx.Form;

    std::vector<TStringGrid*> KonkGrids() const {
        std::vector<TStringGrid*> grids;
        for (int i = 0; i < Ctl<TButtonPages>(*Form, "PageKonk")->PageCount(); ++i)
            grids.push_back(
                Ctl<TButtonPages>(*Form, "PageKonk")->Page(i)->findChild<TStringGrid*>());
        return grids;
    }

private slots:
    void initTestCase() {
        Fx.Make();
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    void cleanupTestCase() { Fx.Drop(); }

    void sameAsWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::newRow("prikaz-or") << "bPrikazOr"
                                   << "prikaz-or";
        QTest::newRow("prikaz-kop") << "bPrikazKop"
                                    << "prikaz-kop";
        QTest::newRow("konk") << "bKonk"
                              << "konk";
    }
    void sameAsWindow() {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        TFormMain& w = *Form;

        auto* b = qobject_cast<QPushButton*>(w.FindComponent(button.toStdString()));
        QVERIFY(b);
        Messages.clear();
        Ctl<QTabWidget>(w, "PageControl")->setCurrentWidget(Ctl<QWidget>(w, "TabShow"));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(Messages.size(), size_t(1)); // the run's "lists are made" message

        // Statistics: the label of every row, the counts as written, the ratio as a number.
        const TRows stats = Records("stats", mode, "row,parameter,value");
        QCOMPARE(stats.size(), size_t(11));
        QVERIFY(Ctl<TStringGrid>(w, "sgStat")->RowCount() >= 12);
        for (int r = 1; r <= 11; ++r) {
            const std::vector<std::string>& rec = stats[r - 1];
            QCOMPARE(rec.size(), size_t(3));
            QCOMPARE(Text(rec[0]), QString::number(r));
            QCOMPARE(Text(Utf8(Ctl<TStringGrid>(w, "sgStat"), 0, r)), Text(rec[1]));
            if (r < 11) {
                QCOMPARE(Text(Utf8(Ctl<TStringGrid>(w, "sgStat"), 1, r)), Text(rec[2]));
            } else {
                const double window = WindowNumber(Utf8(Ctl<TStringGrid>(w, "sgStat"), 1, r));
                const double cli = WindowNumber(rec[2]);
                QVERIFY2(!std::isnan(window) && !std::isnan(cli) && window == cli,
                         qPrintable(Text(Utf8(Ctl<TStringGrid>(w, "sgStat"), 1, r)) + " / " +
                                    Text(rec[2])));
            }
        }

        // Specialty lists: one tab per list in catalogue order, its entries row by row.
        const std::vector<TStringGrid*> grids = KonkGrids();
        const TRows passing =
            Records("passing", mode, "list,code,plan,count,vacant,passing_sumbal,passing_profbal");
        QCOMPARE(int(passing.size()), int(grids.size()));
        QVERIFY(grids.size() > 40);
        for (const std::vector<std::string>& rec : passing)
            QCOMPARE(rec.size(), size_t(7));
        const TRows lists = Records(
            "lists", mode,
            "list,code,position,regnom,fio,orig,prior,sumbal,profbal,attbal,lgota,within_plan");
        QVERIFY(!lists.empty());
        std::map<int, QStringList> cliRows;
        for (const std::vector<std::string>& rec : lists) {
            QCOMPARE(rec.size(), size_t(12));
            const int k = int(ToInt(rec[0]));
            QVERIFY2(k >= 0 && size_t(k) < grids.size(), rec[0].c_str());
            QCOMPARE(Text(rec[1]), Text(passing[k][1]));
            cliRows[k] << CliListRow(rec);
        }
        int beyondPlan = 0;
        for (size_t k = 0; k < grids.size(); ++k) {
            const TStringGrid* g = grids[k];
            QVERIFY(g);
            const QString code = Ctl<TButtonPages>(w, "PageKonk")->Caption(int(k));
            QCOMPARE(code, Text(passing[k][1]));
            QCOMPARE(Text(passing[k][0]), QString::number(k));

            QStringList windowRows;
            QString passSum, passProf; // scores of the last row within the plan
            for (int r = 1; r <= GridEntries(g); ++r) {
                windowRows << WindowListRow(g, r);
                if (windowRows.last().endsWith("|1")) {
                    passSum = Text(Utf8(g, 6, r));
                    passProf = Text(Utf8(g, 7, r));
                } else {
                    ++beyondPlan;
                }
            }
            const QStringList& cli = cliRows[int(k)];
            QVERIFY2(windowRows.size() == cli.size(),
                     qPrintable(QString("%1: the window shows %2 entries, abitron-cli %3")
                                    .arg(code)
                                    .arg(windowRows.size())
                                    .arg(cli.size())));
            QCOMPARE(Text(passing[k][3]), QString::number(windowRows.size()));
            QCOMPARE(windowRows, cli);
            QCOMPARE(Text(passing[k][5]), passSum);
            QCOMPARE(Text(passing[k][6]), passProf);
        }
        // Only the listing of every application goes beyond the plans.
        QCOMPARE(beyondPlan > 0, mode == "konk");

        // Reserve list: every unplaced applicant, his applications joined.
        const TRows reserve = Records(
            "reserve", mode, "row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota");
        const QStringList windowReserve = WindowReserve(Ctl<TStringGrid>(w, "sgOB"));
        QCOMPARE(windowReserve.size(), qsizetype(reserve.size()));
        QCOMPARE(windowReserve, CliRecords(reserve));
        // Placement leaves applicants out; the listing places everyone, and every applicant
        // of the embedded dataset has applied somewhere.
        QCOMPARE(windowReserve.isEmpty(), mode == "konk");
    }
};

QTEST_MAIN(TestCliWindow)
#include "tst_cli_window.moc"
