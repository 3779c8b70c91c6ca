#include "gui/widgets/progressdialog.h"

#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

constexpr qint64 kShowAfterMs = 500;
constexpr int kSteps = 1000;

} // namespace

TProgressShown::TProgressShown(QWidget* parent, const std::string& text)
    : Parent_(parent), Text_(text) {
    Clock_.start();
}

TProgressShown::~TProgressShown() = default;

bool TProgressShown::Tell(double done) {
    if (Cancelled_)
        return false;
    if (!Shown_ && Clock_.elapsed() >= kShowAfterMs) {
        Dialog_ = std::make_unique<QProgressDialog>(Q(Text_), Q(W("Отмена")), 0, kSteps, Parent_);
        Dialog_->setWindowTitle(QCoreApplication::applicationName());
        Dialog_->setWindowModality(Qt::ApplicationModal);
        Dialog_->setMinimumDuration(0);
        Dialog_->setAutoClose(false);
        Dialog_->setAutoReset(false);
        Dialog_->show();
        Shown_ = true;
    }
    if (Dialog_) {
        if (done < 0) {
            Dialog_->setRange(0, 0); // goes on, no telling how far
        } else {
            Dialog_->setRange(0, kSteps);
            Dialog_->setValue(static_cast<int>(std::clamp(done, 0.0, 1.0) * kSteps));
        }
        // While the dialog is up it alone takes input; its Cancel button must be heard.
        QCoreApplication::processEvents();
        Cancelled_ = Dialog_->wasCanceled();
    } else {
        // Before the dialog shows, the window repaints but takes no commands.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !Cancelled_;
}
