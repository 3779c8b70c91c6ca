#include "gui/panels/results/search.h"

#include "conf/store.h"
#include "entry/textnorm.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "text/cp1251.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

TCellMatcher::TCellMatcher(const std::string& text) : Needle_(CapWords(text)) {}

namespace {

// ASCII without blanks, dashes and control characters (numbers, joined numbers, registration
// numbers) is its own normal form: there is nothing to trim, space or case-map. Most cells of
// a large list are such, and skipping their copies keeps a search of all lists fast.
bool OwnNormalForm(const std::string& cell) {
    for (const char ch : cell) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 32 || c >= 0x80 || c == '-')
            return false;
    }
    return true;
}

} // namespace

bool TCellMatcher::Matches(const std::string& cell) const {
    if (OwnNormalForm(cell))
        return cell.find(Needle_) != std::string::npos;
    return CapWords(cell).find(Needle_) != std::string::npos;
}

bool IsTabSheet(const QWidget* widget) {
    if (!widget)
        return false;
    QWidget* parent = widget->parentWidget();
    if (const auto* pages = qobject_cast<const TButtonPages*>(parent))
        return pages->IndexOf(widget) >= 0;
    if (qobject_cast<QStackedWidget*>(parent)) {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(parent->parentWidget()))
            return tabs->indexOf(widget) >= 0;
    }
    return false;
}

std::vector<TStringGrid*> TResultViews::SearchGrids() const {
    std::vector<TStringGrid*> grids;
    for (QObject* component : Components()) {
        auto* grid = qobject_cast<TStringGrid*>(component);
        if (grid &&
            (grid->objectName() == QLatin1String("sgOB") || IsTabSheet(grid->parentWidget())))
            grids.push_back(grid);
    }
    return grids;
}

namespace {

bool BlankText(const QLineEdit* edit) {
    return Trim(FromQ(edit->text())).empty();
}

void NotFound() {
    ShowMessage(W("Не найдено"));
}

} // namespace

bool TResultViews::FindInTable(TStringGrid* grid) {
    if (!grid)
        return false;
    if (grid != Find.Grid)
        FindReset();
    const TCellMatcher matcher(FromQ(eFind->text()));
    const int rows = grid->RowCount();
    const int cols = grid->ColCount();
    // Cells up to the last hit cannot become the next hit: start right after it.
    int r = 1;
    int j = 1;
    if (Find.Grid && Find.Row >= 1) {
        r = Find.Row;
        j = std::max(Find.Col + 1, 1);
    }
    for (; r < rows; ++r, j = 1) {
        for (; j < cols; ++j) {
            if (!matcher.Matches(grid->Cell(j, r)))
                continue;
            if (IsTabSheet(grid->parentWidget()))
                ShowControl(grid->parentWidget());
            if (grid->objectName() == QLatin1String("sgOB"))
                ShowControl(TabOB);
            Find.Grid = grid;
            Find.Row = r;
            Find.Col = j;
            grid->setFocus();
            grid->SetCurrentCell(j, r);
            eFind->setFocus();
            return true;
        }
    }
    // The forgotten hit may be on the screen in light blue: its grid paints it anew.
    const bool hadHit = Find.Grid == grid;
    FindReset();
    if (hadHit)
        grid->viewport()->update();
    return false;
}

void TResultViews::sbFindClick(QObject*) {
    if (BlankText(eFind))
        return;
    TStringGrid* grid = ActiveGrid();
    if (grid != Find.Grid) {
        // Another grid than the last hit's (or no hit): its top is searched once.
        if (!FindInTable(grid))
            NotFound();
        return;
    }
    // After the last hit, then once more from the top.
    if (FindInTable(grid) || FindInTable(grid))
        return;
    NotFound();
}

void TResultViews::sbFindAllClick(QObject*) {
    if (BlankText(eFind))
        return;
    const std::vector<TStringGrid*> grids = SearchGrids();
    // The first pass goes on after the last hit, the second wraps round from the top.
    for (int pass = 0; pass < 2; ++pass) {
        for (TStringGrid* grid : grids) {
            if (Find.Grid && Find.Grid != grid)
                continue;
            if (FindInTable(grid))
                return;
        }
        FindReset();
    }
    NotFound();
}

void TResultViews::eFindKeyPress(QObject* sender, char& key) {
    // Enter searches all lists; the key is left as it is.
    if (key == 13)
        sbFindAllClick(sender);
}
