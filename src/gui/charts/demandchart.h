#pragma once
// The page "Конкурс по специальностям": one horizontal bar for each specialty, the most crowded on
// top, and beside it, after a placement, the share of the plan that the placement filled on
// an axis of its own (per cent, along the top).
#include "konk/figures.h"

#include <QString>

#include <vector>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QHorizontalBarSeries;
class QValueAxis;

// The series and axes are made once and refilled at every drawing: a chart whose series and
// axes are replaced keeps items of the old ones in its scene.
class TDemandChart final {
public:
    explicit TDemandChart(QChart* chart);

    // Height of the chart for n specialties: every specialty gets a row its code reads in.
    static int Height(size_t n);

    // Draws rows (DemandBySpec's order); with filled, the second bar of each specialty.
    void Draw(const std::vector<TDemand>& rows, bool filled);

    // The two series (bars of the applications, bars of the filled plan), for the hints; the
    // second is shown only after a placement.
    QHorizontalBarSeries* Demand() const { return Demand_; }
    QHorizontalBarSeries* Filled() const { return Filled_; }

private:
    QChart* Chart_;
    QHorizontalBarSeries* Demand_;
    QHorizontalBarSeries* Filled_;
    QBarSet* Apps_;
    QBarSet* Placed_;
    QBarCategoryAxis* Codes_;
    QValueAxis* Ratio_;
    QValueAxis* Percent_;
    double Most_ = -1; // the largest ratio the ratio axis was last set for
};

// The figures of one specialty as the hint over its bar shows them.
QString DemandHint(const TDemand& d, bool filled);
