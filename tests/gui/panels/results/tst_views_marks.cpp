// Finding oneself and the specialties: the user's own rows ("E001") are written in bold in the
// specialty lists and the reserve list, and each specialty tab names its specialty in a tooltip.
#include "data/lists.h"
#include "gui/panels/application/form_fixture.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/stringgrid.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>

namespace {

const char* const kTes = "140101 - Тепловые электрические станции";

// The rows of the grid whose registration number is E001.
QList<int> MyRows(const TStringGrid* g) {
    QList<int> rows;
    for (int r = 1; r < g->RowCount(); ++r)
        if (g->Cell(1, r) == "E001")
            rows << r;
    return rows;
}

// The dark pixels of a cell as painted: bold strokes leave more of them.
int Ink(TFormMain& f, TStringGrid* g, int col, int row) {
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(g->font());
    f.ColorDrawCell(g, col, row, p, image.rect());
    p.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

} // namespace

class TestViewsMarks : public QObject {
    Q_OBJECT
    TFormFixture Fx;
    TFormMain& F() { return *Fx.Form; }

private slots:
    void init() { Fx.Make(); }
    void cleanup() { Fx.Drop(); }

    void ownRowsBold_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("before a run") << QString();
        QTest::newRow("Все заявления по специальностям") << "mKonk";
        QTest::newRow("Приказ о зачислении") << "mPrikazOr";
    }
    void ownRowsBold() {
        QFETCH(QString, item);
        FillNamesAndCounts(F());
        Ctl<QLineEdit>(F(), "e140n")->setText("100");
        Ctl<QLineEdit>(F(), "e143n")->setText("100");
        Ctl<QLineEdit>(F(), "e158n")->setText("100");
        QVERIFY(Choose(Fx.Spec(1), Qs(kTes)));
        Ctl<QPushButton>(F(), "bAdd")->click();
        if (!item.isEmpty())
            Ctl<QAction>(F(), item.toLatin1().constData())->trigger();

        std::vector<TStringGrid*> grids{Ctl<TStringGrid>(F(), "sgOB"),
                                        F().GridBySpec(Cp("140101"))};
        int found = 0;
        for (TStringGrid* g : grids) {
            for (int r = 1; r < g->RowCount(); ++r)
                QCOMPARE(F().ListRowBold(g, r), MyRows(g).contains(r));
            for (int r : MyRows(g)) {
                ++found;
                // The same text painted in the plain weight leaves less ink.
                const int bold = Ink(F(), g, 2, r);
                g->SetCell(1, r, "X001");
                const int plain = Ink(F(), g, 2, r);
                g->SetCell(1, r, "E001");
                QVERIFY2(bold > plain, qPrintable(QString("%1 %2").arg(bold).arg(plain)));
            }
        }
        // Before a run he is in the reserve list; after it in the list he passes to or still
        // in the reserve.
        QVERIFY(found >= 1);
        QVERIFY(!F().ListRowBold(grids[0], 0)); // never the header
    }

    void specialtyTabTips() {
        auto* pages = Ctl<TButtonPages>(F(), "PageKonk");
        const std::vector<std::string> items = ChainItems();
        QCOMPARE(size_t(pages->PageCount()), items.size());
        for (int k = 0; k < pages->PageCount(); ++k) {
            const QString tip = pages->TabButton(k)->toolTip();
            QCOMPARE(tip, Utf(items[size_t(k)]));
            QVERIFY(tip.startsWith(pages->Caption(k) + " - "));
        }
    }
};

QTEST_MAIN(TestViewsMarks)
#include "tst_views_marks.moc"
