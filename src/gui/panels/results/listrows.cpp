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
    WriteApplicant(grid, row, MA[b.Abit], text);
    const bool listed = b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size();
    grid->SetCell(3, row, listed ? MC[b.Spec].Code : kNoCode);
    grid->SetCell(5, row, text.Number(b.Prior));
    grid->SetCell(6, row, text.Number(b.SumBal));
    grid->SetCell(7, row, text.Number(b.ProfBal));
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
