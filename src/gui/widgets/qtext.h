#pragma once
// The GUI boundary of the text encoding: Windows-1251 byte strings to and from QString.
#include <QString>
#include <string>

// Windows-1251 text for a widget.
QString Q(const std::string& text);
// A widget's text in Windows-1251; characters the encoding cannot hold become '?'.
std::string FromQ(const QString& text);
