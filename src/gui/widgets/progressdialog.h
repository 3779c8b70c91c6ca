#pragma once
// A progress dialog for a load or an export: it appears only when the work has taken half a
// second, shows how far it has got (or that it goes on), and offers "Отмена".
#include "dataset/progress.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

class TProgressShown final {
public:
    // text: Windows-1251, what is being done.
    TProgressShown(QWidget* parent, const std::string& text);
    ~TProgressShown();
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;

    // The progress function to hand to the work; false once the user has cancelled.
    TProgress Progress();
    // Whether the dialog has been shown.
    bool Shown() const { return Shown_; }

private:
    bool Tell(double done);

    QWidget* Parent_;
    std::string Text_;
    std::unique_ptr<QProgressDialog> Dialog_;
    QElapsedTimer Clock_;
    bool Shown_ = false;
    bool Cancelled_ = false;
};

// For tests: a handler told every share in place of the dialog; false cancels. An empty
// handler restores the dialog. Returns the handler that was set before.
using TProgressHook = std::function<bool(double done)>;
TProgressHook SetProgressHook(TProgressHook hook);
