#pragma once
// One group's table from the file that holds it, whatever its format: CSV or TSV, XLSX, ODS or
// an HTML page, told apart by the file's name and, failing that, by its bytes.
#include "io/published/table.h"

#include <string>
#include <string_view>

namespace published {

enum class TFormat { Csv, Xlsx, Ods, Html };

TFormat FormatOf(const std::string& fileName, std::string_view bytes);

// The table `part` names (a sheet's name, a table's number from 1; empty for the first) of the
// file's bytes. False with the fault.
bool ReadSourceTable(std::string_view bytes, const std::string& fileName, const std::string& part,
                     TTable& table, std::string& fault);

// Splits "FILE#PART" at its last "#" (none: the whole is the file).
TSourceName SplitSource(const std::string& source);

} // namespace published
