#pragma once
// Texts of the tests: rows and expectations are written in UTF-8, the core works on
// Windows-1251. Two names for the two directions, never one name for both.
#include "text/cp1251.h"

#include <QString>

#include <string>
#include <string_view>

// A UTF-8 text (a literal or a row's QString) in Windows-1251.
inline std::string Cp(std::string_view utf8) {
    return cp::FromUtf8(utf8);
}
inline std::string Cp(const char* utf8) {
    return cp::FromUtf8(utf8);
}
inline std::string Cp(const QString& text) {
    return cp::FromUtf8(text.toStdString());
}
// A Windows-1251 result as readable text for QCOMPARE.
inline QString Utf(const std::string& cp1251) {
    return QString::fromStdString(cp::ToUtf8(cp1251));
}
