// The menu item "Мои шансы…" and the chances window it opens, kept up to date while open.
#include "gui/chances/formchances.h"
#include "gui/widgets/mnemonic.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QAction>
#include <QMenu>

// Not one of the designed components: the component list and the names counted from it stay
// as they are.
void TFormMain::BuildChancesItem() {
    mKonkurs->addSeparator();
    mChances = mKonkurs->addAction(Q(W("Мои шансы…")));
    mChances->setObjectName("mChances");
    connect(mChances, &QAction::triggered, this, [this] { mChancesClick(mChances); });
}

void TFormMain::mChancesClick(QObject*) {
    if (!Chances_) {
        Chances_ = new TFormChances(this, {VisibleCaption(mPrikazOr->text()),
                                           VisibleCaption(mPrikazKop->text()),
                                           VisibleCaption(mKonk->text())});
        remembered::KeepPlace(Chances_, "chances");
    } else
        Chances_->Refresh();
    Chances_->show();
    Chances_->raise();
    Chances_->activateWindow();
}

TFormChances* TFormMain::FormChances() const {
    return Chances_;
}

void TFormMain::RefreshChances() {
    if (Chances_ && Chances_->isVisible())
        Chances_->Refresh();
}
