#pragma once
// The page "Баллы": the totals of every application to one specialty in bins of ten points,
// the benefit classes stacked in their own colours, a line at the last place within the plan
// and one at the user's own total.
#include "konk/figures.h"

#include <QString>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QLineSeries;
class QStackedBarSeries;
class QValueAxis;

// What the lines mark. PassingLine: the lists on screen hold a run and the list is full.
struct TTotalsMarks {
    bool PassingLine = false;
    uint16_t Passing = 0;
    int32_t MyTotal = -1; // -1: the user has no application to this specialty
};

// The series and axes are made once and refilled at every drawing (see TDemandChart).
class TTotalsChart final {
public:
    explicit TTotalsChart(QChart* chart);

    void Draw(const TTotals& totals, const TTotalsMarks& marks);

    QStackedBarSeries* Bars() const { return Bars_; }

private:
    QChart* Chart_;
    QStackedBarSeries* Bars_;
    QBarSet* General_;
    QBarSet* Out_;
    QBarSet* None_;
    QLineSeries* Passing_;
    QLineSeries* Mine_;
    QBarCategoryAxis* Bins_;
    QValueAxis* Count_;
};

// Where a total falls on the bins' category axis: bin n spans n - 0.5 to n + 0.5, and the
// ten totals of a bin are spread evenly across it.
double TotalPosition(const TTotals& totals, int total);

// The counts of bin n as the hint over it shows them.
QString TotalsHint(const TTotals& totals, int n);
