// Light and dark themes: wherever the program paints one of its colours behind a text (the
// fields, the boxes and labels, the cells of the lists), the text reads on it, and the colours
// themselves stay as they are.
#include "gui/panels/application/form_fixture.h"

#include "gui/chances/formchances.h"
#include "gui/charts/formcharts.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/dropdownlist.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/whatsnew.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr double kReadable = 4.5;

constexpr const char* kPalettes[] = {"light", "dark"};

struct TColour {
    const char* Name;
    uint32_t Value;
};
constexpr TColour kColours[] = {{"light green", clLightGreen},
                                {"light red", clLightRed},
                                {"light blue", clLightBlue},
                                {"yellow", clYellow}};

QPalette LightPalette() {
    return QStyleFactory::create("Fusion")->standardPalette();
}

// A dark theme as Fusion with a dark palette (or Adwaita-dark) gives it: light texts on dark.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(45, 45, 45), text(235, 235, 235), base(30, 30, 30);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::Light, QColor(80, 80, 80));
        p.setColor(g, QPalette::Midlight, QColor(65, 65, 65));
        p.setColor(g, QPalette::Mid, QColor(35, 35, 35));
        p.setColor(g, QPalette::Dark, QColor(20, 20, 20));
    }
    return p;
}

QPalette PaletteNamed(const QString& name) {
    return name == "dark" ? DarkPalette() : LightPalette();
}

// The strongest contrast of a pixel of the cell against the cell's background (its corner):
// the strokes of the text.
double TextContrast(const QImage& image, const QRect& cell, QColor* background) {
    *background = image.pixelColor(cell.topLeft() + QPoint(1, 1));
    double best = 1;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), *background));
    return best;
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
    TFormFixture Fx;
    QPalette Saved_;

    void Colours() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<uint>("colour");
        for (const char* palette : kPalettes)
            for (const TColour& c : kColours)
                QTest::newRow((QByteArray(palette) + ", " + c.Name).constData())
                    << QString(palette) << uint(c.Value);
    }

