#pragma once
// The dataset module's faults of files and folders ("NAME: reason", in English UTF-8) in the
// words the window shows, Russian, Windows-1251. One table of reasons, so that every message
// of the window about a file says the same thing the same way.
#include <string>

std::string FileFaultText(const std::string& utf8Fault);
