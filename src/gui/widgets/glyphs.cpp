#include "gui/widgets/glyphs.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

#include <future>

namespace {

QPixmap Blank(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

// A magnifying glass in the 16-colour palette: navy rim, cyan glass, dark handle.
void DrawLens(QPainter& p, const QPointF& centre, qreal radius) {
    p.setPen(QPen(QColor(0, 0, 128), 1.6));
    p.setBrush(QColor(0, 255, 255));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(128, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
    const qreal d = radius * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + 4.5, d + 4.5));
}

} // namespace

namespace {

// Drawn from the SVG that is also installed for the desktop's menu, at the sizes a window
// manager asks for, so that no size is a scaled copy of another. Images, not pixmaps: they
// may be drawn on another thread.
QList<QImage> DrawProgramIcon() {
    QSvgRenderer svg(QStringLiteral(":/icons/abitron.svg"));
    QList<QImage> images;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (svg.isValid()) {
            QPainter p(&image);
            svg.render(&p);
        }
        images << image;
    }
    return images;
}

std::future<QList<QImage>>& Drawing() {
    static std::future<QList<QImage>> drawing;
    return drawing;
}

QIcon*& Kept() {
    static QIcon* kept = nullptr;
    return kept;
}

} // namespace

void DrawProgramIconAside() {
    if (!Kept() && !Drawing().valid())
        Drawing() = std::async(std::launch::async, DrawProgramIcon);
}

// Drawn once: the application, the main window and the About window show the same icon. The
// copy kept goes with the application object, before the pictures' system does.
QIcon ProgramIcon() {
    if (Kept())
        return *Kept();
    const QList<QImage> images = Drawing().valid() ? Drawing().get() : DrawProgramIcon();
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    if (QCoreApplication::instance()) {
        Kept() = new QIcon(icon);
        qAddPostRoutine([] {
            delete Kept();
            Kept() = nullptr;
        });
    }
    return icon;
}

QIcon FindIcon() {
    QPixmap pm = Blank(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLens(p, QPointF(6.5, 6.5), 4.5);
    return QIcon(pm);
}

QIcon FindAllIcon() {
    QPixmap pm = Blank(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Two sheets behind the glass: every list.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(6.5, 0.5, 8, 10));
    p.drawRect(QRectF(4.5, 2.5, 8, 10));
    DrawLens(p, QPointF(6, 7), 3.8);
    return QIcon(pm);
}

QIcon DeleteIcon() {
    QPixmap pm = Blank(12);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(192, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    return QIcon(pm);
}
