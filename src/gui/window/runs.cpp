// The competition runs started from the window: the three modes, each resetting the lists and
// their grids, placing or listing, and showing the outcome in both panels.
#include "gui/window/runs.h"

#include "data/model.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/statusbar.h"
#include "gui/window/unitmain.h"
#include "konk/konk.h"
#include "konk/mode.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QCursor>

#include <string>

namespace {

// The plain passes rescan the applications after every displacement and take about 0.1 s on
// the embedded day; the fast routines give the same lists in a fraction of a millisecond.
bool gFastRuns = true;

// Puts the default cursor back however the run ends.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

void UseFastRuns(bool fast) {
    gFastRuns = fast;
}
bool FastRuns() {
    return gFastRuns;
}

void TFormMain::mPrikazClick(QObject* sender) {
    {
        TWaitCursor wait;
        ResetKonk();
        HeaderOB();
        FindReset();
        // The mode is the sender's name without its kind letter: bKonk and mKonk are "Konk".
        const std::string name = ComponentName(sender);
        const std::string mode = name.empty() ? name : name.substr(1);
        RunOnScreen_.reset();
        if (mode == "PrikazOr") {
            RunOnScreen_ = TMode::PrikazOr;
            ApplyMode(TMode::PrikazOr, gFastRuns);
            Status->SetPanelText(
                1, W("Сформирована конкурсная ситуация по оригиналам (приказ о зачислении)"));
        } else if (mode == "PrikazKop") {
            RunOnScreen_ = TMode::PrikazKop;
            ApplyMode(TMode::PrikazKop, gFastRuns);
            Status->SetPanelText(1, W("Сформирована конкурсная ситуация по оригиналам и копиям"));
        } else if (mode == "Konk") {
            RunOnScreen_ = TMode::Konk;
            ApplyMode(TMode::Konk, gFastRuns);
            Status->SetPanelText(1, W("Сформированы списки заявлений по специальностям (зеленый "
                                      "цвет соответствует плану приема)"));
        }
        ShowKonk();
        ShowOB();
        ShowStat();
        ShowMy();
        RefreshChances();
        RedrawCharts();
    }
    ShowMessage(W("Списки сформированы!"));
}