private slots:
    void initTestCase() {
        Fx.Start();
        Saved_ = QApplication::palette();
    }
    void cleanup() {
        Fx.Drop();
        QApplication::setPalette(Saved_);
    }

    // A field, a drop-down list and a label given a colour show it with a text that reads on
    // it, and go back to the theme's own look at the window colour.
    void controls_data() { Colours(); }
    void controls() {
        QFETCH(QString, palette);
        QFETCH(uint, colour);
        QApplication::setPalette(PaletteNamed(palette));
        const QColor fill = VclColor(colour);
        QLineEdit edit;
        TDropDownList box;
        QLabel label;
        SetControlColor(&edit, fill);
        SetControlColor(&box, fill);
        SetControlColor(&label, fill);
        QCOMPARE(ControlColor(&edit), fill);
        QCOMPARE(ControlColor(&box), fill);
        QCOMPARE(ControlColor(&label), fill);
        QVERIFY(ContrastRatio(edit.palette().color(QPalette::Text), fill) >= kReadable);
        QVERIFY(ContrastRatio(box.palette().color(QPalette::Text), fill) >= kReadable);
        QCOMPARE(box.palette().color(QPalette::Button), fill);
        QVERIFY(ContrastRatio(box.palette().color(QPalette::ButtonText), fill) >= kReadable);
        QVERIFY(ContrastRatio(label.palette().color(QPalette::WindowText), fill) >= kReadable);

        for (QWidget* w : std::initializer_list<QWidget*>{&edit, &box, &label})
            SetControlColor(w, clWindow());
        const QPalette& app = QApplication::palette();
        QCOMPARE(edit.palette().color(QPalette::Text), app.color(QPalette::Text));
        QCOMPARE(box.palette().color(QPalette::ButtonText), app.color(QPalette::ButtonText));
        QCOMPARE(label.palette().color(QPalette::WindowText), app.color(QPalette::WindowText));
    }

    // The cells of a list as they are painted: within the plan, beyond it, the search hit.
    void listCells_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<uint>("colour");
        for (const char* palette : kPalettes)
            for (const TColour& c : kColours)
                if (c.Value != clYellow) // a list cell is never yellow
                    QTest::newRow((QByteArray(palette) + ", " + c.Name).constData())
                        << QString(palette) << uint(c.Value);
    }
    void listCells() {
        QFETCH(QString, palette);
        QFETCH(uint, colour);
        QApplication::setPalette(PaletteNamed(palette));
        TFormMain& f = Fx.Make();
        f.show();
        Ctl<QAction>(f, "mKonk")->trigger(); // every application listed, green or red
        TStringGrid* grid = f.GridBySpec(Cp("230105"));
        QVERIFY(grid);
        ShowControl(grid);
        // A row within the plan (no mark in the number column) and one beyond it.
        int within = 0, beyond = 0;
        for (int r = 1; r < grid->RowCount() && (!within || !beyond); ++r) {
            if (grid->Cell(2, r).empty())
                continue;
            int& row = grid->Cell(0, r).find(' ') == std::string::npos ? within : beyond;
            if (!row)
                row = r;
        }
        QVERIFY(within && beyond);
        int row = colour == clLightRed ? beyond : within;
        if (colour == clLightBlue) {
            f.Find().Grid = grid;
            f.Find().Row = row;
            f.Find().Col = 2;
        }
        grid->scrollTo(grid->model()->index(row, 2));
        const QImage image = grid->viewport()->grab().toImage();
        QColor background;
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        const double contrast = TextContrast(image, cell, &background);
        QCOMPARE(background, VclColor(colour)); // the colour stays
        QVERIFY2(contrast >= kReadable, qPrintable(QString::number(contrast)));
    }

    // Pictures of the windows in both themes, for a person to look at: saved only when
    // ABITRON_GRAB_DIR names a folder.
    void pictures_data() {
        QTest::addColumn<QString>("palette");
        for (const char* palette : kPalettes)
            QTest::newRow(palette) << QString(palette);
    }
    void pictures() {
        QFETCH(QString, palette);
        const QString dir = qEnvironmentVariable("ABITRON_GRAB_DIR");
        if (dir.isEmpty())
            QSKIP("ABITRON_GRAB_DIR names no folder");
        QApplication::setPalette(PaletteNamed(palette));
        TFormMain& f = Fx.Make();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FillNamesAndCounts(f);
        for (const char* e : {"e140n", "e143n", "e146n", "e158n"})
            Ctl<QLineEdit>(f, e)->setText("90");
        QVERIFY(Choose(Fx.Spec(1), Qs("140101 - Тепловые электрические станции")));
        QVERIFY(Choose(Fx.Spec(2), Qs("230105 - Программное обеспечение вычислительной техники "
                                      "и автоматизированных систем")));
        Ctl<QPushButton>(f, "bAdd")->click();
        Ctl<QAction>(f, "mPrikazKop")->trigger();
        auto save = [&](QWidget* w, const QString& name) {
            QApplication::processEvents();
            const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
            w->grab().save(QDir(dir).filePath(QString("%1-%2-x%3.png").arg(palette, name, scale)));
        };
        auto* pages = Ctl<QTabWidget>(f, "PageControl");
        Ctl<QLineEdit>(f, "e161n")->setText("x"); // a field in error, for its yellow
        SetControlColor(Ctl<QLineEdit>(f, "e161n"), VclColor(clYellow));
        pages->setCurrentWidget(Ctl<QWidget>(f, "TabShow"));
        save(&f, "show");
        pages->setCurrentWidget(Ctl<QWidget>(f, "TabKonk"));
        ShowControl(f.GridBySpec(Cp("140101")));
        save(&f, "konk");
        Ctl<QAction>(f, "mKonk")->trigger();
        pages->setCurrentWidget(Ctl<QWidget>(f, "TabOB"));
        save(&f, "reserve");
        ShowControl(f.GridBySpec(Cp("230105")));
        save(&f, "konk-all");
        f.mChancesClick(nullptr);
        save(f.FormChances(), "chances");
        f.mChartsClick(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(FormCharts));
        save(FormCharts, "charts");
        f.mWhatsNewClick(nullptr);
        save(f.FormWhatsNew(), "whatsnew");
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
