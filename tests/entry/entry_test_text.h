#pragma once
// Test texts: rows are written in UTF-8, the routines work on Windows-1251.
#include "text/cp1251.h"

#include <QString>
#include <string>

// A Windows-1251 result as readable text for QCOMPARE.
inline QString U(const std::string& text) {
    return QString::fromStdString(cp::ToUtf8(text));
}
// A UTF-8 row text in Windows-1251.
inline std::string WQ(const QString& text) {
    return W(text.toStdString());
}
