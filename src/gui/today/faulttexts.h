#pragma once
// The faults of a today folder or of published tables ("FILE:LINE: fault", in English UTF-8,
// as abitron-cli prints them) in the words the window shows: Russian, Windows-1251. The names
// of files and columns stay as the files spell them; the phrases of the readers are put into
// Russian by one table, and a phrase it lacks is shown as the reader wrote it.
#include <string>

std::string TodayFaultText(const std::string& utf8Fault);
