// The charts window reached from the main window: opened from "Конкурс", and told what the
// lists on screen hold whenever the data or the lists change.
#include "gui/window/unitmain.h"

#include "gui/charts/formcharts.h"
#include "gui/widgets/remembered.h"

void TFormMain::mChartsClick(QObject*) {
    if (!FormCharts) {
        new TFormCharts(this);
        remembered::KeepPlace(FormCharts, "charts");
    }
    FormCharts->Follow(RunOnScreen_);
    FormCharts->Open();
}

void TFormMain::RedrawCharts() {
    if (FormCharts)
        FormCharts->Follow(RunOnScreen_);
}
