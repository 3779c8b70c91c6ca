#pragma once
// A table for people, as a spreadsheet or a printed page show it: titled columns, rows of
// cells that are text or numbers, and the edge of a plan drawn as a line. It knows nothing of
// the lists it comes from, so every list of the program (the 2009 lists, today's) is published
// the same way. Texts are UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TTableColumn {
    std::string Title;
    int Width = 0; // on screen, in pixels: the share of the page width a column gets
};

struct TTableCell {
    std::string Text;             // as the window shows it ("4,38" under a Russian locale)
    std::optional<double> Number; // a number goes out as one, so a spreadsheet can count on it

    static TTableCell Of(std::string text) { return {std::move(text), std::nullopt}; }
    static TTableCell Of(std::string text, double number) { return {std::move(text), number}; }
};

struct TTable {
    std::string Name;     // the sheet's name: short ("140101", "Статистика")
    std::string Title;    // the heading above a printed table
    std::string Subtitle; // what the table shows (the run, the data), below the heading
    std::vector<TTableColumn> Columns;
    std::vector<std::vector<TTableCell>> Rows; // a row may be shorter than the columns
    // The rows before Edge lie within the plan and a line follows them; none where the table
    // has no plan or the plan holds every row.
    std::optional<size_t> Edge;
};
