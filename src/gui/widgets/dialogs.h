#pragma once
// The one seam for every dialog the program opens: a message, a yes-or-no question, the name
// of a file to write, a folder, the progress of long work. The window asks through Dialogs();
// tests and benchmarks put answering dialogs in its place (answering_dialogs.h), so that none
// blocks on a dialog. Every text is Windows-1251, like the window's other texts; paths are
// QString, as the file system gives them.
#include "dataset/progress.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

// The user's answer to a file dialog: the chosen path (empty when he cancelled) and the filter
// he left selected (one of those offered).
struct TFileChoice {
    QString Path;
    std::string Filter;
};

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // A modal box with the text and one OK button; returns when it is closed.
    virtual void Message(const std::string& text) = 0;
    // The question with the buttons "Да" and "Нет"; true for "Да".
    virtual bool YesNo(const std::string& question) = 0;
    // The name of a file to write, starting at the suggested path, with the filters offered in
    // order ("Рисунок PNG (*.png)"); the dialog itself asks before overwriting.
    virtual TFileChoice SaveFile(const std::string& caption, const QString& suggested,
                                 const std::vector<std::string>& filters) = 0;
    // An existing folder, starting in start; empty when the user cancels.
    virtual QString Folder(const std::string& title, const QString& start) = 0;
    // A folder to write into, starting in start: an existing one, or one the user typed that
    // does not exist yet (the caller asks before making it); empty when he cancels. Dialogs
    // that offer existing folders only answer as Folder does.
    virtual QString FolderToWrite(const std::string& title, const QString& start) {
        return Folder(title, start);
    }
    // The progress of the work the text tells of, over parent: the function to hand to the
    // work (false once the user has cancelled). Its dialog goes with the last copy of it.
    virtual TProgress Progress(QWidget* parent, const std::string& text) = 0;
};

// The dialogs in use: the toolkit's, unless others were set.
TDialogs& Dialogs();
// Puts dialogs in place of those in use (nullptr: the toolkit's); returns those set before.
TDialogs* SetDialogs(TDialogs* dialogs);

// The dialogs in use, in short.
inline void ShowMessage(const std::string& text) {
    Dialogs().Message(text);
}
inline bool AskYesNo(const std::string& question) {
    return Dialogs().YesNo(question);
}
inline TFileChoice AskSaveFile(const std::string& caption, const QString& suggested,
                               const std::vector<std::string>& filters) {
    return Dialogs().SaveFile(caption, suggested, filters);
}
inline QString AskFolder(const std::string& title, const QString& start) {
    return Dialogs().Folder(title, start);
}
inline QString AskFolderToWrite(const std::string& title, const QString& start) {
    return Dialogs().FolderToWrite(title, start);
}
inline TProgress ShowProgress(QWidget* parent, const std::string& text) {
    return Dialogs().Progress(parent, text);
}
