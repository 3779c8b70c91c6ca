#pragma once
// The background load of a today folder for the window: read, ranked and enrolled on a
// worker thread behind the program's progress dialog with "Отмена"; faults told in one
// message, Russian, and nothing shown changes unless the load is done.
#include "dataset/today_day.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The day of folder, or nullptr when it is faulty (told), cancelled, or memory ran out
// (told). stop: asked between ticks; true cancels as the dialog's button does.
std::unique_ptr<TTodayDay> LoadTodayFolder(QWidget* parent, const QString& folder,
                                           const today::TRunOptions& options,
                                           const std::function<bool()>& stop);

// The message for the faults of a folder (Windows-1251, as every message).
std::string TodayFaultsMessage(const QString& folder, const std::vector<std::string>& faults);
