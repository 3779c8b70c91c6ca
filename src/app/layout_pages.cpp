// Layout of the four pages; the application form itself is in layout_form.cpp.
#include "app/buttonpages.h"
#include "app/colors.h"
#include "app/helptext.h"
#include "app/unitmain.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "views/stringgrid.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int kStatWidth = 260;
constexpr int kStatHeight = 301;
constexpr int kRunButtonHeight = 40;

// addTab makes the tab widget the owner of the page; the page is returned so that one expression
// can create, add and store it.
QWidget* AddPage(QTabWidget* tabs, QWidget* page, const char* caption) {
    tabs->addTab(page, Q(W(caption)));
    return page;
}

// A layout that makes the only child fill its parent, within a small margin.
void Fill(QWidget* parent, QWidget* child, int margin) {
    // A widget can have only one layout, so Fill suits a parent with a single child and may be
    // called once for each parent.
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(child);
}

} // namespace

// The order of the four calls fixes the tab indexes that currentChanged hands to PageChanged: 0
// TabShow, 1 TabKonk, 2 TabOB, 3 TabHelp.
void TFormMain::BuildPages() {
    PageControl = Make<QTabWidget>(this, "PageControl");
    // Without scroll buttons or elision the tab bar asks for the width of all its captions in
    // full.
    PageControl->setUsesScrollButtons(false);
    PageControl->setElideMode(Qt::ElideNone);
    setCentralWidget(PageControl);
    BuildShowPage();
    BuildKonkPage();
    BuildReservePage();
    BuildHelpPage();
}

void TFormMain::BuildShowPage() {
    TabShow = AddPage(PageControl, Make<QWidget>(PageControl, "TabShow"), "Личный кабинет");
    GroupShow = Make<QGroupBox>(TabShow, "GroupShow");
    Fill(TabShow, GroupShow, 2);

    // These calls need GroupShow as the parent and set GroupBox4, BoxStat and GroupBox5, which the
    // columns below take up, so they must stand between the two.
    BuildForm();
    BuildStatBox();
    BuildRunBox();

    auto* columns = new QHBoxLayout(GroupShow);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(8);
    // Stretch 1 gives the form the extra width; the right column keeps its own.
    columns->addWidget(GroupBox4, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(BoxStat);
    right->addWidget(GroupBox5);
    right->addStretch(1);
    columns->addLayout(right);
}

void TFormMain::BuildStatBox() {
    BoxStat = Make<QGroupBox>(GroupShow, "BoxStat");
    BoxStat->setTitle(Q(W(" Статистика ")));
    sgStat = Make<TStringGrid>(BoxStat, "sgStat");
    sgStat->setFixedSize(kStatWidth, kStatHeight);
    // Two of the three columns are fixed and the third is hidden, so no ordinary cell is visible;
    // row 0 is the fixed heading over 11 rows.
    sgStat->SetColCount(3);
    sgStat->SetRowCount(12);
    sgStat->SetFixedCols(2);
    sgStat->SetFixedRows(1);
    sgStat->SetFixedColor(clWindow());
    sgStat->SetFlat(true);
    sgStat->SetGridLines(true);
    // Neither a click nor Tab focuses the grid, so using the mouse on it leaves no field and keeps
    // ShowFocus_ as it was.
    sgStat->setFocusPolicy(Qt::NoFocus);
    sgStat->setSelectionMode(QAbstractItemView::NoSelection);
    sgStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgStat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The designed widths: parameter, value, and the unused third column hidden.
    sgStat->SetColWidth(0, 192);
    // 192 + 65 = 257 fits into the kStatWidth of 260, which matters because the scroll bars are
    // off.
    sgStat->SetColWidth(1, 65);
    sgStat->SetColWidth(2, -1);
    Fill(BoxStat, sgStat, 8);
}

void TFormMain::BuildRunBox() {
    GroupBox5 = Make<QGroupBox>(GroupShow, "GroupBox5");
    GroupBox5->setTitle(Q(W(" Формирование конкурсной ситуации ")));
    bPrikazOr = MakeButton(GroupBox5, "bPrikazOr", "Приказ о зачислении");
    bPrikazKop = MakeButton(GroupBox5, "bPrikazKop", "Конкурсная ситуация по оригиналам и копиям");
    bKonk = MakeButton(GroupBox5, "bKonk", "Все заявления по специальностям");
    auto* layout = new QVBoxLayout(GroupBox5);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // WireEvents sends the clicks of these buttons to mPrikazClick, the handler of the three
    // matching menu items.
    for (QPushButton* b : {bPrikazOr, bPrikazKop, bKonk}) {
        b->setFixedHeight(kRunButtonHeight);
        layout->addWidget(b);
    }
}

void TFormMain::BuildKonkPage() {
    TabKonk = AddPage(PageControl, Make<QWidget>(PageControl, "TabKonk"), "Конкурсная ситуация");
    PageKonk = Make<TButtonPages>(TabKonk, "PageKonk");
    Fill(TabKonk, PageKonk, 2);
}

void TFormMain::BuildReservePage() {
    TabOB = AddPage(PageControl, Make<QWidget>(PageControl, "TabOB"), "Резервный список");
    BoxOB = Make<QGroupBox>(TabOB, "BoxOB");
    Fill(TabOB, BoxOB, 2);
    sgOB = Make<TStringGrid>(BoxOB, "sgOB");
    sgOB->SetColSizing(true);
    Fill(BoxOB, sgOB, 4);
}

void TFormMain::BuildHelpPage() {
    TabHelp = AddPage(PageControl, Make<QWidget>(PageControl, "TabHelp"), "Справка о работе");
    GroupBox1 = Make<QGroupBox>(TabHelp, "GroupBox1");
    Fill(TabHelp, GroupBox1, 2);
    // Must exist before WireEvents, which filters the events of Help and of its viewport: mouse
    // presses on the text arrive at the viewport, focus changes at Help itself.
    Help = Make<QPlainTextEdit>(GroupBox1, "Help");
    Help->setReadOnly(true);
    Help->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Help->setPlainText(Q(HelpText()));
    Fill(GroupBox1, Help, 4);
}
