#pragma once
// A today folder from the lists as universities publish them: groups.csv as a today folder
// holds it plus a `source` column naming each group's table (FILE, FILE#SHEET of a workbook,
// FILE#N for the N-th table of a page), the tables read, their rows mapped to applications
// through the titles of their columns, and applicants joined by their code over all groups.
#include "today/model.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace published {

// The three texts of the today folder (UTF-8 CSV, as io/today_folder.h reads them).
struct TImported {
    std::string Groups, Applicants, Applications;
};

// What was read of one group's table.
struct TSourceReport {
    std::string Group;                                     // its id
    std::string Source;                                    // as groups.csv names it
    size_t Rows = 0;                                       // applications read
    std::vector<std::pair<std::string, std::string>> Used; // title, what it gives ("code", ...)
    std::vector<std::string> Ignored;                      // titles of other columns
};

struct TImportReport {
    std::vector<TSourceReport> Sources;
    size_t Codes = 0, Applications = 0;
    // Each names the file (FILE:LINE for groups.csv; the source with its sheet or table, the
    // row and the column title for a table).
    std::vector<std::string> Faults;
    size_t FaultsLeftOut = 0; // beyond those kept
};

// Bytes of a file named as groups.csv names it (relative to its folder); false with the fault.
using TFileReader =
    std::function<bool(const std::string& name, std::string& bytes, std::string& fault)>;

// True when the header line of a groups.csv text has the `source` column.
bool HasSourceColumn(std::string_view groupsCsv);

// The folder's texts from a groups.csv text (named groupsName in the messages). True when there
// is no fault; out is filled only then.
bool ImportPublishedTexts(std::string_view groupsCsv, const std::string& groupsName,
                          const TFileReader& read, TImported& out, TImportReport& report);
// The same from the groups.csv at that path, its sources read beside it.
bool ImportPublished(const std::string& groupsCsvPath, TImported& out, TImportReport& report);

// The imported texts checked and read as a today folder, as the files of one would be (the
// groups named groupsName in the messages); false with the faults.
bool ParseImported(const std::string& groupsName, const TImported& texts, today::TData& data,
                   std::vector<std::string>& faults);

// The report for standard error: each source with its rows and columns, the codes found, then
// every fault after faultPrefix; one line each.
std::string FormatReport(const TImportReport& report, std::string_view faultPrefix = {});

} // namespace published
