// Layout of the main menu, the tool bar and the status bar.
#include "app/glyphs.h"
#include "app/statusbar.h"
#include "app/unitmain.h"
#include "text/cp1251.h"
#include "text/qtext.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kToolBarHeight = 29;
constexpr int kFindWidth = 200;

// The menu owns the new action; the returned pointer is what WireEvents connects to a handler.
QAction* AddItem(QMenu* menu, const char* utf8) {
    return menu->addAction(Q(W(utf8)));
}

} // namespace

// Has to run before WireEvents, which connects the actions made here and whose focus handler
// compares with MainMenu while a field has lent it the keyboard.
void TFormMain::BuildMenu() {
    MainMenu = new QMenuBar(this);
    Name(MainMenu, "MainMenu");
    setMenuBar(MainMenu);

    mFile = MainMenu->addMenu(Q(W("Файл")));
    Name(mFile, "mFile");
    mExit = AddItem(mFile, "Выход");
    Name(mExit, "mExit");

    mKonkurs = MainMenu->addMenu(Q(W("Конкурс")));
    Name(mKonkurs, "mKonkurs");
    // These three actions share the handler mPrikazClick, where the sender's name tells the mode
    // of the run, so the name strings are more than labels.
    mPrikazOr = AddItem(mKonkurs, "Приказ о зачислении");
    Name(mPrikazOr, "mPrikazOr");
    mPrikazKop = AddItem(mKonkurs, "Конкурсная ситуация по оригиналам и копиям");
    Name(mPrikazKop, "mPrikazKop");
    mKonk = AddItem(mKonkurs, "Все заявления по специальностям");
    Name(mKonk, "mKonk");

    mHelp = MainMenu->addMenu(Q(W("Справка")));
    Name(mHelp, "mHelp");
    mHelpWork = AddItem(mHelp, "О работе");
    Name(mHelpWork, "mHelpWork");
    // An action's shortcut works in the whole window by default, so F1 needs no open menu.
    mHelpWork->setShortcut(QKeySequence(Qt::Key_F1));
    mHelpAbout = AddItem(mHelp, "О программе");
    Name(mHelpAbout, "mHelpAbout");
}

void TFormMain::BuildToolBar() {
    ToolBar = new QToolBar(this);
    Name(ToolBar, "ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setFixedHeight(kToolBarHeight);
    ToolBar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, ToolBar);

    // An empty widget 4 pixels wide serves as the margin before the label.
    auto* indent = new QWidget(ToolBar);
    indent->setFixedWidth(4);
    ToolBar->addWidget(indent);
    Label1 = MakeLabel(ToolBar, "Label1", "Поиск");
    ToolBar->addWidget(Label1);
    eFind = MakeEdit(ToolBar, "eFind", kFindWidth);
    ToolBar->addWidget(eFind);

    sbFind = Make<QToolButton>(ToolBar, "sbFind");
    sbFind->setIcon(FindIcon());
    sbFind->setToolTip(Q(W("Поиск в открытом списке")));
    sbFindAll = Make<QToolButton>(ToolBar, "sbFindAll");
    sbFindAll->setIcon(FindAllIcon());
    sbFindAll->setToolTip(Q(W("Поиск по всем спискам")));
    // A tool bar lays out its widgets as they are added, so the buttons follow eFind in the order
    // of this list.
    for (QToolButton* b : {sbFind, sbFindAll}) {
        b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        b->setAutoRaise(true);
        ToolBar->addWidget(b);
    }
}

void TFormMain::BuildStatus() {
    Status = new TStatusBar({20, 50}, this);
    Name(Status, "Status");
    // The window owns the bar from here on.
    setStatusBar(Status);
}
