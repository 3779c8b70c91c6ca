#pragma once
// The faults of a dataset folder as the window says them. The reader words its faults in
// English for abitron-cli ("FILE:LINE: fault"); the window gives the same facts in Russian,
// the file names, field names and quoted values kept as they stand.
#include <string>

// One fault of the reader (UTF-8) in Russian (Windows-1251). A fault of a wording not known
// here is kept as it is, so that nothing the reader found is lost.
std::string FaultInRussian(const std::string& fault);
