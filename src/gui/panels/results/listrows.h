#pragma once
// Writing the rows of the list grids: one application of a specialty list, or one applicant of
// the reserve list with the values of all his applications joined.
#include "data/model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class TCellText;
class TStringGrid;

// Columns 1 to 9 of a specialty grid's row for application app (index into MB), and column 0
// when number is given. An index outside MB, or one whose applicant is outside MA, writes only
// the number.
void WriteListRow(TStringGrid* grid, int row, int32_t app, TCellText& text,
                  const std::string* number = nullptr);
// Asks the memory for the cache line at p, changing nothing. g++ 12 drops many a
// __builtin_prefetch once it is inlined behind a test, so x86 gets the instruction itself.
inline void FetchLine(const void* p) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#elif defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}
// Ask the memory for what WriteListRow of app will read, some rows before it is written: the
// applications of a sorted list lie scattered over MB and their applicants over MA, and a row
// waiting for each in turn costs more than writing it. PrefetchListRow fetches app's element of
// MB; PrefetchListApplicant reads it (so call it later) and fetches the applicant's element of
// MA. Neither changes anything.
inline void PrefetchListRow(int32_t app) {
    if (app >= 0 && static_cast<size_t>(app) < MB.size())
        FetchLine(&MB[app]);
}
inline void PrefetchListApplicant(int32_t app) {
    if (app < 0 || static_cast<size_t>(app) >= MB.size())
        return;
    const int32_t abit = MB[app].Abit;
    if (abit < 0 || static_cast<size_t>(abit) >= MA.size())
        return;
    const char* a = reinterpret_cast<const char*>(&MA[abit]);
    FetchLine(a);
    FetchLine(a + sizeof(TMA) - 1);
}
// Columns 1 to 9 of a reserve row for applicant abit (index into MA): his own values, and his
// applications' codes, priorities and scores joined by "/" (empty when he has none). joins are
// scratch buffers, reused from row to row.
void WriteReserveRow(TStringGrid* grid, int row, int32_t abit, TCellText& text,
                     std::array<std::string, 4>& joins);
