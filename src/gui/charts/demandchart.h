#pragma once
// The page "Конкурс по специальностям": one horizontal bar per specialty, the most crowded on
// top, with the share of the plan a placement filled beside it.
#include "konk/figures.h"

#include <QString>

#include <vector>

class QChart;

// Draws rows (DemandBySpec's order) onto chart; with filled, the second bar of each specialty.
// hover is called with the row under the mouse (or nullptr when it leaves a bar).
void DrawDemand(QChart* chart, const std::vector<TDemand>& rows, bool filled);

// The figures of one specialty as the hint over its bar shows them.
QString DemandHint(const TDemand& d, bool filled);
