// The user's chances in the window on the embedded day: the hints of his rows after a run and
// the window "Мои шансы", both read back and compared with the core's explanation, and the
// lists, grids and colours of the main window untouched by the window.
#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "gui/chances/chancetexts.h"
#include "gui/chances/formchances.h"
#include "gui/chances/rowhints.h"
#include "gui/panels/application/form_fixture.h"
#include "gui/widgets/mnemonic.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/stringgrid.h"
#include "konk/explain.h"
#include "support/state_dump.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>

Q_DECLARE_METATYPE(TMode)

namespace {

// Near the top of ТЭФ's first list (260), far below in Документоведение (110), and a
// third list somewhere between.
const char* const kTes = "140101 - Тепловые электрические станции";
const char* const kDoc = "032001 - Документоведение и документационное обеспечение управления";
const char* const kThird = "080502 - Экономика и управление на предприятии (по отраслям)";

int ModeIndex(TMode mode) {
    for (size_t m = 0; m < kChanceModes.size(); ++m)
        if (kChanceModes[m] == mode)
            return int(m);
    return -1;
}

// The core's rows for the user in a mode, computed on a copy.
std::vector<TExplainRow> CoreRows(TMode mode) {
    return ExplainApplicantOnCopy(MyAbit(), mode, CatalogueMaxSumBal());
}

const TExplainRow* RowOfCode(const std::vector<TExplainRow>& rows, const std::string& code) {
    for (const TExplainRow& r : rows)
        if (r.Code == code)
            return &r;
    return nullptr;
}

} // namespace

class TestChancesWindow : public QObject {
    Q_OBJECT
    TFormFixture Fx;

    TFormMain& F() { return *Fx.Form; }

    void Fill(const QString& document) {
        FillNamesAndCounts(F());
        Ctl<QLineEdit>(F(), "e140n")->setText("100");
        Ctl<QLineEdit>(F(), "e143n")->setText("100");
        Ctl<QLineEdit>(F(), "e158n")->setText("60");
        Ctl<QLineEdit>(F(), "e149n")->setText("30");
        Ctl<QLineEdit>(F(), "e161n")->setText("20");
        Ctl<QLineEdit>(F(), "e152n")->setText("70");
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        QVERIFY(Choose(Fx.Spec(2), Qs(kDoc)));
        QVERIFY(Choose(Fx.Spec(3), Qs(kThird)));
        QVERIFY(Choose(Ctl<QComboBox>(F(), "c171u"), document));
    }
    void Register() {
        Fx.Messages.clear();
        Ctl<QPushButton>(F(), "bAdd")->click();
        QVERIFY(!Fx.Messages.empty() &&
                Fx.Messages.back() != Cp("Проверьте корректность данных в выделенных полях!"));
    }
    void Run(const char* button) { Ctl<QPushButton>(F(), button)->click(); }
    TFormChances* OpenChances() {
        Ctl<QAction>(F(), "mChances")->trigger();
        return F().FormChances();
    }

