/*
 * Asks for a file name through the handler when one is set, otherwise through Qt's dialog.
 */
#include "gui/widgets/filedialog.h"

#include <QApplication>
#include <QFileDialog>

namespace {

TSaveFileHook& Hook() {
    static TSaveFileHook hook;
    return hook;
}

} // namespace

TFileChoice AskSaveFile(const QString& caption, const QString& suggested,
                        const QStringList& filters) {
    if (Hook())
        return Hook()(caption, suggested, filters);
    TFileChoice choice;
    // Preselects the first filter, or an empty one when none is offered; the dialog then
    // overwrites it with the user's choice.
    choice.Filter = filters.value(0);
    choice.Path = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested,
                                               filters.join(QStringLiteral(";;")), &choice.Filter);
    return choice;
}

TSaveFileHook SetSaveFileHook(TSaveFileHook hook) {
    TSaveFileHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}
