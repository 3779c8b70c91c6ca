// The menu item "Списки по нынешним правилам…" and the today window it opens; its demo kept up
// to date with the 2009 data while it shows the demo.
#include "gui/today/formtoday.h"
#include "gui/widgets/qtext.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"
#include "today/convert.h"

#include <QAction>
#include <QMenu>

// Not one of the designed components: the component list and the names counted from it stay
// as they are.
void TFormMain::BuildTodayItem() {
    mKonkurs->addSeparator();
    mToday = mKonkurs->addAction(Q(W("Списки по нынешним правилам…")));
    mToday->setObjectName("mToday");
    connect(mToday, &QAction::triggered, this, [this] { mTodayClick(mToday); });
}

void TFormMain::mTodayClick(QObject*) {
    if (!Today_)
        Today_ = new TFormToday(this, [] { return today::ConvertFrom2009(); });
    Today_->show();
    Today_->raise();
    Today_->activateWindow();
}

TFormToday* TFormMain::FormToday() const {
    return Today_;
}

void TFormMain::RefreshToday() {
    if (Today_)
        Today_->RefreshDemo();
}
