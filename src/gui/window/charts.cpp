// The charts window reached from the main window: opened from "Конкурс", and told what the
// lists on screen hold whenever the data or the lists change.
#include "gui/window/unitmain.h"

#include "gui/charts/chartswindow.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/remembered.h"
#include "text/cp1251.h"

void TFormMain::mChartsClick(QObject*) {
    if (!ChartsWindow) {
        std::string error;
        const TMakeCharts make = ChartsMaker(error);
        if (!make) {
            // A broken installation: the rest of the program goes on without the window.
            ShowMessage(cp::FromUtf8("Окно «Графики» не открывается: " + error));
            return;
        }
        remembered::KeepPlace(make(this)->Widget(), "charts");
    }
    ChartsWindow->Follow(RunOnScreen_);
    ChartsWindow->Open();
}

void TFormMain::RedrawCharts() {
    if (ChartsWindow)
        ChartsWindow->Follow(RunOnScreen_);
}
