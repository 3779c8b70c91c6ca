#pragma once
// Reads back the first sheet of an XLSX workbook, as a spreadsheet program would see it: the
// cells' values, whether each is a number, its bold font and bottom border, and the frozen
// pane. Through libzip and libxml2, so the test trusts nothing of the writer's library.
#include <map>
#include <string>

struct TXlsxCell {
    std::string Value;     // the text, or the number as written ("4.38")
    bool IsNumber = false; // a numeric cell (no type, or t="n")
    bool Bold = false;
    std::string Bottom; // the bottom border's style ("thin", "medium"), empty without one
};

struct TXlsxSheet {
    std::string Name;
    std::map<std::string, TXlsxCell> Cells; // by reference, "A1"
    std::string FrozenAt;                   // the pane's top left cell when frozen ("A2")
    int MaxRow = 0;                         // the last row holding a cell, 1-based
};

// False with the reason in fault when the file is no workbook this reader understands.
bool ReadXlsx(const std::string& path, TXlsxSheet& sheet, std::string& fault);

// The text of one part of the workbook ("xl/workbook.xml"); false when there is none.
bool ReadXlsxPart(const std::string& path, const char* part, std::string& text);
