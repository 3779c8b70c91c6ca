#pragma once
// Whether a library is mapped into this process: the tests of what the programs load only on
// first use.
#include <QByteArray>
#include <QFile>
#include <QtGlobal>

// True when a mapped file's path holds part.
inline bool Mapped(const QByteArray& part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/maps");
    return maps.readAll().contains(part);
}
