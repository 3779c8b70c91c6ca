#pragma once
// The charts window as the main window reaches it, without Qt Charts: the window itself lives
// in a module of its own (abitron-charts), loaded when it is first opened, so that a start
// that never opens it does not load Qt Charts and what it brings.
#include "konk/mode.h"

#include <optional>
#include <string>

class QWidget;

class TChartsWindow {
public:
    virtual ~TChartsWindow() = default;
    // The lists on screen hold the run of that mode, or no run.
    virtual void Follow(std::optional<TMode> run) = 0;
    // Shows the window in front.
    virtual void Open() = 0;
    // The window itself.
    virtual QWidget* Widget() = 0;
};

// The charts window while one exists (set by the window itself).
extern TChartsWindow* ChartsWindow;

// Makes the charts window as a child window of parent.
using TMakeCharts = TChartsWindow* (*)(QWidget* parent);
// Called by the charts window's code when it is linked in or loaded.
void RegisterCharts(TMakeCharts make);
// The maker, loading the module on the first call when the program does not hold the window
// itself; nullptr when the module cannot be loaded, with the reason in error.
TMakeCharts ChartsMaker(std::string& error);
