/*
 * Message boxes, file and folder choosers and progress, reached through Dialogs(). It returns the
 * object installed by SetDialogs or, when there is none, the toolkit's own set. The toolkit's
 * boxes are modal and open over the active window, so a call returns only when the user has
 * answered; Progress instead returns a function to be told of the work done.
 */
#include "gui/widgets/dialogs.h"

#include "gui/widgets/progressdialog.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace {

// The toolkit's dialogs over the active window.
// The toolkit's folder dialog, which refuses a folder that does not exist; this one takes a
// typed new one too.
class TWriteFolderDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QString Typed; // a new folder the user typed

    void accept() override {
        const QStringList chosen = selectedFiles();
        // QFileDialog::accept would refuse a missing folder, so for a single path that does not
        // exist the base QDialog::accept closes the dialog directly. Existing folders take the
        // usual route below.
        if (chosen.size() == 1 && !chosen.first().isEmpty() && !QFileInfo::exists(chosen.first())) {
            Typed = chosen.first();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

class TToolkitDialogs final : public TDialogs {
public:
    void Message(const std::string& text) override {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), Q(text),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }

    bool YesNo(const std::string& question) override {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), Q(question),
                        QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton* yes = box.addButton(Q(W("Да")), QMessageBox::YesRole);
        QPushButton* no = box.addButton(Q(W("Нет")), QMessageBox::NoRole);
        // Both Enter and Escape, as well as closing the box, answer no.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    TFileChoice SaveFile(const std::string& caption, const QString& suggested,
                         const std::vector<std::string>& filters) override {
        QStringList offered;
        for (const std::string& f : filters)
            offered << Q(f);
        // Preselects the first filter, and receives the one the user picks. After a cancel the
        // path is empty but Filter may still be filled, so Path is what tells whether a file was
        // chosen.
        QString filter = offered.value(0);
        TFileChoice choice;
        choice.Path =
            QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(caption), suggested,
                                         offered.join(QStringLiteral(";;")), &filter);
        choice.Filter = FromQ(filter);
        return choice;
    }

    QString Folder(const std::string& title, const QString& start) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(title), start,
                                                 QFileDialog::ShowDirsOnly);
    }

    // Nothing is created here: the path returned may name a folder that does not exist yet. An
    // empty string means the user cancelled.
    QString FolderToWrite(const std::string& title, const QString& start) override {
        TWriteFolderDialog dialog(QApplication::activeWindow(), Q(title), start);
        dialog.setFileMode(QFileDialog::Directory);
        // Qt's own dialog: the desktop's would not hand back a folder that is not there.
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        if (!dialog.Typed.isEmpty())
            return dialog.Typed;
        return dialog.selectedFiles().value(0);
    }

    TProgress Progress(QWidget* parent, const std::string& text) override {
        // The returned function shares ownership, so the progress object lives until the last copy
        // of that function is gone.
        auto shown = std::make_shared<TProgressShown>(parent, text);
        return [shown](double done) { return shown->Tell(done); };
    }
};

// The static inside a function is ready whenever it is first used, even during the start-up of
// other files.
TDialogs*& Set() {
    static TDialogs* set = nullptr;
    return set;
}

} // namespace

TDialogs& Dialogs() {
    static TToolkitDialogs toolkit;
    return Set() ? *Set() : toolkit;
}

// Does not take ownership: the object must stay alive until it is replaced. Null brings back the
// toolkit's dialogs. The previous pointer is returned so the caller can restore it; nested
// replacements have to be undone in reverse order.
TDialogs* SetDialogs(TDialogs* dialogs) {
    TDialogs* before = Set();
    Set() = dialogs;
    return before;
}
