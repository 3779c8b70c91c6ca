// Event wiring of the main window: every control's events go to its handler, with the control
// as the sender.
#include "app/unitmain.h"
#include "text/qtext.h"
#include "views/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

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

template <class C> bool Holds(std::initializer_list<C*> list, const QObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

} // namespace

// The exit handler of a field that the user has left.
void TFormMain::FieldExit(QObject* field) {
    if (Holds<QLineEdit>({e101a, e102i, e103i}, field))
        FIOExit(field);
    else if (Holds<QLineEdit>({e174n, e175n, e176n}, field))
        AttBalExit(field);
}

void TFormMain::WireEvents() {
    connect(mExit, &QAction::triggered, this, [this] { mExitClick(mExit); });
    connect(mHelpWork, &QAction::triggered, this, [this] { mHelpWorkClick(mHelpWork); });
    connect(mHelpAbout, &QAction::triggered, this, [this] { mHelpAboutClick(mHelpAbout); });
    // The mode of a run is told by the sender's name.
    for (QAction* a : {mPrikazOr, mPrikazKop, mKonk})
        connect(a, &QAction::triggered, this, [this, a] { mPrikazClick(a); });
    for (QPushButton* b : {bPrikazOr, bPrikazKop, bKonk})
        connect(b, &QPushButton::clicked, this, [this, b] { mPrikazClick(b); });

    connect(sbFind, &QToolButton::clicked, this, [this] { sbFindClick(sbFind); });
    connect(sbFindAll, &QToolButton::clicked, this, [this] { sbFindAllClick(sbFindAll); });

    // Only the user's choices: `activated` is never raised by changes made from code.
    for (QComboBox* box : {c116i, c117i, c118i, c119i, c120i})
        connect(box, &QComboBox::activated, this, [this, box] { FakChange(box); });
    for (QComboBox* box : {c121r, c122r, c123r, c124r, c125r})
        connect(box, &QComboBox::activated, this, [this, box] { SpecChange(box); });
    for (QToolButton* b : {sbDelSpec1, sbDelSpec2, sbDelSpec3, sbDelSpec4, sbDelSpec5})
        connect(b, &QToolButton::clicked, this, [this, b] { sbDelSpecClick(b); });
    connect(bAdd, &QPushButton::clicked, this, [this] { bAddClick(bAdd); });

    sgOB->SetOnDrawCell([this](TStringGrid* g, int col, int row, QPainter& p, const QRect& r) {
        ColorDrawCell(g, col, row, p, r);
    });
    sgStat->SetOnDrawCell([this](TStringGrid* g, int col, int row, QPainter& p, const QRect& r) {
        sgStatDrawCell(g, col, row, p, r);
    });

    connect(PageControl, &QTabWidget::currentChanged, this, &TFormMain::PageChanged);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && TabShow->isAncestorOf(now))
            ShowFocus_ = now;
        // A field that lent the keyboard to the menu bar is left once the focus settles on
        // another control of the window; coming back to it leaves nothing.
        if (MenuHeld_ && now && now != MainMenu && now->window() == this) {
            QPointer<QWidget> held = MenuHeld_;
            MenuHeld_ = nullptr;
            if (now != held)
                FieldExit(held);
        }
    });

    for (QWidget* w : FormFields_)
        w->installEventFilter(this);
    for (QObject* o : std::initializer_list<QObject*>{bAdd, eFind, Help, Help->viewport()})
        o->installEventFilter(this);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (std::find(FormFields_.begin(), FormFields_.end(), watched) != FormFields_.end()) {
            const int pressed = IsEnter(e) ? 13 : e->key();
            int key = pressed;
            Next(watched, key);
            // Key code 0 (a character from an input method) is no consumed key.
            if (key == 0 && pressed != 0)
                return true;
        } else if (watched == bAdd || watched == eFind) {
            char key = KeyChar(e);
            if (key == 0)
                break;
            if (watched == bAdd)
                bAddKeyPress(watched, key);
            else
                eFindKeyPress(watched, key);
            // A consumed Enter must not reach the button either (it would click it again).
            if (key == 0 || (watched == bAdd && IsEnter(e)))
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
