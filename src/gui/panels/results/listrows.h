#pragma once
// Writing the rows of the list grids: one application of a specialty list, or one applicant of
// the reserve list with the values of all his applications joined.
#include <cstdint>
#include <string>

class TCellText;
class TStringGrid;

// Columns 1 to 9 of a specialty grid's row for application app (index into MB). An index
// outside MB, or one whose applicant is outside MA, writes nothing.
void WriteListRow(TStringGrid* grid, int row, int32_t app, TCellText& text);
// Ask the memory for what WriteListRow of app will read, some rows before it is written: the
// applications of a sorted list lie scattered over MB and their applicants over MA, and a row
// waiting for each in turn costs more than writing it. PrefetchListRow fetches app's element of
// MB; PrefetchListApplicant reads it (so call it later) and fetches the applicant's element of
// MA. Neither changes anything.
void PrefetchListRow(int32_t app);
void PrefetchListApplicant(int32_t app);
// Columns 1 to 9 of a reserve row for applicant abit (index into MA): his own values, and his
// applications' codes, priorities and scores joined by "/" (empty when he has none). join is a
// scratch buffer, reused from row to row.
void WriteReserveRow(TStringGrid* grid, int row, int32_t abit, TCellText& text, std::string& join);
