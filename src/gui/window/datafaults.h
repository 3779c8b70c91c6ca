#pragma once
// The faults of a dataset folder as the window says them. The reader words its faults in
// English for abitron-cli ("FILE:LINE: fault"); the window gives the same facts in Russian,
// the file names, field names and quoted values kept as they stand.
#include <string>

// One fault of the reader or of the export (UTF-8) in Russian (Windows-1251): a file's or a
// folder's reason as FileFaultText says it, a line's fault by its wording. A fault of a
// wording not known here is kept as it is, so that nothing the reader found is lost.
std::string FaultInRussian(const std::string& fault);
