/*
 * Shows a message through the handler when one is set, otherwise in a modal box over the active
 * window.
 */
#include "gui/widgets/message.h"

#include "gui/widgets/qtext.h"

#include <QApplication>
#include <QMessageBox>

namespace {

TMessageHook& Hook() {
    static TMessageHook hook;
    return hook;
}

} // namespace

void ShowMessage(const std::string& text) {
    if (Hook()) {
        Hook()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Q(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

TMessageHook SetMessageHook(TMessageHook hook) {
    // The moved-from handler is assigned anew at once, so it is not called in between.
    TMessageHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}
