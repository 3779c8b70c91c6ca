/*
 * Reads delimited text into a table in two stages. Each candidate separator is first tried on the
 * opening rows until one of them gives a recognisable header; the whole text is then read again
 * with that separator, row by row, into the table builder.
 */
#include "io/published/csv_table.h"

#include "io/csv_in.h"
#include "io/published/columns.h"
#include "text/cp1251.h"
#include "text/utf8.h"

namespace published {

namespace {

// Rows above the header a separator is tried on: titles are a few lines at most.
constexpr size_t kHeaderSearchRows = 100;

// A text that ends or breaks its quoting before a header is found counts as not split by this
// separator.
bool SplitsHeader(std::string_view text, char sep) {
    TCsvIn in(text);
    in.SetSeparator(sep);
    std::vector<std::string> cells;
    for (size_t row = 0; row < kHeaderSearchRows; ++row) {
        if (in.Next() != TCsvIn::TRead::Record)
            return false;
        cells.clear();
        for (size_t k = 0; k < in.Count() && k < TCsvIn::kKeptFields; ++k)
            cells.push_back(CleanCell(in.View(k)));
        if (IsHeaderRow(cells))
            return true;
    }
    return false;
}

} // namespace

bool ReadCsvTable(std::string_view bytes, TTable& table, std::string& fault) {
    std::string converted;
    // bytes is pointed at converted, which therefore has to live until the reading is done.
    if (!utf8::Valid(bytes)) {
        converted = cp::ToUtf8(bytes);
        bytes = converted;
    }
    char sep = ',';
    // The first separator that gives a header wins, and the comma stays when none does.
    for (const char s : {';', '\t', ','})
        if (SplitsHeader(bytes, s)) {
            sep = s;
            break;
        }
    TCsvIn in(bytes);
    in.SetSeparator(sep);
    TTableBuilder rows(table);
    for (;;) {
        const TCsvIn::TRead r = in.Next();
        if (r == TCsvIn::TRead::End)
            break;
        if (r == TCsvIn::TRead::Error) {
            fault = "line " + std::to_string(in.Line()) + ": " + in.Fault();
            return false;
        }
        rows.BeginRow(in.Line());
        for (size_t k = 0; k < in.Count() && k < TCsvIn::kKeptFields; ++k)
            rows.Cell(k, in.View(k));
        rows.EndRow();
        if (rows.Full()) {
            fault = "the table has more rows or cells than can be read";
            return false;
        }
    }
    return true;
}

} // namespace published
