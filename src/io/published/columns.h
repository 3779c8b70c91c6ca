#pragma once
// The columns of a published list: which header titles name which column, and which cells of a
// row make its header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace published {

enum class TColumn : uint8_t {
    Code,
    Name,
    Priority,
    Consent,
    Total,
    Achievements,
    Bvi,
    Pp,
    Exam, // one of the group's exams: by its name, "ВИ1", "ВИ 1", "Предмет 1"
    None, // ignored
};
inline constexpr size_t kColumnKinds = static_cast<size_t>(TColumn::Exam);

// The word of a column in the report ("code", "total", ...).
const char* ColumnWord(TColumn c);

// A title as titles and values are compared: lower case, "ё" as "е", blanks of any kind run
// together into one space and none at the ends, a trailing ":" or "*" dropped.
std::string NormTitle(std::string_view utf8);

struct TTitle {
    TColumn Column = TColumn::None;
    int Exam = -1; // for Exam: the index (from 0) in the group's exam order
};
// The column a header title names, given the group's exams. An exam by number ("ВИ4") beyond
// the group's exams gives Exam with that index all the same, for the caller to refuse.
TTitle MatchTitle(std::string_view title, const std::vector<std::string>& exams);

// True when the cells name at least a code and a total column: a header row.
bool IsHeaderRow(const std::vector<std::string>& cells);

// The columns of a header row.
struct THeader {
    int Of[kColumnKinds];            // the cell of each column, -1 when the table has none
    std::vector<int> Exams;          // the cell of each of the group's exams, -1 when missing
    std::vector<size_t> Ignored;     // the cells of other columns
    std::vector<std::string> Faults; // a title twice, an exam the group does not have, ...
    THeader() {
        for (int& c : Of)
            c = -1;
    }
    int At(TColumn c) const { return Of[static_cast<size_t>(c)]; }
};
THeader MatchHeader(const std::vector<std::string>& cells, const std::vector<std::string>& exams);

} // namespace published
