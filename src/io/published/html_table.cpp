/*
 * Extracts one table from an HTML page while the parser walks through it. ReadHtmlTable feeds the
 * page to libxml2 in pieces, and the handlers Start, End and Characters receive the same TState,
 * which follows the open tables and gathers the current row and cell. Finished cells and rows go
 * on to the table builder. Closing tags may be absent, so the next cell, the next row, the end of
 * the table or the end of reading also closes what is still open.
 */
#include "io/published/html_table.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

namespace published {

namespace {

// Tables are numbered from 1 as they begin, and Open holds the numbers of those not yet closed.
// InCell stays set while a nested table is read, which is how its text reaches the outer cell.
struct TState {
    explicit TState(TTable& table) : Rows(table) {}
    size_t Want = 1;
    size_t Tables = 0;
    std::vector<size_t> Open; // the tables open, innermost last
    TTableBuilder Rows;
    bool InRow = false, InCell = false;
    // Col is the column where the current cell begins and Span its width; Filled counts the row's
    // non-empty cells and MaxSpan is the widest of those.
    size_t Line = 0, Col = 0, Filled = 0, Span = 1, MaxSpan = 1;
    std::string Text;

    // True only while the wanted table is the innermost open one, so rows and cells of tables
    // nested in it are not taken for its own.
    bool Ours() const { return !Open.empty() && Open.back() == Want; }
    // Does nothing when no cell is open, so callers need not check. A cell at column 0 spanning
    // three columns puts the next one at column 3.
    void EndCell() {
        if (!InCell)
            return;
        Rows.Cell(Col, Text);
        if (!CleanCell(Text).empty()) {
            ++Filled;
            MaxSpan = std::max(MaxSpan, Span);
        }
        Col += Span;
        Text.clear();
        InCell = false;
    }
    // The cell is closed first, since it may be the one that decides Filled and MaxSpan. A row is
    // a title when its single non-empty cell spans more than one column.
    void EndRow() {
        if (!InRow)
            return;
        EndCell();
        Rows.EndRow(Filled == 1 && MaxSpan > 1);
        InRow = false;
    }
};

bool Is(const xmlChar* name, const char* what) {
    return name && std::strcmp(reinterpret_cast<const char*>(name), what) == 0;
}

// attrs alternates names and values up to a null, and a value may itself be null. A span that is
// 0, not a number or too large for size_t counts as 1; larger ones are cut to kMaxColumns.
size_t SpanOf(const xmlChar** attrs) {
    for (size_t i = 0; attrs && attrs[i]; i += 2)
        if (Is(attrs[i], "colspan") && attrs[i + 1]) {
            const char* v = reinterpret_cast<const char*>(attrs[i + 1]);
            size_t n = 1;
            const auto r = std::from_chars(v, v + std::strlen(v), n);
            if (r.ec == std::errc() && n > 1)
                return std::min(n, kMaxColumns);
        }
    return 1;
}

// Elements that break the text of a cell as a line break does.
bool Breaks(const xmlChar* name) {
    for (const char* b : {"br", "p", "div", "li", "tr", "td", "th", "hr"})
        if (Is(name, b))
            return true;
    return false;
}

void Start(void* ctx, const xmlChar* name, const xmlChar** attrs) {
    auto& s = *static_cast<TState*>(ctx);
    if (Is(name, "table")) {
        s.Open.push_back(++s.Tables);
        return;
    }
    // Inside a nested table only breaks matter: they keep the words of its cells apart in the text
    // of the outer cell.
    if (!s.Ours()) {
        if (s.InCell && Breaks(name))
            s.Text += ' ';
        return;
    }
    if (Is(name, "tr")) {
        // Closes the row before, in case its end tag was left out.
        s.EndRow();
        s.Rows.BeginRow(++s.Line);
        s.InRow = true;
        s.Col = s.Filled = 0;
        s.MaxSpan = 1;
    } else if (Is(name, "td") || Is(name, "th")) {
        if (!s.InRow) { // a cell outside any row opens one
            s.Rows.BeginRow(++s.Line);
            s.InRow = true;
            s.Col = s.Filled = 0;
            s.MaxSpan = 1;
        }
        // Must run before Span is set anew, because EndCell moves Col on by the width of the
        // previous cell.
        s.EndCell();
        s.InCell = true;
        s.Span = SpanOf(attrs);
    } else if (s.InCell && Breaks(name)) {
        s.Text += ' ';
    }
}

void End(void* ctx, const xmlChar* name) {
    auto& s = *static_cast<TState*>(ctx);
    if (Is(name, "table")) {
        // The last row is closed while this table is still on Open; after the pop, Ours would
        // answer for the table around it.
        if (s.Ours())
            s.EndRow();
        if (!s.Open.empty())
            s.Open.pop_back();
        return;
    }
    if (!s.Ours()) {
        if (s.InCell && Breaks(name))
            s.Text += ' ';
        return;
    }
    if (Is(name, "tr"))
        s.EndRow();
    else if (Is(name, "td") || Is(name, "th"))
        s.EndCell();
    else if (s.InCell && Breaks(name))
        s.Text += ' ';
}

void Characters(void* ctx, const xmlChar* ch, int len) {
    // The size is tested before appending, so a cell can pass kMaxCellBytes by the length of one
    // piece of text.
    auto& s = *static_cast<TState*>(ctx);
    // Text of a nested table's cells stays in the cell that holds the table.
    if (s.InCell && !s.Rows.Full() && s.Text.size() < kMaxCellBytes)
        s.Text.append(reinterpret_cast<const char*>(ch), static_cast<size_t>(len));
}

void Ignore(void*, const xmlChar*, int) {}

// True when the head of the page declares its encoding (<meta charset=...>, or charset= in
// the content of <meta http-equiv>).
bool DeclaresCharset(std::string_view b) {
    // Looks for the bare word in the first 8192 bytes; setting bit 0x20 lowers ASCII letters, so
    // "CHARSET" is found too.
    const std::string_view head = b.substr(0, 8192);
    static constexpr std::string_view kWord = "charset";
    for (size_t i = 0; i + kWord.size() < head.size(); ++i) {
        size_t k = 0;
        while (k < kWord.size() && (head[i + k] | 0x20) == kWord[k])
            ++k;
        if (k == kWord.size())
            return true;
    }
    return false;
}
void Quiet(void*, const char*, ...) {}

} // namespace

bool LooksLikeHtml(std::string_view b) {
    if (b.substr(0, 3) == "\xEF\xBB\xBF")
        b.remove_prefix(3);
    const size_t i = b.find_first_not_of(" \t\r\n");
    return i != std::string_view::npos && b[i] == '<';
}

bool ReadHtmlTable(std::string_view bytes, size_t n, TTable& table, std::string& fault) {
    // Well-formed UTF-8 is read as such whatever the page declares: a page saved by a browser
    // keeps the declaration of the site's encoding. Other bytes are read in the encoding the
    // page declares, else as Windows-1251.
    std::string converted;
    bool utf8 = utf8::Valid(bytes);
    if (!utf8 && !DeclaresCharset(bytes)) {
        converted = cp::ToUtf8(bytes);
        bytes = converted;
        utf8 = true;
    }
    if (utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (bytes.size() > INT_MAX) {
        fault = "the page is too large";
        return false;
    }
    // A static local is initialised once, even when several threads arrive here together.
    static const bool init = (xmlInitParser(), true);
    (void)init;
    htmlSAXHandler sax;
    // Handlers left null are skipped by the parser, so comments and the like cause no work.
    std::memset(&sax, 0, sizeof sax);
    sax.startElement = Start;
    sax.endElement = End;
    sax.characters = Characters;
    sax.cdataBlock = Ignore; // the text of <script> and <style>
    sax.ignorableWhitespace = Characters;
    sax.error = Quiet;
    sax.warning = Quiet;
    TState s(table);
    s.Want = n;
    htmlParserCtxtPtr ctxt =
        htmlCreatePushParserCtxt(&sax, &s, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!ctxt) {
        fault = "the page cannot be read";
        return false;
    }
    htmlCtxtUseOptions(ctxt, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                 HTML_PARSE_NOIMPLIED | HTML_PARSE_RECOVER |
                                 (utf8 ? HTML_PARSE_IGNORE_ENC : 0));
    // In pieces, so that a page stops being read once its table is complete.
    constexpr size_t kPiece = 1 << 16;
    size_t at = 0;
    bool gone = false;
    while (at < bytes.size()) {
        const size_t len = std::min(kPiece, bytes.size() - at);
        htmlParseChunk(ctxt, bytes.data() + at, static_cast<int>(len), 0);
        at += len;
        // Table n is complete once it has begun and is no longer open: for n = 2 nested in table
        // 1, that is when Open is back to holding just 1.
        const bool closed =
            s.Tables >= n && std::find(s.Open.begin(), s.Open.end(), n) == s.Open.end();
        if (s.Rows.Full() || closed) {
            gone = true;
            break;
        }
    }
    // The closing call makes the parser deliver what it still holds back; after an early stop
    // nothing more is wanted.
    if (!gone)
        htmlParseChunk(ctxt, nullptr, 0, 1);
    htmlFreeParserCtxt(ctxt);
    if (s.Rows.Full()) {
        fault = "the table has more rows or cells than can be read";
        return false;
    }
    if (s.Tables < n) {
        fault = s.Tables == 0 ? "the page has no table"
                              : "the page has no table " + std::to_string(n) + " (it has " +
                                    std::to_string(s.Tables) + ")";
        return false;
    }
    // Closes the last row of a table the page never ended; otherwise no row is open and this does
    // nothing.
    s.EndRow();
    return true;
}

} // namespace published
