#pragma once
// The one way the program asks for a folder, and for a yes or no, as message.h is for
// messages: tests set a handler that answers instead of a dialog.
#include <QString>

#include <functional>
#include <string>

// Asks for an existing folder, starting in start; the Windows-1251 title heads the dialog.
// Empty when the user cancels.
QString AskFolder(const std::string& title, const QString& start);
// Asks the Windows-1251 question with the buttons "Да" and "Нет"; true for "Да".
bool AskYesNo(const std::string& question);

// Handlers in place of the dialogs; an empty handler restores the dialog. Each returns the
// handler that was set before.
using TFolderHook = std::function<QString(const std::string& title)>;
TFolderHook SetFolderHook(TFolderHook hook);
using TQuestionHook = std::function<bool(const std::string& question)>;
TQuestionHook SetQuestionHook(TQuestionHook hook);
