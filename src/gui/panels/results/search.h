#pragma once
// The search in the result grids: matching of the search text against a cell, and what a tab
// sheet is. The handlers themselves (FindInTable, sbFindClick, sbFindAllClick, eFindKeyPress)
// are methods of TResultViews, defined in search.cpp.
#include <string>
#include <vector>

class QWidget;
class TStringGrid;

// A cell matches when the search text in the normal form of CapWords occurs in the cell's text
// in that form; the comparison is exact. So a text that begins with a Cyrillic letter matches
// only where a word begins, one beginning with a digit or a sign anywhere, and Latin letters
// keep their case.
class TCellMatcher final {
public:
    explicit TCellMatcher(const std::string& text);
    const std::string& Needle() const { return Needle_; }
    bool Matches(const std::string& cell) const;

private:
    std::string Needle_;
};

// True when the widget is a page of a page control (a tab of PageControl or of PageKonk).
bool IsTabSheet(const QWidget* widget);
