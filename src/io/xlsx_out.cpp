#include "io/xlsx_out.h"

#include "text/utf8.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Excel counts a column's width in characters of its default font, about 7 pixels each.
constexpr double kPixelsPerChar = 7.0;
constexpr double kMaxWidthChars = 60.0;
constexpr lxw_color_t kHeaderFill = 0xE4E4E4;
constexpr size_t kMaxSheetChars = 31;

// The length of the UTF-8 sequence at s[i], a broken byte counting as one character.
size_t Step(const std::string& s, size_t i) {
    return std::max<size_t>(1, utf8::SequenceLength(s, i));
}

size_t Chars(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += Step(s, i))
        ++n;
    return n;
}

// Wide enough for the longest text of the column, and no narrower than on screen.
double ColumnWidth(const TTable& table, size_t col) {
    size_t longest = Chars(table.Columns[col].Title);
    for (const auto& row : table.Rows)
        if (col < row.size())
            longest = std::max(longest, Chars(row[col].Text));
    const double width =
        std::max(table.Columns[col].Width / kPixelsPerChar, static_cast<double>(longest) + 2);
    return std::min(width, kMaxWidthChars);
}

struct TFormats {
    lxw_format* Header = nullptr;
    lxw_format* HeaderEdge = nullptr; // a plan of 0: the line right below the titles
    lxw_format* Edge = nullptr;       // the last row within the plan
};

TFormats MakeFormats(lxw_workbook* book) {
    TFormats f;
    f.Header = workbook_add_format(book);
    format_set_bold(f.Header);
    format_set_bg_color(f.Header, kHeaderFill);
    format_set_bottom(f.Header, LXW_BORDER_THIN);
    f.HeaderEdge = workbook_add_format(book);
    format_set_bold(f.HeaderEdge);
    format_set_bg_color(f.HeaderEdge, kHeaderFill);
    format_set_bottom(f.HeaderEdge, LXW_BORDER_MEDIUM);
    f.Edge = workbook_add_format(book);
    format_set_bottom(f.Edge, LXW_BORDER_MEDIUM);
    return f;
}

// Fills the sheet; the first fault of the library, else LXW_NO_ERROR.
lxw_error FillSheet(lxw_worksheet* sheet, const TTable& table, const TFormats& formats) {
    const size_t cols = table.Columns.size();
    const bool headerEdge = table.Edge && *table.Edge == 0;
    lxw_error fault = LXW_NO_ERROR;
    auto keep = [&fault](lxw_error e) {
        if (fault == LXW_NO_ERROR)
            fault = e;
    };
    for (size_t c = 0; c < cols; ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        keep(worksheet_set_column(sheet, col, col, ColumnWidth(table, c), nullptr));
        keep(worksheet_write_string(sheet, 0, col, table.Columns[c].Title.c_str(),
                                    headerEdge ? formats.HeaderEdge : formats.Header));
    }
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        lxw_format* format = table.Edge && *table.Edge == r + 1 ? formats.Edge : nullptr;
        const auto& cells = table.Rows[r];
        for (size_t c = 0; c < std::max(cols, cells.size()); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            if (c >= cells.size() || (cells[c].Text.empty() && !cells[c].Number)) {
                if (format) // the line runs under the whole row
                    keep(worksheet_write_blank(sheet, row, col, format));
            } else if (cells[c].Number) {
                keep(worksheet_write_number(sheet, row, col, *cells[c].Number, format));
            } else {
                keep(worksheet_write_string(sheet, row, col, cells[c].Text.c_str(), format));
            }
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (cols > 0) {
        const auto lastCol = static_cast<lxw_col_t>(cols - 1);
        keep(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.Rows.size()), lastCol));
        // Printed from the spreadsheet: the titles on every page, the columns on one width.
        keep(worksheet_repeat_rows(sheet, 0, 0));
        worksheet_fit_to_pages(sheet, 1, 0);
    }
    return fault;
}

std::string Fault(const std::string& path, const std::string& reason) {
    return path + ": " + reason;
}

} // namespace

std::string SheetName(const std::string& name) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < name.size() && chars < kMaxSheetChars;) {
        const size_t n = Step(name, i);
        std::string ch = name.substr(i, n);
        if (ch.size() == 1 &&
            (std::strchr("[]:*?/\\", ch[0]) || static_cast<unsigned char>(ch[0]) < 32))
            ch = "_";
        out += ch;
        ++chars;
        i += n;
    }
    while (!out.empty() && out.front() == '\'')
        out.erase(out.begin());
    while (!out.empty() && out.back() == '\'')
        out.pop_back();
    if (out.empty())
        return "Sheet1";
    // References to a sheet whose name begins with a digit need quotes, which this
    // libxlsxwriter does not write in the filter's and the print titles' names: "№ " and its
    // space make it quote them.
    if (out[0] >= '0' && out[0] <= '9')
        out = SheetName("№ " + out);
    return out;
}

std::string WriteXlsx(const TTable& table, const std::string& path) {
    const std::string temp = path + ".part-" + std::to_string(static_cast<long>(::getpid()));
    lxw_workbook* book = workbook_new(temp.c_str());
    if (!book)
        return Fault(path, "cannot create the workbook");
    const std::string sheetName = SheetName(table.Name);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
    if (!sheet) {
        workbook_close(book);
        std::remove(temp.c_str());
        return Fault(path, "cannot name the sheet \"" + sheetName + "\"");
    }
    lxw_error fault = LXW_NO_ERROR;
    {
        lxw_doc_properties properties{};
        std::string title = table.Title;
        properties.title = title.data();
        workbook_set_properties(book, &properties);
        fault = FillSheet(sheet, table, MakeFormats(book));
    }
    // Closing writes the file; it also frees the workbook after a fault.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int closeErrno = errno;
    if (fault == LXW_NO_ERROR)
        fault = closed;
    if (fault != LXW_NO_ERROR) {
        std::remove(temp.c_str());
        std::string reason = lxw_strerror(fault);
        if (closed != LXW_NO_ERROR && closeErrno != 0)
            reason += std::string(": ") + std::strerror(closeErrno);
        return Fault(path, "cannot write: " + reason);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        std::remove(temp.c_str());
        return Fault(path, std::string("cannot write: ") + std::strerror(e));
    }
    return {};
}
