#include "gui/charts/picture.h"

#include "gui/charts/chartstyle.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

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

QString PictureSuffix(TPictureFormat format) {
    return format == TPictureFormat::Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
}

bool WritePicture(QWidget* widget, const QString& path, TPictureFormat format, QString* reason) {
    QByteArray bytes;
    if (format == TPictureFormat::Png) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!widget->grab().save(&buffer, "PNG")) {
            *reason = Tr("картинку не удалось построить");
            return false;
        }
    } else if (format == TPictureFormat::Svg) {
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(widget->size());
        svg.setViewBox(QRect(QPoint(0, 0), widget->size()));
        svg.setTitle(widget->window()->windowTitle());
        QPainter painter;
        if (!painter.begin(&svg)) {
            *reason = Tr("картинку не удалось построить");
            return false;
        }
        widget->render(&painter);
        painter.end();
    } else {
        *reason = Tr("формат не поддерживается");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = Reason(file);
        file.cancelWriting();
        return false;
    }
    return true;
}
