#include "gui/widgets/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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

QIcon ProgramIcon() {
    QPixmap pm = Blank(32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 96), 1));
    p.setBrush(QColor(0, 64, 160));
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
    // A graduate's cap: the board, the crown and the tassel.
    QPainterPath board;
    board.moveTo(16, 5);
    board.lineTo(30, 11);
    board.lineTo(16, 17);
    board.lineTo(2, 11);
    board.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(board);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(9, 14, 14, 6));
    p.setPen(QPen(QColor(255, 215, 0), 1.5));
    p.drawLine(QPointF(25, 12), QPointF(25, 21));
    p.setBrush(QColor(255, 215, 0));
    p.drawEllipse(QPointF(25, 22), 1.6, 1.6);
    p.setPen(QColor(255, 255, 255));
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 22, 32, 10), Qt::AlignCenter, "2009");
    return QIcon(pm);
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
