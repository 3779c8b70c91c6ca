#pragma once
// A published list as CSV or TSV: UTF-8 with or without a byte order mark, or Windows-1251 when
// the text is not well-formed UTF-8; the separator (",", ";" or tab) is the one that splits a
// row into a header (io/published/columns.h), else a comma.
#include "io/published/table.h"

#include <string>
#include <string_view>

namespace published {

// False with the fault (quoting broken, the table too large) in fault.
bool ReadCsvTable(std::string_view bytes, TTable& table, std::string& fault);

} // namespace published
