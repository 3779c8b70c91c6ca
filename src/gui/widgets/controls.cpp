#include "gui/widgets/controls.h"

#include "gui/widgets/buttonpages.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The QTabWidget that holds w as one of its pages, or none.
QTabWidget* TabsOf(QWidget* w) {
    QWidget* stack = w->parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

} // namespace

void ShowControl(QWidget* control) {
    if (!control)
        return;
    bool page = false;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (QTabWidget* tabs = TabsOf(w)) {
            tabs->setCurrentWidget(w);
            page = page || w == control;
        } else if (auto* pages = qobject_cast<TButtonPages*>(w->parentWidget());
                   pages && pages->IndexOf(w) >= 0) {
            pages->SetActivePage(w);
            page = page || w == control;
        }
    }
    // A page is shown by its page control; showing it directly would lay it over the others.
    if (!page)
        control->setVisible(true);
}

bool CanFocus(const QWidget* control) {
    return control && control->isVisible() && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}
