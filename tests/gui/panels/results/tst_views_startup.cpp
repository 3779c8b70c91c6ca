// The result views right after start-up, over the embedded dataset: the specialty tabs and
// grids, the reserve list of every applicant, the statistics.
#include "views_fixture.h"

#include "data/reserve.h"

#include <QLocale>

#include <cmath>

using namespace vx;

namespace {

// The position in the list is the column number, so the bare column indexes in the tests below (3,
// 5, 6, 7 for the joined application fields, 9 for the benefit) follow this order.
const QStringList kCaptions{"NN",
                            Qs("РегНомер"),
                            Qs("ФИО"),
                            Qs("Специальность"),
                            Qs("Копия"),
                            Qs("Приоритет"),
                            Qs("Сумм.балл"),
                            Qs("Проф.балл"),
                            Qs("Ср.балл аттестата"),
                            Qs("Льгота")};
// One width for each entry of kCaptions, in the same order. The lists are compared whole, so a
// grid with an extra or a missing column fails as well.
const QList<int> kWidths{30, 60, 130, 90, 70, 70, 100, 100, 100, 100};

QStringList Header(const TStringGrid* g) {
    QStringList out;
    for (int c = 0; c < g->ColCount(); ++c)
        out << Cell(g, c, 0);
    return out;
}

QList<int> Widths(const TStringGrid* g) {
    QList<int> out;
    for (int c = 0; c < g->ColCount(); ++c)
        out << g->ColWidth(c);
    return out;
}

} // namespace

// Checks one window, built once, against the loaded dataset. Every test slot shares that window
// and the global MA, MB and MC and only reads them; a slot that ran a placement or added an
// applicant would upset the fixed totals expected by the others.
class TestViewsStartup : public QObject {
    Q_OBJECT

    TWindowFixture Fx;
    // A reference to the fixture's own pointer, so it sees the window that Make() creates and
    // resetting it destroys that window. It has to be declared after Fx, which must exist first.
    std::unique_ptr<TFormMain>& Form = Fx.Form;

private slots:
    void initTestCase() { Fx.Make(); }
    // The window goes first and the messages are checked afterwards, so one recorded during its
    // destruction would fail the test too.
    void cleanupTestCase() {
        Form.reset();
        QVERIFY(Fx.Messages.empty());
    }

