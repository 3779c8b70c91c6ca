#pragma once
// A table as an XLSX workbook of one sheet (libxlsxwriter): the column titles in a frozen,
// bold header row, numbers as numbers, the plan's edge as a line below its last row.
#include "io/table.h"

#include <string>

// Writes the table to path (in the file system's encoding). The workbook is written under a
// temporary name beside path and takes path's name only when complete, so a failure leaves an
// existing file as it was. Returns the fault (UTF-8, with the path), empty when written.
std::string WriteXlsx(const TTable& table, const std::string& path);

// The sheet's name as XLSX allows it: at most 31 characters, none of []:*?/\, not empty,
// not beginning or ending with an apostrophe; one beginning with a digit gets "№ " before
// it ("№ 140101"), so that the references to it stay valid.
std::string SheetName(const std::string& name);
