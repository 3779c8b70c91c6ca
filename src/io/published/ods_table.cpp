// ODS: content.xml holds every sheet as a table:table; cells show their text in text:p
// paragraphs, and runs of equal rows or cells are written once with a repeat count, which a
// hostile file may set to billions: only what the bounds keep is expanded.
#include "io/published/workbook_table.h"
#include "io/published/xml_nodes.h"
#include "io/published/zip_parts.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace published {

namespace {

// Yields the number a string starts with, or 1 when it is missing, zero, unparsable or too large
// for size_t, so an absent repeat or span attribute means "once". "3" gives 3, "" and "0" give 1.
size_t Count(const std::string& s) {
    size_t v = 1;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && v > 0 ? v : 1;
}

} // namespace

// Walks content.xml once, gathering a cell's text, then a row's cells, and hands each finished row
// to TTableBuilder, which cleans the text and enforces the bounds. Rows go straight into table, so
// after a false return it may hold part of the sheet.
bool ReadOdsTable(std::string_view bytes, const std::string& sheet, TTable& table,
                  std::string& fault) {
    TZipParts zip;
    if (!zip.Open(bytes, fault))
        return false;
    std::string xml;
    if (!zip.Read("content.xml", xml, fault))
        return false;
    TXmlNodes x(xml);
    TTableBuilder rows(table);
    std::vector<std::string> names;
    bool found = false, done = false;
    int depth = 0; // tables open inside the chosen one, itself included
    // The row being read: its cells, the span of its cells, how often it repeats.
    std::vector<std::string> cells;
    size_t col = 0, line = 1, rowRepeat = 1, cellRepeat = 1, span = 1, spanned = 0;
    bool inRow = false, inCell = false, inPara = false;
    int annotation = 0;
    std::string text;
    // Stores the finished cell in each column it repeats over and moves col past them. With col 2
    // and a repeat of 3, columns 2 to 4 get the text and col becomes 5. An empty cell only moves
    // col, so long runs of blanks cost no memory.
    auto endCell = [&] {
        if (!text.empty() && col < kMaxColumns) {
            cells.resize(std::max(cells.size(), std::min(col + cellRepeat, kMaxColumns)));
            for (size_t k = col; k < cells.size() && k < col + cellRepeat; ++k)
                cells[k] = text;
            if (span > 1)
                spanned = std::max(spanned, span);
        }
        col = std::min(col + cellRepeat, kMaxColumns);
        text.clear();
        inCell = false;
    };
    // Passes the row on and resets the row state. A row counts as a title when exactly one column
    // has text and that text came from a cell spanning several columns.
    auto endRow = [&] {
        size_t filled = 0;
        for (const std::string& c : cells)
            filled += !c.empty();
        const bool title = filled == 1 && spanned > 1;
        // A blank row is passed on once whatever its repeat, since it only has to mark a break in
        // the list.
        const size_t times = filled ? std::min(rowRepeat, kMaxRows) : 1;
        for (size_t t = 0; t < times && !rows.Full(); ++t) {
            rows.BeginRow(line + t);
            for (size_t k = 0; k < cells.size(); ++k)
                rows.Cell(k, cells[k]);
            rows.EndRow(title);
        }
        // Line numbers still advance by the whole repeat up to the bound: a blank row 5 repeated
        // 10 times is passed on once as 5, and the next row is 15.
        line += std::min(rowRepeat, kMaxRows);
        cells.clear();
        col = 0;
        spanned = 0;
        inRow = false;
    };
    // Stops once the chosen sheet closes, so later sheets are not parsed, or once the builder is
    // full.
    while (!done && x.Next() && !rows.Full()) {
        const std::string_view n = x.Name();
        if (x.Open()) {
            if (n == "table") {
                if (depth > 0) {
                    // An empty element leaves depth alone, because nothing later would bring the
                    // count back down.
                    if (!x.Empty())
                        ++depth;
                    continue;
                }
                const std::string name = x.Attr("name");
                if (names.size() < 100000)
                    names.push_back(name);
                // With no sheet named, the first table is taken; once one is found, a later table
                // of the same name is ignored.
                if (!found && (sheet.empty() || name == sheet)) {
                    found = true;
                    if (x.Empty())
                        done = true;
                    else
                        depth = 1;
                }
            } else if (depth != 1) {
                // cells of other sheets, and of tables nested in a cell, are not ours
                if (depth > 1 || !inCell)
                    continue;
            }
            if (depth == 1 && n == "table-row") {
                rowRepeat = Count(x.Attr("number-rows-repeated"));
                inRow = true;
                if (x.Empty())
                    endRow();
            } else if (depth == 1 && inRow && (n == "table-cell" || n == "covered-table-cell")) {
                cellRepeat = Count(x.Attr("number-columns-repeated"));
                span = Count(x.Attr("number-columns-spanned"));
                inCell = true;
                text.clear();
                if (x.Empty())
                    endCell();
            } else if (inCell && n == "annotation" && !x.Empty()) {
                // Notes attached to a cell hold paragraphs too; while this count is above zero
                // their text stays out of the cell's.
                ++annotation;
            } else if (inCell && annotation == 0) {
                if (n == "p" || n == "h") {
                    // Separates paragraphs so their words do not join; CleanCell later turns the
                    // break into one space, so "A" and "B" become "A B".
                    if (!text.empty())
                        text += '\n';
                    inPara = !x.Empty();
                } else if (n == "s" || n == "tab" || n == "line-break") {
                    text += ' ';
                }
            }
        } else if (x.Close()) {
            if (n == "table" && depth > 0) {
                if (--depth == 0)
                    done = true;
            } else if (depth != 1) {
                continue;
            } else if (n == "table-row" && inRow) {
                if (inCell)
                    endCell();
                endRow();
            } else if ((n == "table-cell" || n == "covered-table-cell") && inCell) {
                endCell();
            } else if (n == "annotation" && annotation > 0) {
                --annotation;
            } else if (n == "p" || n == "h") {
                inPara = false;
            }
        } else if (x.Text() && inCell && inPara && annotation == 0 && depth == 1 &&
                   text.size() < kMaxCellBytes) {
            text += x.Value();
        }
    }
    // A parse fault is reported first, since broken XML may also be why the sheet was not found.
    if (!x.Fault().empty()) {
        fault = "content.xml: " + x.Fault();
        return false;
    }
    // A full table is refused rather than returned cut short, which would silently lose
    // applications.
    if (rows.Full()) {
        fault = "the sheet has more rows or cells than can be read";
        return false;
    }
    if (!found) {
        fault = names.empty() ? "the workbook has no sheet"
                              : "the workbook has no sheet \"" + sheet + "\" (its sheets:";
        // Lists at most 20 names to keep the message short, as in (its sheets: "A", "B").
        for (size_t k = 0; k < names.size() && k < 20; ++k)
            fault += (k ? ", \"" : " \"") + names[k] + "\"";
        if (!names.empty())
            fault += names.size() > 20 ? ", ...)" : ")";
        return false;
    }
    rows.EndRow();
    return true;
}

} // namespace published
