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

#include <string>

void TResultViews::HeaderOB() {
    PrepareGrid(sgOB, 2, kListCols);
    for (int c = 0; c < kListCols; ++c) {
        sgOB->SetColWidth(c, ColumnWidth(c));
        sgOB->SetCell(c, 0, ColumnCaption(c));
    }
}

void TResultViews::CreateKonkTabs() {
    while (PageKonk->PageCount() > 0)
        PageKonk->RemoveLastPage();
    // The lists come from the catalogue chain; one tab and grid per list, in the same order,
    // as the dataset's specialty numbers refer to that order.
    const std::vector<std::string> items = CreateLists();
    for (size_t k = 0; k < items.size(); ++k) {
        auto* sheet = new QWidget(PageKonk);
        Components_.Add(sheet);
        sheet->setObjectName(QStringLiteral("Tab%1").arg(Components_.Count()));
        PageKonk->AddPage(sheet, Q(SpecCode(items[k])));
        // The caption is the code alone; the tooltip names the specialty.
        PageKonk->TabButton(PageKonk->PageCount() - 1)->setToolTip(Q(items[k]));
        ShowControl(sheet);

        auto* grid = new TStringGrid(sheet);
        Components_.Add(grid);
        grid->setObjectName(QStringLiteral("sgT%1").arg(Components_.Count()));
        grid->setAccessibleName(Q(W("Список специальности ") + items[k]));
        grid->SetOnDrawCell([this](TStringGrid* g, int col, int row, QPainter& p, const QRect& r) {
            ColorDrawCell(g, col, row, p, r);
        });
        PrepareGrid(grid, static_cast<uint16_t>(MC[k].Plan + 1),
                    static_cast<uint16_t>(sgOB->ColCount()));
        CopyHeader(grid, sgOB);
        NumberRows(grid);
        ShowControl(grid);
    }
    PageKonk->SetActivePageIndex(0);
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
