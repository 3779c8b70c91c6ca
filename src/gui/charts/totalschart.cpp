/*
 * Draws the distribution of totals in one list as stacked bars, with vertical lines for the
 * passing score and the user's own. The constructor makes the series and axes once; Draw refills
 * them and changes an axis or a line only where its value differs. The lines share the category
 * axis with the bars, so TotalPosition converts a score into a fractional category position.
 * TotalsHint words the figures of one bar from the same TTotals that was drawn.
 */
#include "gui/charts/totalschart.h"

#include "gui/charts/chartstyle.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/font.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

QBarSet* MakeSet(const char* name, const char* caption, const QColor& color) {
    auto* set = new QBarSet(Tr(caption));
    set->setObjectName(QString::fromLatin1(name));
    set->setColor(color);
    set->setBorderColor(color.darker(130));
    return set;
}

QLineSeries* MakeLine(const char* name, const QColor& color, Qt::PenStyle style) {
    auto* line = new QLineSeries;
    line->setObjectName(QString::fromLatin1(name));
    QPen pen(color);
    pen.setWidth(2);
    pen.setStyle(style);
    line->setPen(pen);
    return line;
}

// A step for whole counts that gives at most about eight grid lines.
int CountStep(int64_t most) {
    // The first step that fits wins. For 50 applications 5 gives 10 lines, too many, and 10 gives
    // 5, so the step is 10.
    for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if (most / step <= 8)
            return step;
    // Reached from 9000 upwards; the step is then rounded up to whole thousands: 20000 / 8 / 1000
    // = 2.5 gives 3000.
    return int(std::ceil(double(most) / 8 / 1000)) * 1000;
}

// A vertical line at x from 0 to top, named caption; hidden when not shown.
void Mark(QLineSeries* line, bool shown, const QString& caption, double x, double top) {
    // A hidden line is also emptied, so no points from an earlier list remain in it.
    const QList<QPointF> points =
        shown ? QList<QPointF>{QPointF(x, 0), QPointF(x, top)} : QList<QPointF>{};
    if (line->points() != points)
        line->replace(points);
    if (line->name() != caption)
        line->setName(caption);
    if (line->isVisible() != shown)
        line->setVisible(shown);
}

} // namespace

TTotalsChart::TTotalsChart(QChart* chart) : Chart_(chart) {
    Bars_ = new QStackedBarSeries;
    Bars_->setObjectName("Totals");
    Bars_->setBarWidth(0.9);
    General_ = MakeSet("General", "Общий конкурс", chart_colors::Demand);
    Out_ = MakeSet("OutOfCompetition", "Вне конкурса", chart_colors::OutOfCompetition);
    None_ = MakeSet("NoExams", "Без экзаменов", chart_colors::NoExams);
    // Sets are stacked in the order they are appended, so the general competition forms the foot
    // of each bar.
    Bars_->append(General_);
    Bars_->append(Out_);
    Bars_->append(None_);
    Chart_->addSeries(Bars_);
    Passing_ = MakeLine("Passing", chart_colors::Passing, Qt::SolidLine);
    // Near black on the window colour; a dark theme's window needs the theme's text colour.
    const bool seen = ContrastRatio(chart_colors::Mine, clWindow()) >= 3;
    Mine_ = MakeLine("Mine", seen ? chart_colors::Mine : clWindowText(), Qt::DashLine);
    Chart_->addSeries(Passing_);
    Chart_->addSeries(Mine_);

    Bins_ = new QBarCategoryAxis;
    Bins_->setLabelsFont(ProgramFont());
    Bins_->setTitleFont(ProgramFont());
    Bins_->setGridLineVisible(false);
    Bins_->setTitleText(Tr("Сумма баллов (столбец «200» — суммы от 200 до 209)"));
    Chart_->addAxis(Bins_, Qt::AlignBottom);
    Count_ = new QValueAxis;
    // Dynamic ticks stand at the anchor plus multiples of the interval, so with the anchor at 0
    // the grid falls on multiples of the step Draw chooses.
    Count_->setTickType(QValueAxis::TicksDynamic);
    Count_->setTickAnchor(0);
    Count_->setLabelFormat("%d");
    Count_->setLabelsFont(ProgramFont());
    Count_->setTitleFont(ProgramFont());
    Count_->setTitleText(Tr("Заявлений"));
    Chart_->addAxis(Count_, Qt::AlignLeft);
    // attachAxis needs both the series and the axis to be in the chart already, so this comes
    // last.
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(Bars_), static_cast<QAbstractSeries*>(Passing_),
          static_cast<QAbstractSeries*>(Mine_)}) {
        s->attachAxis(Bins_);
        s->attachAxis(Count_);
    }
}

// Category i is centred on x = i and spans i - 0.5 to i + 0.5. Each score gets the middle of its
// own share of the bar: with bins of 10 from 200, a total of 215 lies at 15.5 / 10 - 0.5 = 1.05,
// inside the second bar. Only the first bin's start is used, so the bins must follow one another
// without gaps.
double TotalPosition(const TTotals& totals, int total) {
    const int from = totals.Bins.empty() ? 0 : totals.Bins.front().From;
    return (total - from + 0.5) / kTotalsBin - 0.5;
}

void TTotalsChart::Draw(const TTotals& totals, const TTotalsMarks& marks) {
    QStringList bins;
    QList<qreal> general, out, none;
    // Starting from 1 keeps the count axis from collapsing when there are no applications.
    int64_t most = 1;
    for (const TTotalsBin& b : totals.Bins) {
        bins << QString::number(b.From);
        general << qreal(b.General);
        out << qreal(b.OutOfCompetition);
        none << qreal(b.NoExams);
        most = std::max(most, b.Total());
    }
    // New categories rebuild the labels of the axis, the costliest part of a drawing.
    if (bins.isEmpty())
        bins << QString();
    if (Bins_->categories() != bins)
        Bins_->setCategories(bins);
    Refill(General_, general);
    Refill(Out_, out);
    Refill(None_, none);
    const int step = CountStep(most);
    // The next multiple strictly above the largest count leaves room over the tallest bar: 50 with
    // step 10 gives 60, not 50.
    const double top = double((most / step + 1) * step);
    if (Count_->min() != 0 || Count_->max() != top)
        Count_->setRange(0, top);
    if (Count_->tickInterval() != step)
        Count_->setTickInterval(step);
    // Without bins there is no scale to place a score on, so both lines are hidden.
    const bool any = !totals.Bins.empty();
    Mark(Passing_, any && marks.PassingLine, Tr("Проходной балл: %1").arg(marks.Passing),
         TotalPosition(totals, marks.Passing), top);
    Mark(Mine_, any && marks.MyTotal >= 0, Tr("Ваш балл: %1").arg(marks.MyTotal),
         TotalPosition(totals, marks.MyTotal), top);
}

QString TotalsHint(const TTotals& totals, int n) {
    // The index comes from the chart's hover signal; one with no matching bin gives an empty hint.
    if (n < 0 || n >= int(totals.Bins.size()))
        return {};
    const TTotalsBin& b = totals.Bins[size_t(n)];
    return Tr("Сумма %1–%2: заявлений %3 (общий конкурс %4, вне конкурса %5, без экзаменов %6)")
        .arg(b.From)
        .arg(b.From + kTotalsBin - 1)
        .arg(b.Total())
        .arg(b.General)
        .arg(b.OutOfCompetition)
        .arg(b.NoExams);
}
