#pragma once
// The toolkit's progress dialog for a load or an export, which dialogs.h hands out: it appears
// only when the work has taken half a second, shows how far it has got (or that it goes on),
// and offers "Отмена".
#include "dataset/progress.h"

#include <QElapsedTimer>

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

    // Told the share done (kShareUnknown while it cannot be told); false once the user has
    // cancelled.
    bool Tell(double done);

private:
    QWidget* Parent_;
    std::string Text_;
    std::unique_ptr<QProgressDialog> Dialog_;
    QElapsedTimer Clock_;
    bool Shown_ = false;
    bool Cancelled_ = false;
};
