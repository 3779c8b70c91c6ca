/*
 * Turns one application, or one applicant, into the cells of a grid row by passing pointers to
 * strings kept in MA, MC, the caller's TCellText and the caller's joins. Indices are checked
 * before the tables are read, and the scratch objects serve row after row.
 */
#include "gui/panels/results/listrows.h"

#include "data/model.h"
#include "data/reserve.h"
#include "gui/panels/results/celltexts.h"
#include "gui/widgets/stringgrid.h"

namespace {

bool IsAbit(int32_t abit) {
    return abit >= 0 && static_cast<size_t>(abit) < MA.size();
}

const std::string kNoCode;

} // namespace

void WriteListRow(TStringGrid* grid, int row, int32_t app, TCellText& text,
                  const std::string* number) {
    // The tests run left to right, so MB[app] is read only once app is known to lie inside MB.
    if (app < 0 || static_cast<size_t>(app) >= MB.size() || !IsAbit(MB[app].Abit)) {
        if (number)
            grid->SetCell(0, row, *number);
        return;
    }
    const TMB& b = MB[app];
    const TMA& a = MA[b.Abit];
    const bool listed = b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size();
    // Each Number call names a slot of its own, 0 to 2, because its results are pointed to at
    // once.
    grid->SetRowCells(row, 0,
                      {number, &a.RegNom, &a.FIO, listed ? &MC[b.Spec].Code : &kNoCode,
                       &text.Orig(a.Orig), &text.Number(b.Prior, false, 0),
                       &text.Number(b.SumBal, false, 1), &text.Number(b.ProfBal, false, 2),
                       &text.AttBal(a.AttBal), &text.Lgota(a.Lgota)});
}

void WriteReserveRow(TStringGrid* grid, int row, int32_t abit, TCellText& text,
                     std::array<std::string, 4>& joins) {
    if (!IsAbit(abit))
        return;
    // The codes, priorities, totals and profile scores of his applications.
    for (int kind = 1; kind <= 4; ++kind) {
        // The buffers still hold the previous row's values and must be emptied before
        // AppendJoinApps fills them.
        joins[kind - 1].clear();
        AppendJoinApps(joins[kind - 1], abit, kind);
    }
    const TMA& a = MA[abit];
    grid->SetRowCells(row, 1,
                      {&a.RegNom, &a.FIO, &joins[0], &text.Orig(a.Orig), &joins[1], &joins[2],
                       &joins[3], &text.AttBal(a.AttBal), &text.Lgota(a.Lgota)});
}
