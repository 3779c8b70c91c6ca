#pragma once
// A published list as a sheet of a workbook: XLSX (Office Open XML) or ODS (OpenDocument),
// both ZIP archives of XML parts (io/published/zip_parts.h, xml_nodes.h).
#include "io/published/table.h"

#include <string>
#include <string_view>

namespace published {

// The sheet of that name (the first one for an empty name) of the workbook's bytes. Cells hold
// what the sheet shows: shared and inline strings, numbers (whole ones without a fraction),
// dates as "DD.MM.YYYY". False with the fault (no such sheet, the workbook broken, the table
// too large).
bool ReadXlsxTable(std::string_view bytes, const std::string& sheet, TTable& table,
                   std::string& fault);
bool ReadOdsTable(std::string_view bytes, const std::string& sheet, TTable& table,
                  std::string& fault);

// True for the bytes of a ZIP archive.
bool LooksLikeZip(std::string_view bytes);

} // namespace published
