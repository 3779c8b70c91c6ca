// The list in front as a table for people: the specialty on its tab, the reserve list or the
// statistics, with the window's column titles, the documents and benefits by name, and the
// scores as numbers. Read from the lists the grids show, in their order.
#include "data/lists.h"
#include "data/model.h"
#include "data/reserve.h"
#include "gui/panels/results/celltexts.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "konk/stats.h"
#include "text/cp1251.h"

#include <QTabWidget>

#include <algorithm>

namespace {

TTableCell Text(const std::string& cp1251) {
    return TTableCell::Of(cp::ToUtf8(cp1251));
}

TTableCell Number(int64_t value) {
    return TTableCell::Of(std::to_string(value), static_cast<double>(value));
}

// A certificate average, stored times 100, as the window writes it and as a number.
TTableCell Average(uint16_t attBal) {
    const double value = attBal / 100.0;
    return TTableCell::Of(cp::ToUtf8(DecimalText(value)), value);
}

std::vector<TTableColumn> ListColumns() {
    std::vector<TTableColumn> columns;
    for (int c = 0; c < kListCols; ++c)
        columns.push_back({cp::ToUtf8(ColumnCaption(c)), ColumnWidth(c)});
    return columns;
}

// The places of the plan are numbered before any run: rows shows as many rows as the grid.
TTable SpecialtyTable(size_t list, uint32_t rows) {
    const TMC& mc = MC[list];
    TTable t;
    t.Name = cp::ToUtf8(mc.Code);
    const std::vector<std::string> items = ChainItems();
    t.Title = cp::ToUtf8(list < items.size() ? items[list] : mc.Code);
    t.Columns = ListColumns();
    const uint32_t count = std::min<size_t>(mc.Count, mc.Items.size());
    for (uint32_t j = 0; j < std::max(count, rows); ++j) {
        const int32_t app = j < count ? mc.Items[j] : -1;
        std::vector<TTableCell> row{Number(j + 1)};
        if (app >= 0 && static_cast<size_t>(app) < MB.size() && MB[app].Abit >= 0 &&
            static_cast<size_t>(MB[app].Abit) < MA.size()) {
            const TMB& b = MB[app];
            const TMA& a = MA[b.Abit];
            row.insert(row.end(), {Text(a.RegNom), Text(a.FIO), Text(mc.Code),
                                   Text(OrigText(a.Orig)), Number(b.Prior), Number(b.SumBal),
                                   Number(b.ProfBal), Average(a.AttBal), Text(LgotaText(a.Lgota))});
        }
        t.Rows.push_back(std::move(row));
    }
    if (count > mc.Plan)
        t.Edge = mc.Plan;
    return t;
}

TTable ReserveTable(const std::string& caption) {
    TTable t;
    t.Name = t.Title = cp::ToUtf8(caption);
    t.Columns = ListColumns();
    const std::vector<TReserveRow> rows = ReserveRows();
    std::string joins[4];
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t abit = rows[i].Abit;
        if (abit < 0 || static_cast<size_t>(abit) >= MA.size())
            continue;
        for (int kind = 1; kind <= 4; ++kind) {
            joins[kind - 1].clear();
            AppendJoinApps(joins[kind - 1], abit, kind);
        }
        const TMA& a = MA[abit];
        // The joined columns list all his applications: text, as on screen.
        t.Rows.push_back({Number(static_cast<int64_t>(i) + 1), Text(a.RegNom), Text(a.FIO),
                          Text(joins[0]), Text(OrigText(a.Orig)), Text(joins[1]), Text(joins[2]),
                          Text(joins[3]), Average(a.AttBal), Text(LgotaText(a.Lgota))});
    }
    return t;
}

TTable StatTable() {
    TTable t;
    t.Name = t.Title = cp::ToUtf8(W("Статистика"));
    t.Columns = {{cp::ToUtf8(StatLabel(0)), 192}, {cp::ToUtf8(StatValueCaption()), 65}};
    const TStatFigures figures = ComputeStat();
    for (int row = 1; row <= StatRows; ++row)
        t.Rows.push_back(
            {Text(StatLabel(row)),
             row == StatRows ? TTableCell::Of(cp::ToUtf8(DecimalText(figures.Ratio)), figures.Ratio)
                             : Number(figures.Count[row])});
    return t;
}

} // namespace

TTable TResultViews::ScreenTable() {
    const QWidget* front = PageControl->currentWidget();
    if (front && front == TabOB)
        return ReserveTable(W("Резервный список"));
    if (front && front == PageKonk->parentWidget() && PageKonk->ActivePage()) {
        const std::string code = FromQ(PageKonk->Caption(PageKonk->ActivePageIndex()));
        const TStringGrid* grid = ActiveGrid();
        uint32_t rows = 0;
        for (int r = 1; grid && r < grid->RowCount(); ++r)
            rows += grid->RowHeight(r) >= 0 ? 1 : 0;
        for (size_t k = 0; k < MC.size(); ++k)
            if (MC[k].Code == code)
                return SpecialtyTable(k, rows);
    }
    return StatTable();
}
