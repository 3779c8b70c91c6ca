// Layout of the main menu, the tool bar and the status bar.
#include "gui/widgets/glyphs.h"
#include "gui/widgets/statusbar.h"
#include "gui/window/unitmain.h"

#include "gui/panels/results/resultviews.h"
#include "gui/widgets/designer.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kToolBarHeight = 29;

QAction* AddItem(QMenu* menu, const char* utf8) {
    return menu->addAction(Q(W(utf8)));
}

} // namespace

void TFormMain::BuildMenu() {
    MainMenu = new QMenuBar(this);
    Designer_->Name(MainMenu, "MainMenu");
    setMenuBar(MainMenu);

    mFile = MainMenu->addMenu(Q(W("Файл")));
    Designer_->Name(mFile, "mFile");
    // The dataset folders' items come before "Выход"; they are no designed components, so the
    // component list stays as designed.
    mOpen = AddItem(mFile, "Открыть данные…");
    mOpen->setObjectName("mOpen");
    mOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    BuildRecentMenu();
    mEmbedded = AddItem(mFile, "Встроенные данные");
    mEmbedded->setObjectName("mEmbedded");
    mEmbedded->setEnabled(false);
    mExport = AddItem(mFile, "Сохранить списки…");
    mExport->setObjectName("mExport");
    mExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    BuildTableItems();
    mFile->addSeparator();
    mExit = AddItem(mFile, "Выход");
    Designer_->Name(mExit, "mExit");

    mKonkurs = MainMenu->addMenu(Q(W("Конкурс")));
    Designer_->Name(mKonkurs, "mKonkurs");
    mPrikazOr = AddItem(mKonkurs, "Приказ о зачислении");
    Designer_->Name(mPrikazOr, "mPrikazOr");
    mPrikazKop = AddItem(mKonkurs, "Конкурсная ситуация по оригиналам и копиям");
    Designer_->Name(mPrikazKop, "mPrikazKop");
    mKonk = AddItem(mKonkurs, "Все заявления по специальностям");
    Designer_->Name(mKonk, "mKonk");
    BuildChancesItem();
    // Not a designed component: the component list, and the names of the tabs created from
    // its count, stay as they were.
    mCharts = AddItem(mKonkurs, "Графики…");
    mCharts->setObjectName("mCharts");
    BuildTodayItem();

    mHelp = MainMenu->addMenu(Q(W("Справка")));
    Designer_->Name(mHelp, "mHelp");
    mHelpWork = AddItem(mHelp, "О работе");
    Designer_->Name(mHelpWork, "mHelpWork");
    mHelpWork->setShortcut(QKeySequence(Qt::Key_F1));
    // Not a designed component: the component list stays as designed.
    mWhatsNew = AddItem(mHelp, "Что нового…");
    mWhatsNew->setObjectName("mWhatsNew");
    mHelpAbout = AddItem(mHelp, "О программе");
    Designer_->Name(mHelpAbout, "mHelpAbout");
}

void TFormMain::BuildToolBar() {
    ToolBar = new QToolBar(this);
    Designer_->Name(ToolBar, "ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setFixedHeight(kToolBarHeight);
    ToolBar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, ToolBar);

    auto* indent = new QWidget(ToolBar);
    indent->setFixedWidth(4);
    ToolBar->addWidget(indent);
    Views_->BuildSearch(ToolBar);
}

void TFormMain::BuildStatus() {
    Status = new TStatusBar({20, 50}, this);
    Designer_->Name(Status, "Status");
    setStatusBar(Status);
}
