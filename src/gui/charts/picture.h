#pragma once
// A page of the charts window written to a file, as PNG or SVG.
#include <QList>
#include <QString>

class QWidget;

enum class TPictureFormat { None, Png, Svg };

// The format a file name asks for by its suffix (any letter case); None for any other.
TPictureFormat PictureFormat(const QString& path);
// The format of a filter offered by the save dialog ("... (*.svg)"); Png for any other.
TPictureFormat FilterFormat(const QString& filter);
// ".png" or ".svg".
QString PictureSuffix(TPictureFormat format);

// Draws the widgets one below the other, each whole, into the file at path. The file is replaced
// only when the whole picture has been written, so a failure leaves an existing file as it was. On
// failure returns false and tells why in reason, in Russian.
bool WritePicture(const QList<QWidget*>& parts, const QString& path, TPictureFormat format,
                  QString* reason);
