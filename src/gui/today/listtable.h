#pragma once
// The list of sgTodayList as a table for people ("Сохранить таблицу…" of the today window):
// the grid's columns and cells as shown, numbers as numbers, the line under the last enrolled
// entry.
#include "io/table.h"

#include <QString>

class TTodayListModel;
class QTableView;

// dataName: what the data are (the window's data line), for the subtitle.
TTable TodayListTable(const QTableView& grid, const TTodayListModel& list, const QString& dataName);
