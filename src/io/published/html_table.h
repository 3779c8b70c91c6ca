#pragma once
// A published list as a table of a saved web page, read with libxml2's HTML parser as a stream
// of tags (no document tree is built), so that a page's size or nesting costs no more than
// the table kept.
#include "io/published/table.h"

#include <string>
#include <string_view>

namespace published {

// The n-th table (from 1) of the page, in document order (nested tables counted where they
// begin). UTF-8, or Windows-1251 when the page is not well-formed UTF-8. A row of one cell
// spanning several columns is a title; entities are decoded, <br> and paragraphs inside a
// cell become blanks. False with the fault (no such table, too large).
bool ReadHtmlTable(std::string_view bytes, size_t n, TTable& table, std::string& fault);

// True when the bytes begin (after a byte order mark and blanks) with "<".
bool LooksLikeHtml(std::string_view bytes);

} // namespace published
