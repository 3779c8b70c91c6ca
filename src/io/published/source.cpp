/*
 * Turns the bytes of one source file into a table by choosing a format and handing over to that
 * format's reader. SplitSource separates the file from the part, and ReadSourceTable takes both
 * along with the bytes. The part's meaning depends on the format: a sheet name for workbooks, a
 * number for pages, and nothing for CSV.
 */
#include "io/published/source.h"

#include "io/published/csv_table.h"
#include "io/published/html_table.h"
#include "io/published/workbook_table.h"
#include "io/published/zip_parts.h"

#include <charconv>

namespace published {

namespace {

// Only a dot after the last slash counts, so "lists.v2/page" has no suffix; "A.XLSX" gives "xlsx".
std::string LowerSuffix(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string s = name.substr(dot + 1);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

} // namespace

// A known suffix decides without a look at the bytes; they matter only for other names.
TFormat FormatOf(const std::string& fileName, std::string_view bytes) {
    const std::string suffix = LowerSuffix(fileName);
    if (suffix == "xlsx" || suffix == "xlsm")
        return TFormat::Xlsx;
    if (suffix == "ods")
        return TFormat::Ods;
    if (suffix == "htm" || suffix == "html")
        return TFormat::Html;
    if (suffix == "csv" || suffix == "tsv" || suffix == "txt")
        return TFormat::Csv;
    if (LooksLikeZip(bytes)) {
        TZipParts zip;
        std::string fault;
        // An archive that cannot be opened counts as Xlsx, and its fault is dropped here.
        return zip.Open(bytes, fault) && zip.Has("content.xml") ? TFormat::Ods : TFormat::Xlsx;
    }
    return LooksLikeHtml(bytes) ? TFormat::Html : TFormat::Csv;
}

bool ReadSourceTable(std::string_view bytes, const std::string& fileName, const std::string& part,
                     TTable& table, std::string& fault) {
    switch (FormatOf(fileName, bytes)) {
    case TFormat::Xlsx:
        return ReadXlsxTable(bytes, part, table, fault);
    case TFormat::Ods:
        return ReadOdsTable(bytes, part, table, fault);
    case TFormat::Html: {
        size_t n = 1;
        if (!part.empty()) {
            const auto r = std::from_chars(part.data(), part.data() + part.size(), n);
            // The whole part must be a number: "2x" stops before its end and is refused, as are
            // "0" and "-1".
            if (r.ec != std::errc() || r.ptr != part.data() + part.size() || n == 0) {
                fault = "a table of a page is named by its number from 1, not \"" + part + "\"";
                return false;
            }
        }
        return ReadHtmlTable(bytes, n, table, fault);
    }
    case TFormat::Csv:
        if (!part.empty()) {
            fault = "a CSV file holds one table, it has no part \"" + part + "\"";
            return false;
        }
        return ReadCsvTable(bytes, table, fault);
    }
    return false;
}

// "a#b.html#2" splits into "a#b.html" and "2"; "FILE#" leaves the part empty, which selects the
// first table.
TSourceName SplitSource(const std::string& source) {
    const size_t hash = source.rfind('#');
    if (hash == std::string::npos)
        return {source, {}};
    return {source.substr(0, hash), source.substr(hash + 1)};
}

} // namespace published
