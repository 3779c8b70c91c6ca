#pragma once
// The one way the program asks for a file name: the toolkit's dialog, or a handler that tests
// put in its place, so that no test blocks on a dialog.
#include <QString>
#include <QStringList>

#include <functional>

// The user's answer: the chosen path (empty when he cancelled) and the filter he left
// selected (one of those offered).
struct TFileChoice {
    QString Path;
    QString Filter;
};

// Asks for the name of a file to write, starting at the suggested path, with the filters
// offered in order ("Рисунок PNG (*.png)"); the dialog itself asks before overwriting.
TFileChoice AskSaveFile(const QString& caption, const QString& suggested,
                        const QStringList& filters);

// Replaces the dialog by a handler; an empty handler restores the dialog. Returns the handler
// that was set before.
using TSaveFileHook = std::function<TFileChoice(const QString& caption, const QString& suggested,
                                                const QStringList& filters)>;
TSaveFileHook SetSaveFileHook(TSaveFileHook hook);
