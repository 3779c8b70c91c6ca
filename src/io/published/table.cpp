#include "io/published/table.h"

#include "text/utf8.h"

namespace published {

namespace {

// Length of the blank at s[i] (0 when none): ASCII blanks and U+00A0 (no-break space), which
// spreadsheets and web pages put into cells freely.
size_t BlankAt(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
        return 1;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0)
        return 2;
    return 0;
}

} // namespace

std::string CleanCell(std::string_view s) {
    // A parser may pass on bytes that are no UTF-8 (a page that lies about its encoding): each
    // such byte becomes U+FFFD, so that every cell is well-formed whatever the file.
    std::string fixed;
    if (!utf8::Valid(s)) {
        for (size_t i = 0; i < s.size();) {
            const size_t from = i;
            if (utf8::Next(s, i) == utf8::kBroken)
                fixed += "\xEF\xBF\xBD";
            else
                fixed.append(s.substr(from, i - from));
        }
        s = fixed;
    }
    std::string out;
    out.reserve(s.size());
    bool blank = false;
    for (size_t i = 0; i < s.size();) {
        if (const size_t n = BlankAt(s, i)) {
            blank = true;
            i += n;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += s[i++];
    }
    return out;
}

void TTableBuilder::BeginRow(size_t line) {
    if (Open_)
        EndRow();
    Row_ = TRow();
    Row_.Line = line;
    Open_ = !Full_;
}

void TTableBuilder::Cell(size_t col, std::string_view text) {
    if (!Open_ || col >= kMaxColumns)
        return;
    std::string clean = CleanCell(text);
    if (clean.empty())
        return;
    if (Table_.Cells + col + 1 > kMaxCells || Table_.Bytes + clean.size() > kMaxCellBytes) {
        Full_ = true;
        Open_ = false;
        return;
    }
    if (Row_.Cells.size() <= col) {
        Table_.Cells += col + 1 - Row_.Cells.size();
        Row_.Cells.resize(col + 1);
    }
    Table_.Bytes += clean.size() - Row_.Cells[col].size();
    Row_.Cells[col] = std::move(clean);
}

void TTableBuilder::EndRow(bool title) {
    if (!Open_)
        return;
    Open_ = false;
    if (Row_.Empty() && !Table_.Rows.empty() && Table_.Rows.back().Empty())
        return;
    if (Table_.Rows.size() >= kMaxRows) {
        Full_ = true;
        return;
    }
    Row_.Title = title && !Row_.Empty();
    Table_.Rows.push_back(std::move(Row_));
}

} // namespace published
