/*
 * Asks for a folder or a yes or no. Each question first looks at its own handler, kept in a
 * function's static variable, and opens a modal dialog over the active window only when that
 * handler is empty.
 */
#include "gui/widgets/folderdialog.h"

#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

TFolderHook& FolderHook() {
    static TFolderHook hook;
    return hook;
}

TQuestionHook& QuestionHook() {
    static TQuestionHook hook;
    return hook;
}

} // namespace

QString AskFolder(const std::string& title, const QString& start) {
    // The handler gets the title alone; start matters to the dialog only.
    if (FolderHook())
        return FolderHook()(title);
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(title), start,
                                             QFileDialog::ShowDirsOnly);
}

bool AskYesNo(const std::string& question) {
    if (QuestionHook())
        return QuestionHook()(question);
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), Q(question),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(Q(W("Да")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Q(W("Нет")), QMessageBox::NoRole);
    // Enter, Escape and closing the box all answer no, so a yes takes a deliberate choice.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // The buttons are custom ones, so the answer is told by which was clicked, not by what exec
    // returns.
    return box.clickedButton() == yes;
}

TFolderHook SetFolderHook(TFolderHook hook) {
    TFolderHook old = std::move(FolderHook());
    FolderHook() = std::move(hook);
    return old;
}

TQuestionHook SetQuestionHook(TQuestionHook hook) {
    TQuestionHook old = std::move(QuestionHook());
    QuestionHook() = std::move(hook);
    return old;
}
