// The specialty tabs and their grids, the reserve grid's header, and the lookups of grids.
#include "conf/catalogue.h"
#include "data/lists.h"
#include "data/model.h"
#include "gui/panels/results/celltexts.h"
#include "gui/panels/results/gridops.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/components.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "konk/konk.h"
#include "text/cp1251.h"

#include <QAbstractButton>
#include <QTabWidget>

#include <memory>
#include <string>

void TResultViews::HeaderOB() {
    PrepareGrid(sgOB, 2, kListCols);
    for (int c = 0; c < kListCols; ++c) {
        sgOB->SetColWidth(c, ColumnWidth(c));
        sgOB->SetCell(c, 0, ColumnCaption(c));
    }
}

void TResultViews::CreateKonkTabs() {
    // Grids of the lists these tabs replace, not made yet, never will be.
    PageKonk->SetPrepare(nullptr);
    Components_.DropPending();
    while (PageKonk->PageCount() > 0)
        PageKonk->RemoveLastPage();
    // The lists come from the catalogue chain; one tab and grid per list, in the same order,
    // as the dataset's specialty numbers refer to that order.
    const std::vector<std::string> items = CreateLists();
    // The tabs now, the grids on them when they are first needed (MakeKonkGrids): a tab sheet
    // and its grid follow each other in the component list, and each is named by the count of
    // components once it is in.
    const int first = Components_.Count();
    TKonkGrids grids;
    grids.Base = first;
    grids.Cols = sgOB->ColCount();
    for (int c = 0; c < grids.Cols; ++c) {
        grids.Widths.push_back(sgOB->ColWidth(c));
        grids.Header.push_back(sgOB->Cell(c, 0));
    }
    for (size_t k = 0; k < items.size(); ++k) {
        auto* sheet = new QWidget(PageKonk);
        sheet->setObjectName(QStringLiteral("Tab%1").arg(first + 2 * static_cast<int>(k) + 1));
        PageKonk->AddPage(sheet, Q(SpecCode(items[k])));
        // The caption is the code alone; the tooltip names the specialty.
        PageKonk->TabButton(PageKonk->PageCount() - 1)->setToolTip(Q(items[k]));
        grids.Sheets.push_back(sheet);
        grids.Names.push_back(items[k]);
        grids.Rows.push_back(static_cast<uint16_t>(MC[k].Plan + 1));
    }
    // As if each sheet were shown as it is made: the last one, shown once, leaves the same
    // pages in front.
    if (!grids.Sheets.empty())
        ShowControl(grids.Sheets.back());
    PageKonk->SetActivePageIndex(0);
    // The pages are hidden until their tab is chosen: their grids can wait for the window to
    // be on screen, unless the list of components or a page is looked at before.
    auto make = std::make_shared<TKonkGrids>(std::move(grids));
    Components_.SetPending([this, make] { MakeKonkGrids(*make); });
    PageKonk->SetPrepare([this] { Components_.MakePending(); });
}

void TResultViews::MakeKonkGrids() {
    Components_.MakePending();
}

void TResultViews::MakeKonkGrids(const TKonkGrids& grids) {
    for (size_t k = 0; k < grids.Sheets.size(); ++k) {
        QWidget* sheet = grids.Sheets[k];
        if (!sheet)
            continue;
        Components_.Add(sheet);
        auto* grid = new TStringGrid(sheet);
        Components_.Add(grid);
        grid->setObjectName(QStringLiteral("sgT%1").arg(grids.Base + 2 * static_cast<int>(k) + 2));
        grid->setAccessibleName(Q(W("Список специальности ") + grids.Names[k]));
        grid->SetOnDrawCell([this](TStringGrid* g, int col, int row, QPainter& p, const QRect& r) {
            ColorDrawCell(g, col, row, p, r);
        });
        PrepareGrid(grid, grids.Rows[k], static_cast<uint16_t>(grids.Cols));
        grid->SetColCount(grids.Cols);
        for (int c = 0; c < grids.Cols; ++c) {
            grid->SetColWidth(c, grids.Widths[static_cast<size_t>(c)]);
            grid->SetCell(c, 0, grids.Header[static_cast<size_t>(c)]);
        }
        NumberRows(grid);
        // Shown on its sheet, which stays as it is: the page in front does not change.
        grid->setVisible(true);
    }
}

void TResultViews::FindReset() {
    Find.Grid = nullptr;
    Find.Row = 0;
    Find.Col = 0;
    Find.Text.clear();
}

TStringGrid* TResultViews::ActiveGrid() {
    const QWidget* front = PageControl->currentWidget();
    const QWidget* konkFront = PageKonk->ActivePage();
    TStringGrid* found = nullptr;
    for (QObject* c : Components()) {
        auto* grid = qobject_cast<TStringGrid*>(c);
        if (!grid)
            continue;
        const QWidget* parent = grid->parentWidget();
        const QWidget* parent2 = parent ? parent->parentWidget() : nullptr;
        const QWidget* parent3 = parent2 ? parent2->parentWidget() : nullptr;
        if ((parent2 && parent2 == front) || (parent3 && parent3 == front && parent == konkFront))
            found = grid;
    }
    return found;
}

TStringGrid* TResultViews::GridBySpec(const std::string& code) {
    const QString caption = Q(code);
    for (QObject* c : Components()) {
        auto* grid = qobject_cast<TStringGrid*>(c);
        if (!grid)
            continue;
        QWidget* sheet = grid->parentWidget();
        auto* pages = sheet ? qobject_cast<TButtonPages*>(sheet->parentWidget()) : nullptr;
        if (!pages || pages->objectName() != QLatin1String("PageKonk"))
            continue;
        const int index = pages->IndexOf(sheet);
        if (index >= 0 && pages->Caption(index) == caption)
            return grid;
    }
    return nullptr;
}

void TResultViews::ResetKonk() {
    for (const TMC& list : MC) {
        TStringGrid* grid = GridBySpec(list.Code);
        PrepareGrid(grid, static_cast<uint16_t>(list.Plan + 1),
                    static_cast<uint16_t>(sgOB->ColCount()));
        NumberRows(grid);
    }
    ResetLists();
}
