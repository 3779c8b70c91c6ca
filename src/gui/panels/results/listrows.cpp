#include "gui/panels/results/listrows.h"

#include "data/model.h"
#include "data/reserve.h"
#include "gui/panels/results/celltexts.h"
#include "gui/widgets/stringgrid.h"

namespace {

bool IsAbit(int32_t abit) {
    return abit >= 0 && static_cast<size_t>(abit) < MA.size();
}

// The columns that come from the applicant himself.
void WriteApplicant(TStringGrid* grid, int row, const TMA& a, TCellText& text) {
    grid->SetCell(1, row, a.RegNom);
    grid->SetCell(2, row, a.FIO);
    grid->SetCell(4, row, OrigText(a.Orig));
    grid->SetCell(8, row, text.AttBal(a.AttBal));
    grid->SetCell(9, row, LgotaText(a.Lgota));
}

const std::string kNoCode;

} // namespace

void WriteListRow(TStringGrid* grid, int row, int32_t app, TCellText& text) {
    if (app < 0 || static_cast<size_t>(app) >= MB.size() || !IsAbit(MB[app].Abit))
        return;
    const TMB& b = MB[app];
    const TMA& a = MA[b.Abit];
    const bool listed = b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size();
    grid->SetRowCells(row, 1,
                      {&a.RegNom, &a.FIO, listed ? &MC[b.Spec].Code : &kNoCode, &OrigText(a.Orig),
                       &text.Number(b.Prior, false, 0), &text.Number(b.SumBal, false, 1),
                       &text.Number(b.ProfBal, false, 2), &text.AttBal(a.AttBal),
                       &LgotaText(a.Lgota)});
}

void PrefetchListRow(int32_t app) {
    if (app >= 0 && static_cast<size_t>(app) < MB.size())
        __builtin_prefetch(&MB[app]);
}

void PrefetchListApplicant(int32_t app) {
    if (app < 0 || static_cast<size_t>(app) >= MB.size() || !IsAbit(MB[app].Abit))
        return;
    const char* a = reinterpret_cast<const char*>(&MA[MB[app].Abit]);
    __builtin_prefetch(a);
    __builtin_prefetch(a + sizeof(TMA) - 1);
}

void WriteReserveRow(TStringGrid* grid, int row, int32_t abit, TCellText& text, std::string& join) {
    if (!IsAbit(abit))
        return;
    WriteApplicant(grid, row, MA[abit], text);
    static constexpr int kJoinedCols[] = {3, 5, 6, 7}; // codes, priorities, totals, profiles
    for (int kind = 1; kind <= 4; ++kind) {
        join.clear();
        AppendJoinApps(join, abit, kind);
        grid->SetCell(kJoinedCols[kind - 1], row, join);
    }
}
