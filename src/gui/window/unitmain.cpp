#include "gui/window/unitmain.h"

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/loader.h"
#include "data/model.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/results/resultviews.h"
#include "gui/today/formtoday.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/designer.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/statusbar.h"
#include "gui/window/dataaside.h"
#include "gui/window/unitabout.h"
#include "gui/window/whatsnew.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 685;

// Runs then once, right after the first expose of the window it watches has been handled
// (the window painted).
class TAfterFirstExpose final : public QObject {
public:
    TAfterFirstExpose(QObject* parent, std::function<void()> then)
        : QObject(parent), Then_(std::move(then)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && Then_) {
            QTimer::singleShot(0, parent(), std::move(Then_));
            Then_ = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> Then_;
};

} // namespace

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent), Designer_(std::make_unique<TDesigner>(Components_)),
      App_(std::make_unique<TApplicationPanel>(
          Components_, *Designer_,
          [this] {
              ResetKonk();
              ShowOB();
              ShowStat();
              FindReset();
              RunOnScreen_.reset();
              RedrawCharts();
              RefreshChances();
              RefreshToday();
          },
          [this](const std::string& text) { Status->SetPanelText(1, text); })),
      Views_(std::make_unique<TResultViews>(Components_, *Designer_)) {
    setObjectName("FormMain");
    // Fixed single border: system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(
        Q(W("Абитрон конкурсной ситуации 2009 года в ПАЛВИС (очная форма обучения по бюджету)")));
    Caption_ = windowTitle();

    BuildMenu();
    BuildKeys();
    BuildToolBar();
    BuildStatus();
    BuildPages();
    FixWindowSize();
    WireEvents();
    FormCreate();
}

TFormMain::~TFormMain() {
    // Grids not made yet stay unmade: their pages go with the window.
    Components_.DropPending();
}

// The client area (tool bar, pages, status bar) is 1018 x 685; the menu bar lies above it, as
// a Windows menu lies outside the client area.
void TFormMain::FixWindowSize() {
    FitScreen();
}

void TFormMain::FitScreen() {
    QSize size(kClientWidth, kClientHeight + MainMenu->sizeHint().height());
    // The pages get the room the full window leaves them, and never less.
    setFixedSize(size);
    layout()->activate();
    PageControl->setMinimumSize(ClientScroll_->size());
    if (const QScreen* s = screen()) {
        // The frame's share is known once the window system has framed the window.
        const QSize frame = frameGeometry().size() - geometry().size();
        size = size.boundedTo(s->availableGeometry().size() - frame);
    }
    setFixedSize(size);
}

void TFormMain::FormCreate() {
    move(0, 0);
    ConfTree = &Catalogue();
    App_->FillLists();
    OnlyOrig = true;
    AllApps = false;
    HeaderOB();
    CreateKonkTabs();
    PageControl->setCurrentWidget(TabShow);
    FindReset();
    KeepData(EmbeddedData());
    ShowOB();
    ShowStat();
    App_->ResetSpecBoxes();
    App_->MyState = 1;
    Status->SetPanelText(1, W("Конкурсная ситуация не формировалась"));
    RunOnScreen_.reset();
    RedrawCharts();
}

void TFormMain::FormActivate() {
    if (QWidget* first = App_->FirstField(); CanFocus(first)) {
        first->setFocus(Qt::OtherFocusReason);
        ShowFocus_ = first;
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
            // A move by the keyboard: the control shows its focus frame, as after Tab.
            setAttribute(Qt::WA_KeyboardFocusChange);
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

void TFormMain::mWhatsNewClick(QObject*) {
    if (!WhatsNew_)
        WhatsNew_ = new TFormWhatsNew(this);
    WhatsNew_->show();
    WhatsNew_->raise();
    WhatsNew_->activateWindow();
}

TFormWhatsNew* TFormMain::FormWhatsNew() const {
    return WhatsNew_;
}

// Coming back to the first page puts the caret back where it was (at first: the surname).
void TFormMain::PageChanged(int index) {
    if (PageControl->widget(index) == TabKonk)
        Views_->MakeKonkGrids();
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
        FitScreen();
        activateWindow();
        // What the first page does not show is made once the window is on screen, before
        // the user can reach it.
        if (QWindow* window = windowHandle())
            window->installEventFilter(new TAfterFirstExpose(this, [this] {
                Views_->MakeKonkGrids();
                // The program's windows, this one first, take the icon from the application:
                // every size of it written to the window system once this one is painted.
                QApplication::setWindowIcon(ProgramIcon());
                emit OnScreen();
            }));
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // A load or an export reads the data on other threads: the window closes once it ends.
    if (FileWork_) {
        CloseAsked_ = true;
        event->ignore();
        return;
    }
    // Today's window, a child of this one, reading a folder on another thread: it stops
    // first, and this window closes once it has.
    if (Today_ && Today_->Busy()) {
        Today_->close();
        event->ignore();
        QTimer::singleShot(20, this, &QWidget::close);
        return;
    }
    FormClose();
    event->accept();
}
