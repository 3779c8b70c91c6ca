// The window's icon is the SVG that is installed for the desktop's menu, rendered at every
// size a window manager asks for, and the About window shows it at 32 x 32; the window
// names the desktop entry that carries it.
#include "gui/widgets/glyphs.h"
#include "gui/window/program.h"
#include "gui/window/unitabout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <cstdlib>

namespace {

// Within a small step of the colour: a pixel at 16 px mixes a little of its neighbours.
bool Near(const QColor& got, const QColor& want) {
    const auto close = [](int a, int b) { return std::abs(a - b) <= 24; };
    return close(got.red(), want.red()) && close(got.green(), want.green()) &&
           close(got.blue(), want.blue()) && got.alpha() >= 224;
}

} // namespace

class TestIcon final : public QObject {
    Q_OBJECT
private slots:
    void embeddedSvgIsTheInstalledOne() {
        QFile embedded(":/icons/abitron.svg");
        QFile installed(ABITRON_ICON_SVG);
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QCOMPARE(embedded.readAll(), installed.readAll());
    }

    void rendered_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }

    // Points of the drawing, in the SVG's 32-unit grid, scaled to each size: the rounded
    // corner stays clear, the tile is blue, the board white, the tassel gold.
    void rendered() {
        QFETCH(int, size);
        const QIcon icon = ProgramIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(size, size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        const auto at = [&](double x, double y) {
            return image.pixelColor(int(x * size / 32), int(y * size / 32));
        };
        QVERIFY(at(0, 0).alpha() < 32);
        QVERIFY2(Near(at(4, 28), QColor(0x00, 0x40, 0xa0)), qPrintable(at(4, 28).name()));
        QVERIFY2(Near(at(16, 9), QColor(Qt::white)), qPrintable(at(16, 9).name()));
        QVERIFY2(Near(at(25.5, 24), QColor(0xff, 0xc8, 0x00)), qPrintable(at(25.5, 24).name()));
    }

    // The desktop finds the running window's entry, and so its icon, by this name.
    void desktopFileNameIsTheEntry() {
        InitApplication();
        QCOMPARE(QGuiApplication::desktopFileName() + ".desktop",
                 QFileInfo(ABITRON_DESKTOP_ENTRY).fileName());
        QVERIFY(QFileInfo::exists(ABITRON_DESKTOP_ENTRY));
    }

    void aboutWindowShowsIt() {
        TFormAbout about;
        const QImage shown = about.ProgramIcon->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown, ProgramIcon().pixmap(32, 32).toImage());
    }
};

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
