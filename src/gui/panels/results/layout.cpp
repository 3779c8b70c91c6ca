// The widgets of the result views: the search controls, the statistics box, the specialty page
// control and the reserve list, with their own events.
#include "gui/panels/results/resultviews.h"

#include "gui/widgets/buttonpages.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/components.h"
#include "gui/widgets/designer.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "text/cp1251.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kFindWidth = 200;
constexpr int kStatWidth = 260;
constexpr int kStatHeight = 301;

} // namespace

TResultViews::TResultViews(TComponentList& components, TDesigner& designer)
    : Components_(components), Designer_(designer) {}

TResultViews::~TResultViews() = default;

// CreateKonkTabs leaves the specialty grids pending until this list is read or a page is looked
// at, so a call here can create them first.
const std::vector<QObject*>& TResultViews::Components() const {
    return Components_.Items();
}

// Has to run before WatchKeys, which uses eFind without a null check.
void TResultViews::BuildSearch(QToolBar* bar) {
    QLabel* label = Designer_.MakeLabel(bar, "Label1", "Поиск");
    bar->addWidget(label);
    eFind = Designer_.MakeEdit(bar, "eFind", kFindWidth);
    bar->addWidget(eFind);
    label->setBuddy(eFind);
    eFind->setAccessibleName(label->text());

    sbFind = Designer_.Make<QToolButton>(bar, "sbFind");
    sbFind->setIcon(FindIcon());
    sbFind->setToolTip(Q(W("Поиск в открытом списке")));
    sbFindAll = Designer_.Make<QToolButton>(bar, "sbFindAll");
    sbFindAll->setIcon(FindAllIcon());
    sbFindAll->setToolTip(Q(W("Поиск по всем спискам")));
    for (QToolButton* b : {sbFind, sbFindAll}) {
        b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        b->setAutoRaise(true);
        // The buttons show only an icon, so the tooltip doubles as the accessible name; it must be
        // set before this loop.
        b->setAccessibleName(b->toolTip());
        bar->addWidget(b);
    }
    connect(sbFind, &QToolButton::clicked, this, [this] { sbFindClick(sbFind); });
    connect(sbFindAll, &QToolButton::clicked, this, [this] { sbFindAllClick(sbFindAll); });
}

QGroupBox* TResultViews::BuildStat(QWidget* parent) {
    auto* box = Designer_.Make<QGroupBox>(parent, "BoxStat");
    box->setTitle(Q(W(" Статистика ")));
    sgStat = Designer_.Make<TStringGrid>(box, "sgStat");
    sgStat->setFixedSize(kStatWidth, kStatHeight);
    sgStat->SetColCount(3);
    // Twelve rows with one fixed leave eleven below the header.
    sgStat->SetRowCount(12);
    sgStat->SetFixedCols(2);
    sgStat->SetFixedRows(1);
    sgStat->SetFixedColor(clWindow());
    sgStat->SetFlat(true);
    sgStat->SetGridLines(true);
    sgStat->setFocusPolicy(Qt::NoFocus);
    sgStat->setAccessibleName(Q(W("Статистика")));
    sgStat->setSelectionMode(QAbstractItemView::NoSelection);
    // The shown columns take 192 + 65 = 257 of the 260 pixels. Without scroll bars, whatever goes
    // beyond the fixed size cannot be reached, so widths and row count must fit it.
    sgStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgStat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The designed widths: parameter, value, and the unused third column hidden.
    sgStat->SetColWidth(0, 192);
    sgStat->SetColWidth(1, 65);
    sgStat->SetColWidth(2, -1);
    FillWith(box, sgStat, 8);
    sgStat->SetOnDrawCell([this](TStringGrid* g, int col, int row, QPainter& p, const QRect& r) {
        sgStatDrawCell(g, col, row, p, r);
    });
    return box;
}

// ActiveGrid reads the front page of both controls, and CreateKonkTabs fills PageKonk, so this
// comes before either.
void TResultViews::BuildKonk(QWidget* tabKonk, QTabWidget* pages) {
    PageControl = pages;
    // GridBySpec recognises the specialty grids by this object name; the two must change together.
    PageKonk = Designer_.Make<TButtonPages>(tabKonk, "PageKonk");
    FillWith(tabKonk, PageKonk, 2);
}

// Has to run before HeaderOB and CreateKonkTabs, which read sgOB; the latter copies its column
// count, widths and header to the specialty grids.
void TResultViews::BuildReserve(QWidget* tabOB) {
    TabOB = tabOB;
    auto* box = Designer_.Make<QGroupBox>(tabOB, "BoxOB");
    FillWith(tabOB, box, 2);
    // The grid lies in the box and the box on the tab, so tabOB is the grandparent that ActiveGrid
    // compares with the front page. One more widget between them would break that match.
    sgOB = Designer_.Make<TStringGrid>(box, "sgOB");
    sgOB->SetColSizing(true);
    sgOB->setAccessibleName(Q(W("Таблица «Резервный список»")));
    FillWith(box, sgOB, 4);
    // The specialty grids use the same painter, so a change in ColorDrawCell shows in both kinds
    // of list.
    sgOB->SetOnDrawCell([this](TStringGrid* g, int col, int row, QPainter& p, const QRect& r) {
        ColorDrawCell(g, col, row, p, r);
    });
}

void TResultViews::WatchKeys(QObject* filter) {
    eFind->installEventFilter(filter);
}

bool TResultViews::IsFindEdit(const QObject* o) const {
    // A null o is refused first, so it cannot match an eFind that is null.
    return o && o == eFind;
}
