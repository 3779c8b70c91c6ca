// The header matcher and the value parsers on any cells: the cells of a row between NUL bytes,
// the group's exams in the first part, joined by ";".
#include "fuzz_check.h"
#include "io/published/columns.h"
#include "io/published/values.h"

#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> cells = fz::Parts(fz::View(data, size), 80);
    std::vector<std::string> exams;
    for (size_t from = 0; from <= cells[0].size() && exams.size() < 8;) {
        const size_t semi = std::min(cells[0].find(';', from), cells[0].size());
        exams.push_back(cells[0].substr(from, semi - from));
        from = semi + 1;
    }
    cells.erase(cells.begin());

    const published::THeader h = published::MatchHeader(cells, exams);
    std::set<int> seen;
    auto claim = [&](int cell) {
        if (cell < 0)
            return;
        FUZZ_CHECK(static_cast<size_t>(cell) < cells.size());
        FUZZ_CHECK(seen.insert(cell).second);
    };
    for (const int c : h.Of)
        claim(c);
    for (const int c : h.Exams)
        claim(c);
    FUZZ_CHECK(h.Exams.size() == exams.size());
    for (const size_t c : h.Ignored)
        claim(static_cast<int>(c));
    // Without exams to shadow a title, a header row is one with a code and a total column.
    const published::THeader plain = published::MatchHeader(cells, {});
    FUZZ_CHECK(published::IsHeaderRow(cells) == (plain.At(published::TColumn::Code) >= 0 &&
                                                 plain.At(published::TColumn::Total) >= 0));

    for (const std::string& c : cells) {
        const std::string t = published::NormTitle(c);
        FUZZ_CHECK(t.empty() || (t.front() != ' ' && t.back() != ' '));
        FUZZ_CHECK(t.find("  ") == std::string::npos);
        uint32_t v = 0;
        if (published::ParseWhole(c, v))
            FUZZ_CHECK(v <= 1000000000);
        FUZZ_CHECK(published::ParseBvi(c) == (published::ParseYesNo(c) != published::TYesNo::No));
    }
    return 0;
}