    void tabsOnePerList() {
        const TFormMain& w = *Form;
        QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->PageCount(), 46);
        QCOMPARE(MC.size(), size_t(46));
        QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->ActivePageIndex(), 0);
        QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->Caption(0), QString("140101"));
        QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->Caption(45), Qs("151001 Сокр."));
        const std::vector<QObject*>& comps = w.Components();
        for (int i = 0; i < 46; ++i) {
            QWidget* sheet = Ctl<TButtonPages>(w, "PageKonk")->Page(i);
            QCOMPARE(Ctl<TButtonPages>(w, "PageKonk")->Caption(i), Q(MC[i].Code));
            // The search is recursive, so this means exactly one grid anywhere below the page.
            const QList<TStringGrid*> grids = sheet->findChildren<TStringGrid*>();
            QCOMPARE(grids.size(), 1);
            TStringGrid* grid = grids[0];
            // Named by the component count right after each was created: its own position + 1.
            const auto sheetAt = std::find(comps.begin(), comps.end(), sheet) - comps.begin();
            const auto gridAt = std::find(comps.begin(), comps.end(), grid) - comps.begin();
            // A failed search gives an index equal to comps.size(). This line catches an unlisted
            // grid, and with the next one an unlisted page too, since the grid would then have to
            // stand past the end.
            QVERIFY(size_t(gridAt) < comps.size());
            QCOMPARE(gridAt, sheetAt + 1);
            // With the page at index 20 and its grid at 21, the names are Tab21 and sgT22.
            QCOMPARE(sheet->objectName(), QString("Tab%1").arg(sheetAt + 1));
            QCOMPARE(grid->objectName(), QString("sgT%1").arg(gridAt + 1));
            // This also needs the codes in MC to be unique: one code cannot lead to two grids.
            QCOMPARE(Form->GridBySpec(MC[i].Code), grid);
        }
        // Created after every designed component, tab by tab.
        QVERIFY(std::find(comps.begin(), comps.end(), Ctl<TButtonPages>(w, "PageKonk")->Page(0)) >
                std::find(comps.begin(), comps.end(), Ctl<TStringGrid>(w, "sgStat")));
        // Neither a code with a trailing space nor an unknown one finds a grid; the answer is
        // null, not some default page.
        QCOMPARE(Form->GridBySpec("140201 "), nullptr);
        QCOMPARE(Form->GridBySpec("NoSuch"), nullptr);
    }

    void specialtyGridAtStart() {
        const TStringGrid* g = Form->GridBySpec("140101");
        QVERIFY(g);
        QCOMPARE(MC[0].Plan, uint16_t(45));
        // 45 places and the header row; that there are also 46 tabs is a coincidence.
        QCOMPARE(g->RowCount(), 46);
        QCOMPARE(g->ColCount(), 10);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(g->FixedCols(), 1);
        QCOMPARE(Header(g), kCaptions);
        QCOMPARE(Widths(g), kWidths);
        for (int r = 1; r <= 45; ++r) {
            QCOMPARE(Cell(g, 0, r), QString::number(r));
            QCOMPARE(g->RowHeight(r), g->RowHeight(0));
            for (int c = 1; c < 10; ++c)
                QVERIFY(g->Cell(c, r).empty());
        }
        // Every grid holds its plan's worth of numbered rows.
        for (TStringGrid* grid : KonkGrids(*Form)) {
            // The page index serves as the index into MC, which relies on the pairing checked in
            // tabsOnePerList and on the page being the direct parent of its grid.
            const TMC& list =
                MC[Ctl<TButtonPages>(*Form, "PageKonk")->IndexOf(grid->parentWidget())];
            QCOMPARE(grid->RowCount(), list.Plan + 1);
            QCOMPARE(Cell(grid, 0, list.Plan), QString::number(list.Plan));
        }
    }

    void reserveListHoldsEveryApplicant() {
        const TStringGrid* g = Ctl<TStringGrid>(*Form, "sgOB");
        // The size is settled first because the loop below indexes MA up to 1947.
        QCOMPARE(MA.size(), size_t(1948));
        QCOMPARE(g->RowCount(), 1949);
        QCOMPARE(Header(g), kCaptions);
        QCOMPARE(Widths(g), kWidths);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(g->FixedCols(), 1);
        // The dataset's applicants open their runs of applications in MA order.
        for (int r = 1; r <= 1948; ++r) {
            QCOMPARE(Cell(g, 0, r), QString::number(r));
            const TMA& a = MA[r - 1];
            QCOMPARE(g->Cell(1, r), a.RegNom);
            QCOMPARE(g->Cell(2, r), a.FIO);
        }
    }

    void reserveRowJoinsApplications() {
        // One applicant with three applications and one with a single one.
        std::vector<int> apps(MA.size(), 0);
        // Abit is an index into MA, so apps[i] ends up as the number of applications of MA[i].
        for (const TMB& b : MB)
            ++apps[b.Abit];
        const auto three = std::find(apps.begin(), apps.end(), 3) - apps.begin();
        const auto one = std::find(apps.begin(), apps.end(), 1) - apps.begin();
        // Without a match the index equals the size, and MA[one] below would read past the end.
        QVERIFY(size_t(three) < apps.size() && size_t(one) < apps.size());
        const TStringGrid* g = Ctl<TStringGrid>(*Form, "sgOB");

        // Row 0 is the header, so the applicant at index i stands in row i + 1.
        const int r3 = int(three) + 1;
        QStringList codes, priors, sums, profs;
        // The parts are gathered in MB order, which pins the order inside the cell as well: the
        // n-th part of all four columns belongs to the same application.
        for (const TMB& b : MB)
            if (b.Abit == three) {
                codes << Q(MC[b.Spec].Code);
                priors << QString::number(b.Prior);
                sums << QString::number(b.SumBal);
                profs << QString::number(b.ProfBal);
            }
        QCOMPARE(Cell(g, 3, r3), codes.join('/'));
        QCOMPARE(Cell(g, 5, r3), priors.join('/'));
        QCOMPARE(Cell(g, 6, r3), sums.join('/'));
        QCOMPARE(Cell(g, 7, r3), profs.join('/'));
        // Three parts need two separators, so this also shows that no code contains a slash of its
        // own.
        QCOMPARE(Cell(g, 3, r3).count('/'), 2);

        const int r1 = int(one) + 1;
        for (int c : {3, 5, 6, 7})
            QVERIFY(!Cell(g, c, r1).contains('/'));
        const TMA& a = MA[one];
        QCOMPARE(Cell(g, 4, r1), a.Orig ? Qs("Оригинал") : Qs("Копия"));
        QCOMPARE(g->Cell(9, r1), LgotaName(a.Lgota));
    }

    void statisticsAtStart() {
        const TStringGrid* s = Ctl<TStringGrid>(*Form, "sgStat");
        const QStringList labels{Qs("Параметр"),
                                 Qs("План приема, чел."),
                                 Qs("Абитуриентов в базе, чел."),
                                 Qs(" - из них оригиналов, чел."),
                                 Qs(" - из них копий, чел."),
                                 Qs("Заявлений по специальностям, шт."),
                                 Qs(" - из них оригиналов, шт."),
                                 Qs(" - из них копий, шт."),
                                 Qs("Прошли по конкурсу, чел."),
                                 Qs("Не прошли по конкурсу, чел."),
                                 Qs("Вакантных мест, шт."),
                                 Qs("Конкурс по ПАЛВИС, чел./место")};
        QCOMPARE(s->RowCount(), 12);
        for (int r = 0; r < 12; ++r)
            QCOMPARE(Cell(s, 0, r), labels[r]);
        QCOMPARE(Cell(s, 1, 0), Qs("Значение"));
        QCOMPARE(s->ColWidth(0), 192);
        QCOMPARE(s->ColWidth(1), 65);
        // A width of -1 marks a hidden column.
        QCOMPARE(s->ColWidth(2), -1);
        // toInt() gives 0 for text that is not a whole number, so the ratio in row 11 is compared
        // as text instead.
        auto value = [s](int row) { return Cell(s, 1, row).toInt(); };
        QCOMPARE(value(1), 702);
        QCOMPARE(value(2), 1948);
        QCOMPARE(value(3) + value(4), value(2));
        QCOMPARE(value(5), int(MB.size()));
        QCOMPARE(value(6) + value(7), value(5));
        QCOMPARE(value(8), 0);
        QCOMPARE(value(9), value(3)); // nobody placed: every applicant with the original
        // With nobody placed, the vacant places equal the whole plan of row 1.
        QCOMPARE(value(10), 702);
        // Applicants with originals per place, to hundredths, no trailing zeros.
        const double ratio = std::nearbyint(value(9) * 100.0 / 702) / 100;
        // 773 * 100 / 702 is about 110.11, which rounds to 110 and gives 1.1; the cell shows
        // "1.1", not "1.10".
        QCOMPARE(value(9), 773);
        QCOMPARE(ratio, 1.1);
        QCOMPARE(Cell(s, 1, 11), QString("1.1")); // under the C locale of the tests
        QVERIFY(!Cell(s, 1, 11).endsWith('0'));
    }
};

// The generated main creates the application object that widgets need, then runs initTestCase, the
// test slots in order of declaration and cleanupTestCase.
QTEST_MAIN(TestViewsStartup)
#include "tst_views_startup.moc"
