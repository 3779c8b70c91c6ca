#pragma once
// The look the two charts share: the window's font and background, the colours of the series,
// and the chart views.
#include <QColor>
#include <QList>
#include <QString>

class QBarSet;
class QChart;
class QChartView;
class QWidget;

namespace chart_colors {
inline const QColor Demand{0x3D, 0x6F, 0xB0}; // applications per place; the general competition
inline const QColor Filled{0x4C, 0xA0, 0x4C}; // the share of the plan a placement filled
inline const QColor OutOfCompetition{0xE0, 0x84, 0x1F}; // "Вне конкурса"
inline const QColor NoExams{0x8E, 0x55, 0xA8};          // "Без экзаменов"
inline const QColor Passing{0xC6, 0x28, 0x28};          // the last place within the plan
inline const QColor Mine{0x11, 0x11, 0x11};             // the user's own total
} // namespace chart_colors

// A UTF-8 literal of the source as a widget's text.
QString Tr(const char* utf8);

// A chart view with the program's font, the window colour behind, no animation, small margins.
QChartView* MakeChartView(QWidget* parent, const char* name);
// The texts of the chart (axes, their titles, the legend) in the window's text colour, which
// reads on the window colour behind them, light theme or dark; call once the axes are there.
void FollowPalette(QChart* chart);
// A decimal number with two decimals and the system's separator.
QString Decimal(double value);
// Puts the values into the set unless it holds them already: every change of a set lays the
// chart out anew.
void Refill(QBarSet* set, const QList<qreal>& values);
