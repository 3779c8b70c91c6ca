// Event wiring of the main window: every control's events go to its handler, with the control
// as the sender.
#include "gui/window/unitmain.h"

#include "gui/panels/application/apppanel.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// The scrolling a key asks of a text page, none for other keys.
QAbstractSlider::SliderAction ScrollAction(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (e->key() == Qt::Key_Home)
            return QAbstractSlider::SliderToMinimum;
        if (e->key() == Qt::Key_End)
            return QAbstractSlider::SliderToMaximum;
        return QAbstractSlider::SliderNoAction;
    }
    if (mods != Qt::NoModifier)
        return QAbstractSlider::SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

bool IsEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The character a key press types, in Windows-1251: 13 for Enter, 0 for none.
char KeyChar(const QKeyEvent* e) {
    if (IsEnter(e))
        return 13;
    const std::string text = FromQ(e->text());
    return text.size() == 1 ? text[0] : 0;
}

} // namespace

// The exit handler of a field that the user has left.
void TFormMain::FieldExit(QObject* field) {
    App_->FieldExit(field);
}

void TFormMain::WireEvents() {
    connect(mOpen, &QAction::triggered, this, [this] { mOpenClick(mOpen); });
    connect(mEmbedded, &QAction::triggered, this, [this] { mEmbeddedClick(mEmbedded); });
    connect(mExport, &QAction::triggered, this, [this] { mExportClick(mExport); });
    connect(mExit, &QAction::triggered, this, [this] { mExitClick(mExit); });
    connect(mHelpWork, &QAction::triggered, this, [this] { mHelpWorkClick(mHelpWork); });
    connect(mHelpAbout, &QAction::triggered, this, [this] { mHelpAboutClick(mHelpAbout); });
    connect(mWhatsNew, &QAction::triggered, this, [this] { mWhatsNewClick(mWhatsNew); });
    connect(mCharts, &QAction::triggered, this, [this] { mChartsClick(mCharts); });
    // The mode of a run is told by the sender's name.
    for (QAction* a : {mPrikazOr, mPrikazKop, mKonk})
        connect(a, &QAction::triggered, this, [this, a] { mPrikazClick(a); });
    for (QPushButton* b : {bPrikazOr, bPrikazKop, bKonk})
        connect(b, &QPushButton::clicked, this, [this, b] { mPrikazClick(b); });

    // The panels wire their own controls; the window joins the keyboard walk of the form,
    // the search text's Enter and the help page.
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormMain::PageChanged);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && TabShow->isAncestorOf(now))
            ShowFocus_ = now;
        // On a small screen the control the focus comes to is scrolled into sight, whatever
        // moved it there (Tab, Enter, a click, code).
        if (now && PageControl->isAncestorOf(now))
            ClientScroll_->ensureWidgetVisible(now, 0, 0);
        // A field that lent the keyboard to the menu bar is left once the focus settles on
        // another control of the window; coming back to it leaves nothing.
        if (MenuHeld_ && now && now != MainMenu && now->window() == this) {
            QPointer<QWidget> held = MenuHeld_;
            MenuHeld_ = nullptr;
            if (now != held)
                FieldExit(held);
        }
    });

    App_->WatchKeys(this);
    Views_->WatchKeys(this);
    for (QObject* o : std::initializer_list<QObject*>{Help, Help->viewport(), PageControl,
                                                      PageControl->tabBar()})
        o->installEventFilter(this);
}

// While the help page is in front the page control holds the focus for the memo, which never
// takes it: the keys that scroll a text scroll the memo.
bool TFormMain::ScrollHelp(const QKeyEvent* e) {
    if (PageControl->currentWidget() != TabHelp)
        return false;
    const QAbstractSlider::SliderAction action = ScrollAction(e);
    if (action == QAbstractSlider::SliderNoAction)
        return false;
    Help->verticalScrollBar()->triggerAction(action);
    return true;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (App_->IsField(watched)) {
            const int pressed = IsEnter(e) ? 13 : e->key();
            int key = pressed;
            Next(watched, key);
            // Key code 0 (a character from an input method) is no consumed key.
            if (key == 0 && pressed != 0)
                return true;
        } else if (App_->IsAddButton(watched) || Views_->IsFindEdit(watched)) {
            const bool add = App_->IsAddButton(watched);
            char key = KeyChar(e);
            if (key == 0)
                break;
            if (add)
                bAddKeyPress(watched, key);
            else
                eFindKeyPress(watched, key);
            // A consumed Enter must not reach the button either (it would click it again).
            if (key == 0 || (add && IsEnter(e)))
                return true;
        } else if (watched == PageControl || watched == PageControl->tabBar()) {
            if (ScrollHelp(e))
                return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Leaving a control for another one of the window; not the window losing the focus,
        // nor a popup borrowing the keyboard and handing it back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // Alt lends the keyboard to the menu bar: whether the field is left shows only when
        // the focus goes on from there.
        if (reason == Qt::MenuBarFocusReason) {
            MenuHeld_ = qobject_cast<QWidget*>(watched);
            break;
        }
        FieldExit(watched);
        break;
    }
    case QEvent::FocusIn:
        if (watched == Help)
            HelpClick(Help);
        break;
    case QEvent::MouseButtonPress:
        if (watched == Help->viewport())
            HelpClick(Help);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
