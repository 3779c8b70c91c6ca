// The specialty grids and the reserve list written from the lists.
#include "data/model.h"
#include "data/reserve.h"
#include "gui/panels/results/celltexts.h"
#include "gui/panels/results/gridops.h"
#include "gui/panels/results/listrows.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/stringgrid.h"

#include <algorithm>

void TResultViews::ShowRow(TStringGrid* grid, int row, int app) {
    if (!grid || app < 0 || static_cast<size_t>(app) >= MB.size())
        return;
    TCellText text;
    if (grid == sgOB) {
        std::array<std::string, 4> joins;
        WriteReserveRow(grid, row, MB[app].Abit, text, joins);
    } else {
        WriteListRow(grid, row, app, text);
    }
}

namespace {

// How many rows ahead a list's elements of MB and of MA are fetched.
constexpr uint32_t kFetchRow = 16;
constexpr uint32_t kFetchApplicant = 8;

} // namespace

void TResultViews::ShowKonk() {
    TCellText text;
    static const std::string empty;
    for (const TMC& list : MC) {
        TStringGrid* grid = GridBySpec(list.Code);
        if (!grid)
            continue;
        const uint32_t count = list.InUse();
        if (count == 0) {
            // The header alone. Its row stays fixed only while a row follows it, so the grid
            // keeps one empty row, hidden, as a grid prepared without rows does.
            grid->SetRowCount(2);
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->SetCell(c, 1, empty);
            grid->SetRowHeight(1, -1);
            continue;
        }
        grid->SetRowCount(static_cast<int>(count) + 1);
        TGridBatch batch(grid);
        for (uint32_t j = 0; j < count; ++j) {
            if (j + kFetchRow < count)
                PrefetchListRow(list.Items[j + kFetchRow]);
            if (j + kFetchApplicant < count)
                PrefetchListApplicant(list.Items[j + kFetchApplicant]);
            const int row = static_cast<int>(j) + 1;
            // Rows beyond the plan carry a space after their number: the painter tells them
            // apart by it. Rows within the plan keep the numbers the reset wrote.
            WriteListRow(grid, row, list.Items[j], text,
                         j >= list.Plan ? &text.Number(static_cast<uint32_t>(row), true,
                                                       TCellText::kRowNumberSlot)
                                        : nullptr);
        }
    }
}

void TResultViews::ShowOB() {
    // One row per unplaced applicant, each with his own data: the applicants whose
    // applications open with priority 1 in MB order, then any without such an application.
    const std::vector<TReserveRow> rows = ReserveRows();
    if (rows.empty())
        return;
    sgOB->SetRowCount(static_cast<int>(rows.size()) + 1);
    {
        TGridBatch batch(sgOB);
        TCellText text;
        std::array<std::string, 4> joins;
        for (size_t i = 0; i < rows.size(); ++i)
            WriteReserveRow(sgOB, static_cast<int>(i) + 1, rows[i].Abit, text, joins);
    }
    NumberRows(sgOB);
}