    // What the main window shows: every cell and hidden row of the lists and the statistics,
    // the ten row boxes' colours and hints, the status text.
    QStringList Screen() {
        QStringList out;
        std::vector<TStringGrid*> grids = F().SearchGrids();
        grids.push_back(Ctl<TStringGrid>(F(), "sgStat"));
        for (const TStringGrid* g : grids) {
            out << QString("grid %1 %2x%3")
                       .arg(g->objectName())
                       .arg(g->ColCount())
                       .arg(g->RowCount());
            for (int r = 0; r < g->RowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < g->ColCount(); ++c)
                    cells << Utf(g->Cell(c, r));
                out << QString::number(g->RowHeight(r)) + "|" + cells.join('|');
            }
        }
        for (int row = 1; row <= 5; ++row)
            for (QComboBox* box : {Fx.Fak(row), Fx.Spec(row)})
                out << box->objectName() + " " + ControlColor(box).name() + " " + ResultHint(box);
        out << Utf(Ctl<TStatusBar>(F(), "Status")->PanelText(1));
        return out;
    }

    // The tooltip the box shows when the pointer rests on it.
    static QString ShownTip(QWidget* box) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(box, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void init() { Fx.Make(); }
    void cleanup() {
        QToolTip::hideText();
        Fx.Drop();
    }

    void hintsAfterRun_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<TMode>("mode");
        QTest::addColumn<QString>("document");
        QTest::newRow("order") << "bPrikazOr" << TMode::PrikazOr << Qs("Оригинал");
        QTest::newRow("order, copy") << "bPrikazOr" << TMode::PrikazOr << Qs("Копия");
        QTest::newRow("originals and copies") << "bPrikazKop" << TMode::PrikazKop << Qs("Копия");
        QTest::newRow("all applications") << "bKonk" << TMode::Konk << Qs("Оригинал");
    }
    // Each painted row's hint is the core's explanation of that row for the run on screen,
    // and its numbers are the core's.
    void hintsAfterRun() {
        QFETCH(QString, button);
        QFETCH(TMode, mode);
        QFETCH(QString, document);
        Fill(document);
        Register();
        Run(button.toLatin1().constData());
        const std::vector<TExplainRow> core = CoreRows(mode);
        QCOMPARE(core.size(), size_t(3));
        bool passes = false, fails = false;
        for (int row = 1; row <= 3; ++row) {
            const TExplainRow* r = RowOfCode(core, SpecCode(FromQ(Selected(Fx.Spec(row)))));
            QVERIFY(r);
            const QString hint = ResultHint(Fx.Spec(row));
            QCOMPARE(hint, Utf(ChanceHint(*r, mode, MA.back().Lgota)));
            QCOMPARE(ResultHint(Fx.Fak(row)), hint);
            QCOMPARE(ShownTip(Fx.Spec(row)), hint);
            const QStringList lines = hint.split('\n');
            QVERIFY2(lines.size() >= 1 && lines.size() <= 3, qPrintable(hint));
            if (mode == TMode::PrikazOr && !r->TakesPart)
                QVERIFY2(lines[0].startsWith(Qs("Без оригинала в приказ не входит")),
                         qPrintable(hint));
            else
                QVERIFY2(lines[0].startsWith(r->Pass ? Qs("Проходит") : Qs("Не проходит")),
                         qPrintable(hint));
            if (r->HasEdge)
                QVERIFY2(hint.contains(
                             Qs("сумма %1, профильный %2").arg(r->EdgeSumBal).arg(r->EdgeProfBal)),
                         qPrintable(hint));
            if (!r->Pass && r->NeededSumBal >= 0)
                QVERIFY2(hint.contains(Qs("не хватает %1 балл").arg(r->NeededSumBal - r->SumBal)),
                         qPrintable(hint));
            // On a full list the row's colour and its hint say the same.
            if (r->HasEdge)
                QCOMPARE(IsGreen(Fx.Spec(row)), r->Pass);
            passes = passes || r->Pass;
            fails = fails || !r->Pass;
        }
        // The fixture shows both kinds of row.
        QVERIFY(passes && fails);
        for (int row = 4; row <= 5; ++row)
            QVERIFY2(ResultHint(Fx.Spec(row)).isEmpty(), qPrintable(ResultHint(Fx.Spec(row))));
    }

    // The hints go whenever the colours go: a change of the rows, a registration; and a box
    // that has lost its result colour by any other way shows none either.
    void hintsGoWithTheColours() {
        Fill(Qs("Оригинал"));
        Register();
        Run("bPrikazKop");
        QVERIFY(!ResultHint(Fx.Spec(1)).isEmpty());
        QVERIFY(Choose(Fx.Fak(4), Qs("ЭМФ")));
        for (int row = 1; row <= 5; ++row)
            QVERIFY(ResultHint(Fx.Fak(row)).isEmpty() && ResultHint(Fx.Spec(row)).isEmpty());

        Run("bPrikazKop");
        QVERIFY(!ResultHint(Fx.Spec(2)).isEmpty());
        Register();
        for (int row = 1; row <= 5; ++row)
            QVERIFY(ResultHint(Fx.Fak(row)).isEmpty() && ResultHint(Fx.Spec(row)).isEmpty());

        Run("bKonk");
        QVERIFY(!ResultHint(Fx.Spec(1)).isEmpty());
        SetControlColor(Fx.Spec(1), clWindow());
        QVERIFY(ResultHint(Fx.Spec(1)).isEmpty());
    }

    // A box's own tooltip stays: it follows the hint and returns when the hint goes.
    void ownTooltipStays() {
        Fx.Spec(1)->setToolTip(Qs("Специальность первого приоритета"));
        Fill(Qs("Оригинал"));
        Register();
        Run("bPrikazKop");
        const QString hint = ResultHint(Fx.Spec(1));
        QCOMPARE(ShownTip(Fx.Spec(1)), hint + "\n\n" + Qs("Специальность первого приоритета"));
        F().ColorMyReset();
        // Without the hint the closed box names its whole item ahead of its own tooltip.
        QCOMPARE(ShownTip(Fx.Spec(1)),
                 Fx.Spec(1)->currentText() + "\n\n" + Qs("Специальность первого приоритета"));
    }

    void beforeTheFirstRegistration() {
        TFormChances* w = OpenChances();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("FormChances"));
        QCOMPARE(w->windowTitle(), Qs("Мои шансы"));
        QVERIFY(w->isVisible() && !w->isModal() && w->isWindow());
        QVERIFY(Ctl<QLabel>(*w, "lChancesNote")->text().contains(Qs("ещё не зарегистрировано")));
        QCOMPARE(w->Applications(), 0);
        TStringGrid* grid = Ctl<TStringGrid>(*w, "sgChances");
        QCOMPARE(grid->RowHeight(TFormChances::kHeaderRows), -1);
        QCOMPARE(w->TableText().count('\n'), TFormChances::kHeaderRows);
        // The open window follows the registration by itself.
        Fill(Qs("Оригинал"));
        Register();
        QCOMPARE(w->Applications(), 3);
        QVERIFY(grid->RowHeight(TFormChances::kHeaderRows) > 0);
        QVERIFY(Ctl<QLabel>(*w, "lChancesNote")->text().contains(Qs("Иванов И.И.")));
        // The main window still takes commands while it is open.
        Run("bPrikazOr");
        QCOMPARE(Fx.MessagesQ().last(), Qs("Списки сформированы!"));
        // Escape closes it.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // Opening the window leaves the dataset, the lists and everything on screen as it was;
    // its grid gives the core's numbers for every application in every mode.
    void gridMatchesTheCore() {
        Fill(Qs("Копия"));
        Register();
        Run("bPrikazKop");
        const QStringList screen = Screen();
        const QString state = fx::StateDump();
        TFormChances* w = OpenChances();
        QCOMPARE(fx::StateDump(), state);
        QCOMPARE(Screen(), screen);

        const TStringGrid* grid = w->Grid();
        const std::vector<std::string> specialties = ChainItems();
        QCOMPARE(w->Applications(), 3);
        for (TMode mode : kChanceModes) {
            const std::vector<TExplainRow> core = CoreRows(mode);
            QCOMPARE(core.size(), size_t(3));
            const int col = TFormChances::kFirstModeCol + ModeIndex(mode) * TFormChances::kModeCols;
            const char* const items[] = {"mPrikazOr", "mPrikazKop", "mKonk"};
            QCOMPARE(Utf(grid->Cell(col, 0)),
                     VisibleCaption(Ctl<QAction>(F(), items[ModeIndex(mode)])->text()));
            for (size_t i = 0; i < core.size(); ++i) {
                const TExplainRow& r = core[i];
                const int row = TFormChances::kHeaderRows + int(i);
                QCOMPARE(grid->Cell(0, row), std::to_string(r.Prior));
                QCOMPARE(grid->Cell(1, row), specialties[size_t(r.List)]);
                const bool copyOut = mode == TMode::PrikazOr && !r.TakesPart;
                QCOMPARE(Utf(grid->Cell(col, row)), !r.Pass   ? Qs("не проходит")
                                                    : copyOut ? Qs("нужен оригинал")
                                                              : Qs("проходит"));
                const QString position = Utf(grid->Cell(col + 1, row));
                if (r.Position > 0)
                    QCOMPARE(position, QString::number(r.Position));
                else
                    QCOMPARE(position, QString("(%1)").arg(r.Standing));
                if (r.HasEdge) {
                    QCOMPARE(Utf(grid->Cell(col + 2, row)).toInt(), int(r.EdgeSumBal));
                    QCOMPARE(Utf(grid->Cell(col + 3, row)).toInt(), r.Margin);
                } else {
                    QCOMPARE(Utf(grid->Cell(col + 2, row)), Qs("есть места"));
                    QVERIFY(grid->Cell(col + 3, row).empty());
                }
                const QString lacking = Utf(grid->Cell(col + 4, row));
                if (r.Pass)
                    QVERIFY(lacking.isEmpty());
                else if (r.NeededSumBal >= 0)
                    QCOMPARE(lacking.toInt(), r.NeededSumBal - r.SumBal);
                else
                    QCOMPARE(lacking, Qs("не пройти"));
                for (int k = 0; k < TFormChances::kModeCols; ++k)
                    QCOMPARE(w->CellHint(col + k, row), Utf(ChanceHint(r, mode, MA.back().Lgota)));
            }
        }
        QVERIFY(w->CellHint(1, TFormChances::kHeaderRows).isEmpty());
    }

    // With the window open, a run shows exactly what it shows with the window closed.
    void runWithTheWindowOpen_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("order") << "bPrikazOr";
        QTest::newRow("originals and copies") << "bPrikazKop";
        QTest::newRow("all applications") << "bKonk";
    }
    void runWithTheWindowOpen() {
        QFETCH(QString, button);
        Fill(Qs("Оригинал"));
        Register();
        Run(button.toLatin1().constData());
        const QStringList closed = Screen();
        const QString state = fx::StateDump();
        TFormChances* w = OpenChances();
        const QString table = w->TableText();
        Run("bKonk");
        Run(button.toLatin1().constData());
        QCOMPARE(Screen(), closed);
        QCOMPARE(fx::StateDump(), state);
        QCOMPARE(w->TableText(), table);
        // Closed, it is left alone; opened again, it is computed afresh.
        w->close();
        Register();
        QCOMPARE(w->TableText(), table);
        QCOMPARE(OpenChances(), w);
        QVERIFY(w->isVisible());
    }

    // The window follows a changed application while it is open.
    void followsAChangedApplication() {
        Fill(Qs("Оригинал"));
        Register();
        TFormChances* w = OpenChances();
        QCOMPARE(w->Applications(), 3);
        QTest::mouseClick(Ctl<QToolButton>(F(), "sbDelSpec2"), Qt::LeftButton);
        Register();
        QCOMPARE(w->Applications(), 2);
        QCOMPARE(Utf(w->Grid()->Cell(1, TFormChances::kHeaderRows + 1)), Qs(kThird));
        // An application without any specialty has nothing to show, and says so.
        for (const char* del : {"sbDelSpec1", "sbDelSpec2"})
            QTest::mouseClick(Ctl<QToolButton>(F(), del), Qt::LeftButton);
        Register();
        QCOMPARE(w->Applications(), 0);
        QCOMPARE(w->Grid()->RowHeight(TFormChances::kHeaderRows), -1);
        QVERIFY(Ctl<QLabel>(*w, "lChancesNote")->text().contains(Qs("ни одной специальности")));
    }

    // Ctrl+C copies the current row as tab-separated text; the context menu also copies the
    // whole table.
    void copy() {
        Fill(Qs("Оригинал"));
        Register();
        Run("bPrikazKop");
        TFormChances* w = OpenChances();
        TStringGrid* grid = w->Grid();
        const int row = TFormChances::kHeaderRows + 1;
        grid->setFocus();
        grid->SetCurrentCell(5, row);
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QString text = QApplication::clipboard()->text();
        QVERIFY(text.endsWith('\n'));
        const QStringList cells = text.chopped(1).split('\t');
        QCOMPARE(cells.size(), TFormChances::kCols);
        for (int c = 0; c < TFormChances::kCols; ++c)
            QCOMPARE(cells[c], Utf(grid->Cell(c, row)));
        QCOMPARE(cells[1], Qs(kDoc));

        QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
        QList<QAction*> actions = grid->actions();
        QCOMPARE(actions.size(), 2);
        actions.at(1)->trigger();
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), TFormChances::kHeaderRows + 3);
        QCOMPARE(lines[row] + '\n', text);
        QVERIFY(lines[0].contains(VisibleCaption(Ctl<QAction>(F(), "mPrikazKop")->text())));
    }

    // Pictures of the hints and of the window, for a person to look at: saved only when
    // ABITRON_GRAB_DIR names a folder (under xvfb-run, where the screen can be grabbed).
    void pictureBeforeRegistration() {
        const QString dir = qEnvironmentVariable("ABITRON_GRAB_DIR");
        if (dir.isEmpty())
            return;
        TFormChances* w = OpenChances();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->grab().save(QDir(dir).filePath("chances-empty.png"));
    }

    void pictures_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("button");
        QTest::newRow("original") << Qs("Оригинал") << "bPrikazKop";
        QTest::newRow("copy") << Qs("Копия") << "bPrikazOr";
    }
    void pictures() {
        QFETCH(QString, document);
        QFETCH(QString, button);
        const QString dir = qEnvironmentVariable("ABITRON_GRAB_DIR");
        if (dir.isEmpty())
            return;
        const QString tag = QTest::currentDataTag();
        Fill(document);
        Register();
        Run(button.toLatin1().constData());
        F().show();
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
        Ctl<QTabWidget>(F(), "PageControl")->setCurrentWidget(Ctl<QWidget>(F(), "TabShow"));
        QFile hints(QDir(dir).filePath("hints-" + tag + ".txt"));
        QVERIFY(hints.open(QIODevice::WriteOnly));
        for (int row = 1; row <= 3; ++row) {
            QComboBox* box = Fx.Spec(row);
            hints.write((ResultHint(box) + "\n\n").toUtf8());
            QToolTip::showText(box->mapToGlobal(QPoint(20, box->height())), ResultHint(box), box);
            QTest::qWait(200);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(dir).filePath(QString("tip-%1-%2.png").arg(tag).arg(row)));
        }
        QToolTip::hideText();
        TFormChances* w = OpenChances();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->grab().save(QDir(dir).filePath("chances-" + tag + ".png"));
        const int row = TFormChances::kHeaderRows + 1;
        const QRect cell = w->Grid()->visualRect(w->Grid()->Model()->index(row, 3));
        QToolTip::showText(w->Grid()->viewport()->mapToGlobal(cell.bottomLeft()),
                           w->CellHint(3, row), w->Grid()->viewport());
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(dir).filePath("chances-tip-" + tag + ".png"));
        QFile table(QDir(dir).filePath("chances-" + tag + ".txt"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(w->TableText().toUtf8());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestChancesWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_chances_window.moc"
