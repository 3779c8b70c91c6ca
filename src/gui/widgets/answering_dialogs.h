#pragma once
// Dialogs answered by handlers instead of the user, in place of the toolkit's for the lifetime
// of the object: for tests and benchmarks, which must never block on a dialog. A handler left
// empty answers as a user closing the dialog at once would (no, no file, no folder), and lets
// long work go on.
#include "gui/widgets/dialogs.h"

#include <functional>

class TAnsweringDialogs final : public TDialogs {
public:
    TAnsweringDialogs() : Before_(SetDialogs(this)) {}
    ~TAnsweringDialogs() override { SetDialogs(Before_); }
    TAnsweringDialogs(const TAnsweringDialogs&) = delete;
    TAnsweringDialogs& operator=(const TAnsweringDialogs&) = delete;

    std::function<void(const std::string& text)> OnMessage;
    std::function<bool(const std::string& question)> OnYesNo;
    std::function<TFileChoice(const std::string& caption, const QString& suggested,
                              const std::vector<std::string>& filters)>
        OnSaveFile;
    std::function<QString(const std::string& title)> OnFolder;
    // Told every share of the work done; false cancels.
    std::function<bool(double done)> OnProgress;

    void Message(const std::string& text) override {
        if (OnMessage)
            OnMessage(text);
    }
    bool YesNo(const std::string& question) override { return OnYesNo && OnYesNo(question); }
    TFileChoice SaveFile(const std::string& caption, const QString& suggested,
                         const std::vector<std::string>& filters) override {
        return OnSaveFile ? OnSaveFile(caption, suggested, filters) : TFileChoice{};
    }
    QString Folder(const std::string& title, const QString&) override {
        return OnFolder ? OnFolder(title) : QString();
    }
    TProgress Progress(QWidget*, const std::string&) override {
        return [this](double done) { return !OnProgress || OnProgress(done); };
    }

private:
    TDialogs* Before_;
};
