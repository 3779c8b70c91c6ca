#include "app/unitmain.h"

#include "app/comboitems.h"
#include "app/controls.h"
#include "app/glyphs.h"
#include "app/statusbar.h"
#include "app/unitabout.h"
#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "data/loader.h"
#include "data/model.h"
#include "text/cp1251.h"
#include "text/qtext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>

TFormMain* FormMain = nullptr;

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 685;

} // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    FormMain = this;
    setObjectName("FormMain");
    // Fixed single border: system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(
        Q(W("Абитрон конкурсной ситуации 2009 года в ПАЛВИС (очная форма обучения по бюджету)")));
    setWindowIcon(ProgramIcon());

    BuildMenu();
    BuildToolBar();
    BuildStatus();
    BuildPages();
    SetFieldOrder();
    FixWindowSize();
    WireEvents();
    FormCreate();
}

TFormMain::~TFormMain() {
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::Name(QObject* component, const char* name) {
    component->setObjectName(QString::fromLatin1(name));
    Components_.Add(component);
}

// The client area (tool bar, pages, status bar) is 1018 x 685; the menu bar lies above it, as
// a Windows menu lies outside the client area.
void TFormMain::FixWindowSize() {
    setFixedSize(kClientWidth, kClientHeight + MainMenu->sizeHint().height());
}

void TFormMain::FormCreate() {
    move(0, 0);
    ConfTree = &Catalogue();
    FillFormLists();
    OnlyOrig = true;
    AllApps = false;
    HeaderOB();
    CreateKonkTabs();
    PageControl->setCurrentWidget(TabShow);
    FindReset();
    LoadData();
    ShowOB();
    ShowStat();
    for (QComboBox* box : {c121r, c122r, c123r, c124r, c125r}) {
        TComboBoxItems items(box);
        ResetFieldBox(items);
    }
    MyState = 1;
    Status->SetPanelText(1, W("Конкурсная ситуация не формировалась"));
}

// The faculty boxes and the benefit box list exactly the catalogue's faculty groups and
// benefits (the specialty fill and the benefit kind look these texts up there), so their
// items are taken from the catalogue itself.
void TFormMain::FillFormLists() {
    for (QComboBox* box : {c116i, c117i, c118i, c119i, c120i}) {
        TComboBoxItems items(box);
        FillBox(items, CatalogueNames().SpecialtiesPath);
        items.SetItemIndex(-1);
    }
    TComboBoxItems benefits(c185i);
    FillBox(benefits, CatalogueNames().BenefitsPath);
}

void TFormMain::FormActivate() {
    if (CanFocus(e101a)) {
        e101a->setFocus(Qt::OtherFocusReason);
        ShowFocus_ = e101a;
    }
    PageControl->setCurrentWidget(TabHelp);
}

void TFormMain::FormClose() {
    MC.clear();
    MB.clear();
    MA.clear();
}

void TFormMain::Next(QObject* sender, int& key) {
    if (key != 13)
        return;
    key = 0;
    auto* from = qobject_cast<QWidget*>(sender);
    if (!from)
        return;
    // The next control of the tab order that takes the focus by Tab, as Tab itself would.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TFormMain::HelpClick(QObject*) {
    PageControl->setFocus(Qt::OtherFocusReason);
}

void TFormMain::mExitClick(QObject*) {
    close();
}

void TFormMain::mHelpWorkClick(QObject*) {
    ShowControl(TabHelp);
}

void TFormMain::mHelpAboutClick(QObject*) {
    if (!FormAbout)
        new TFormAbout(this);
    FormAbout->exec();
}

// Coming back to the first page puts the caret back where it was (at first: the surname).
void TFormMain::PageChanged(int index) {
    if (PageControl->widget(index) != TabShow || !ShowFocus_)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && TabShow->isAncestorOf(focus))
        return;
    if (CanFocus(ShowFocus_))
        ShowFocus_->setFocus(Qt::OtherFocusReason);
}

// The window's own activation is that of a VCL form: when it becomes the program's active
// window. Coming back to it from one of its modal boxes or from another program is none, so
// the help page does not jump to the front after every message.
bool TFormMain::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!Away_)
            FormActivate();
        Away_ = false;
        break;
    case QEvent::WindowDeactivate:
        Away_ = true;
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// The program's window asks to be the active one when it first appears, also where no window
// manager would activate it.
void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown_) {
        Shown_ = true;
        activateWindow();
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
