#pragma once
// A table as a published list holds it: rows of UTF-8 cells, whatever file it came from. Every
// reader fills one within the same bounds, so that hostile input costs no more than these.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace published {

// Columns kept per row (those beyond are dropped unread), rows per table, cells and their bytes
// per table: far above any university's list, far below what would exhaust the machine.
inline constexpr size_t kMaxColumns = 64;
inline constexpr size_t kMaxRows = 1000000;
inline constexpr size_t kMaxCells = 4000000;
inline constexpr size_t kMaxCellBytes = 64u << 20;
// A source file, and any one part of a workbook once unpacked.
inline constexpr size_t kMaxFileBytes = 64u << 20;
inline constexpr size_t kMaxPartBytes = 128u << 20;

struct TRow {
    std::vector<std::string> Cells; // trailing empty cells left out
    size_t Line = 0;                // the row's number as the file shows it (from 1)
    bool Title = false;             // one cell spanning several columns and nothing else
    bool Empty() const { return Cells.empty(); }
};

struct TTable {
    std::vector<TRow> Rows;
    size_t Cells = 0, Bytes = 0;
};

// Builds a table row by row within the bounds; once they are passed, Full() says so and the
// rest is not kept.
class TTableBuilder final {
public:
    explicit TTableBuilder(TTable& table) : Table_(table) {}

    // A new row numbered line; an empty row directly after another is not kept (one ends the
    // list as well as many).
    void BeginRow(size_t line);
    // The cell at column col of the current row (columns at or past kMaxColumns are dropped),
    // its text cleaned: blanks of any kind run together into one space, none at the ends.
    void Cell(size_t col, std::string_view text);
    void EndRow(bool title = false);
    bool Full() const { return Full_; }
    // Columns of the current row so far.
    size_t Columns() const { return Open_ ? Row_.Cells.size() : 0; }

private:
    TTable& Table_;
    TRow Row_;
    bool Open_ = false;
    bool Full_ = false;
};

// The text with blanks (space, tab, line breaks, no-break space) run together into one space,
// none at either end, and each byte that is no well-formed UTF-8 as U+FFFD.
std::string CleanCell(std::string_view utf8);

// The name of a table in messages: "FILE", "FILE#SHEET", "FILE#N".
struct TSourceName {
    std::string File, Part;
    std::string Text() const { return Part.empty() ? File : File + "#" + Part; }
};

} // namespace published
