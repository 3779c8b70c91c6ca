/*
 * Turns a column of widgets into one PNG or SVG file. The format comes from the file name or the
 * dialog filter; WritePicture then measures the widgets, paints them into a memory buffer and only
 * at the end writes the bytes through QSaveFile. Both formats go through the same Paint, so they
 * share one layout. Failures are returned as a text for the user.
 */
#include "gui/charts/picture.h"

#include "gui/charts/chartstyle.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>

namespace {

// The reason a file could not be written, in words, with the system's own text after it.
QString Reason(const QFileDevice& file) {
    QString why;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        why = Tr("файл не удаётся открыть на запись");
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        why = Tr("запись не удалась (возможно, на диске нет места)");
        break;
    case QFileDevice::RenameError:
        why = Tr("файл не удаётся заменить");
        break;
    default:
        why = Tr("ошибка записи");
        break;
    }
    // The system's text is added in brackets: it can tell apart causes that share one wording
    // above.
    if (!file.errorString().isEmpty())
        why += QStringLiteral(" (%1)").arg(file.errorString());
    return why;
}

} // namespace

TPictureFormat PictureFormat(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return TPictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TPictureFormat::Svg;
    return TPictureFormat::None;
}

TPictureFormat FilterFormat(const QString& filter) {
    return filter.contains(QLatin1String("*.svg"), Qt::CaseInsensitive) ? TPictureFormat::Svg
                                                                        : TPictureFormat::Png;
}

// Anything but Svg gives ".png", None included.
QString PictureSuffix(TPictureFormat format) {
    return format == TPictureFormat::Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
}

namespace {

// The widest part sets the width and the heights add up: 940 x 40 above 920 x 810 gives 940 x 850.
// An empty list leaves the default QSize, which counts as empty.
QSize PictureSize(const QList<QWidget*>& parts) {
    QSize size;
    for (const QWidget* w : parts)
        size = QSize(std::max(size.width(), w->width()), size.height() + w->height());
    return size;
}

void Paint(QPainter& painter, const QList<QWidget*>& parts, const QSize& size) {
    // A new pixmap has undefined contents, and a part narrower than the widest leaves a strip
    // beside it, so the whole area is filled first. The list must not be empty here, which
    // WritePicture checks beforehand.
    painter.fillRect(QRect(QPoint(0, 0), size), parts.front()->palette().window());
    int y = 0;
    for (QWidget* w : parts) {
        w->render(&painter, QPoint(0, y));
        y += w->height();
    }
}

} // namespace

bool WritePicture(const QList<QWidget*>& parts, const QString& path, TPictureFormat format,
                  QString* reason) {
    // Laid out as it will be seen, also when the data changed a moment ago.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize size = PictureSize(parts);
    QByteArray bytes;
    if (parts.isEmpty() || size.isEmpty()) {
        *reason = Tr("на странице нечего сохранять");
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == TPictureFormat::Png) {
        QPixmap pixmap(size);
        {
            // The inner block ends the painter before the pixmap is saved.
            QPainter painter(&pixmap);
            Paint(painter, parts, size);
        }
        if (!pixmap.save(&buffer, "PNG")) {
            *reason = Tr("картинку не удалось построить");
            return false;
        }
    } else if (format == TPictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // A view box equal to the size makes one SVG unit one widget pixel, so Paint needs no
        // scaling.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(parts.front()->window()->windowTitle());
        QPainter painter;
        if (!painter.begin(&svg)) {
            *reason = Tr("картинку не удалось построить");
            return false;
        }
        Paint(painter, parts, size);
        // Ending the painter completes the SVG document in the buffer; the bytes must not be
        // written out before that.
        painter.end();
    } else {
        *reason = Tr("формат не поддерживается");
        return false;
    }
    QSaveFile file(path);
    // The steps stop at the first failure, and a short write counts as one. QSaveFile works on a
    // temporary file until commit() puts it in place of the target. The reason is taken before
    // cancelWriting(), which can set an error of its own.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = Reason(file);
        file.cancelWriting();
        return false;
    }
    return true;
}
