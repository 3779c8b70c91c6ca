// Layout of the four pages; the application form and the result views build their own parts.
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/colors.h"
#include "gui/window/helptext.h"
#include "gui/window/unitmain.h"

#include "gui/panels/application/apppanel.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/designer.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "text/cp1251.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace {

constexpr int kRunButtonHeight = 40;

QWidget* AddPage(QTabWidget* tabs, QWidget* page, const char* caption) {
    tabs->addTab(page, Q(W(caption)));
    return page;
}

} // namespace

void TFormMain::BuildPages() {
    PageControl = Designer_->Make<QTabWidget>(this, "PageControl");
    PageControl->setUsesScrollButtons(false);
    PageControl->setElideMode(Qt::ElideNone);
    // The pages keep their designed size; on a screen with less room the client area scrolls
    // rather than losing its lower part. Not a designed component: the list stays as designed.
    ClientScroll_ = new QScrollArea(this);
    ClientScroll_->setObjectName("ClientScroll");
    ClientScroll_->setFrameShape(QFrame::NoFrame);
    ClientScroll_->setWidgetResizable(true);
    ClientScroll_->setFocusPolicy(Qt::NoFocus);
    ClientScroll_->setWidget(PageControl);
    setCentralWidget(ClientScroll_);
    BuildShowPage();
    BuildKonkPage();
    BuildReservePage();
    BuildHelpPage();
}

void TFormMain::BuildShowPage() {
    TabShow =
        AddPage(PageControl, Designer_->Make<QWidget>(PageControl, "TabShow"), "Личный кабинет");
    GroupShow = Designer_->Make<QGroupBox>(TabShow, "GroupShow");
    FillWith(TabShow, GroupShow, 2);

    QGroupBox* form = App_->Build(GroupShow);
    QGroupBox* stat = Views_->BuildStat(GroupShow);
    BuildRunBox();

    auto* columns = new QHBoxLayout(GroupShow);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(8);
    columns->addWidget(form, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(stat);
    right->addWidget(GroupBox5);
    right->addStretch(1);
    columns->addLayout(right);
}

void TFormMain::BuildRunBox() {
    GroupBox5 = Designer_->Make<QGroupBox>(GroupShow, "GroupBox5");
    GroupBox5->setTitle(Q(W(" Формирование конкурсной ситуации ")));
    bPrikazOr = Designer_->MakeButton(GroupBox5, "bPrikazOr", "Приказ о зачислении");
    bPrikazKop = Designer_->MakeButton(GroupBox5, "bPrikazKop",
                                       "Конкурсная ситуация по оригиналам и копиям");
    bKonk = Designer_->MakeButton(GroupBox5, "bKonk", "Все заявления по специальностям");
    auto* layout = new QVBoxLayout(GroupBox5);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    for (QPushButton* b : {bPrikazOr, bPrikazKop, bKonk}) {
        b->setFixedHeight(kRunButtonHeight);
        layout->addWidget(b);
    }
}

void TFormMain::BuildKonkPage() {
    TabKonk = AddPage(PageControl, Designer_->Make<QWidget>(PageControl, "TabKonk"),
                      "Конкурсная ситуация");
    Views_->BuildKonk(TabKonk, PageControl);
}

void TFormMain::BuildReservePage() {
    TabOB =
        AddPage(PageControl, Designer_->Make<QWidget>(PageControl, "TabOB"), "Резервный список");
    Views_->BuildReserve(TabOB);
}

void TFormMain::BuildHelpPage() {
    TabHelp =
        AddPage(PageControl, Designer_->Make<QWidget>(PageControl, "TabHelp"), "Справка о работе");
    GroupBox1 = Designer_->Make<QGroupBox>(TabHelp, "GroupBox1");
    FillWith(TabHelp, GroupBox1, 2);
    Help = Designer_->Make<QPlainTextEdit>(GroupBox1, "Help");
    Help->setReadOnly(true);
    // The memo never holds the caret (HelpClick): Tab passes it by, and the keys that scroll
    // it come to it from the page control (ScrollHelp).
    Help->setFocusPolicy(Qt::NoFocus);
    Help->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Help->setPlainText(Q(HelpText()));
    Help->setAccessibleName(Q(W("Текст справки")));
    FillWith(GroupBox1, Help, 4);
}
