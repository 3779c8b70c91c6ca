#pragma once
// The main window for the tests of the result views, and small hand-made datasets laid over
// the catalogue's lists (each list keeps its code, so its grid is found by it).
#include "data/model.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "konk/konk.h"
#include "text/cp1251.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCursor>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace vx {

inline QString Cell(const TStringGrid* grid, int col, int row) {
    return Q(grid->Cell(col, row));
}

// Every cell of a grid, row by row, with its row count and visible rows: what a user sees.
inline QStringList Snapshot(const TStringGrid* grid) {
    QStringList out;
    for (int r = 0; r < grid->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->ColCount(); ++c)
            row << Cell(grid, c, r);
        out << QString("%1%2").arg(grid->RowHeight(r) < 0 ? "hidden: " : "").arg(row.join('|'));
    }
    return out;
}

// The specialty grids in tab order.
inline std::vector<TStringGrid*> KonkGrids(const TFormMain& form) {
    std::vector<TStringGrid*> grids;
    for (int i = 0; i < Ctl<TButtonPages>(form, "PageKonk")->PageCount(); ++i)
        grids.push_back(Ctl<TButtonPages>(form, "PageKonk")->Page(i)->findChild<TStringGrid*>());
    return grids;
}

// Everything the run's views show: every specialty grid, the reserve list, the statistics.
inline QStringList ViewSnapshot(const TFormMain& form) {
    QStringList out;
    for (TStringGrid* g : KonkGrids(form))
        out << Snapshot(g);
    out << "sgOB" << Snapshot(Ctl<TStringGrid>(form, "sgOB")) << "sgStat"
        << Snapshot(Ctl<TStringGrid>(form, "sgStat"));
    return out;
}

// Keeps the first plans.size() lists of the catalogue with these plans, and no applicant.
inline void SmallLists(const std::vector<int>& plans) {
    MC.resize(plans.size());
    for (size_t k = 0; k < plans.size(); ++k) {
        MC[k].Plan = static_cast<uint16_t>(plans[k]);
        MC[k].Count = 0;
        MC[k].Items.assign(MC[k].Plan, -1);
    }
    MA.clear();
    MB.clear();
}

inline int32_t AddAbit(const std::string& regNom, int orig = 1, int attBal = 400, int lgota = 0,
                       const std::string& fio = "Test A.B.") {
    TMA a;
    a.RegNom = regNom;
    a.FIO = fio;
    a.Orig = static_cast<uint8_t>(orig);
    a.AttBal = static_cast<uint16_t>(attBal);
    a.Lgota = static_cast<uint16_t>(lgota);
    MA.push_back(a);
    return static_cast<int32_t>(MA.size() - 1);
}

inline int32_t AddApp(int32_t abit, int prior, int spec, int sumBal = 150, int profBal = 50) {
    MB.push_back({abit, static_cast<uint16_t>(prior), spec, static_cast<uint16_t>(sumBal),
                  static_cast<uint16_t>(profBal)});
    return static_cast<int32_t>(MB.size() - 1);
}

} // namespace vx
