#include "gui/charts/totalschart.h"

#include "gui/charts/chartstyle.h"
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

// A step for whole counts that gives at most about eight grid lines.
int CountStep(int64_t most) {
    for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if (most / step <= 8)
            return step;
    return int(std::ceil(double(most) / 8 / 1000)) * 1000;
}

QLineSeries* MakeLine(QChart* chart, const char* name, const QString& caption, const QColor& color,
                      Qt::PenStyle style, double x, double top) {
    auto* line = new QLineSeries;
    line->setObjectName(QString::fromLatin1(name));
    line->setName(caption);
    QPen pen(color);
    pen.setWidth(2);
    pen.setStyle(style);
    line->setPen(pen);
    line->append(x, 0);
    line->append(x, top);
    chart->addSeries(line);
    return line;
}

} // namespace

double TotalPosition(const TTotals& totals, int total) {
    const int from = totals.Bins.empty() ? 0 : totals.Bins.front().From;
    return (total - from + 0.5) / kTotalsBin - 0.5;
}

void DrawTotals(QChart* chart, const TTotals& totals, const TTotalsMarks& marks) {
    ClearChart(chart);
    auto* series = new QStackedBarSeries;
    series->setObjectName("Totals");
    series->setBarWidth(0.9);
    QBarSet* general = MakeSet("General", "Общий конкурс", chart_colors::Demand);
    QBarSet* out = MakeSet("OutOfCompetition", "Вне конкурса", chart_colors::OutOfCompetition);
    QBarSet* none = MakeSet("NoExams", "Без экзаменов", chart_colors::NoExams);
    QStringList bins;
    int64_t most = 1;
    for (const TTotalsBin& b : totals.Bins) {
        bins << QString::number(b.From);
        *general << double(b.General);
        *out << double(b.OutOfCompetition);
        *none << double(b.NoExams);
        most = std::max(most, b.Total());
    }
    series->append(general);
    series->append(out);
    series->append(none);
    chart->addSeries(series);

    const int step = CountStep(most);
    const double top = double((most / step + 1) * step);
    QList<QLineSeries*> lines;
    if (!totals.Bins.empty() && marks.PassingLine)
        lines << MakeLine(chart, "Passing", Tr("Проходной балл: %1").arg(marks.Passing),
                          chart_colors::Passing, Qt::SolidLine,
                          TotalPosition(totals, marks.Passing), top);
    if (!totals.Bins.empty() && marks.MyTotal >= 0)
        lines << MakeLine(chart, "Mine", Tr("Ваш балл: %1").arg(marks.MyTotal), chart_colors::Mine,
                          Qt::DashLine, TotalPosition(totals, marks.MyTotal), top);

    auto* axisX = new QBarCategoryAxis;
    axisX->append(bins.isEmpty() ? QStringList{QString()} : bins);
    axisX->setLabelsFont(ProgramFont());
    axisX->setTitleFont(ProgramFont());
    axisX->setGridLineVisible(false);
    axisX->setTitleText(Tr("Сумма баллов (столбец «200» — суммы от 200 до 209)"));
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);

    auto* axisY = new QValueAxis;
    axisY->setRange(0, top);
    axisY->setTickType(QValueAxis::TicksDynamic);
    axisY->setTickAnchor(0);
    axisY->setTickInterval(step);
    axisY->setLabelFormat("%d");
    axisY->setLabelsFont(ProgramFont());
    axisY->setTitleFont(ProgramFont());
    axisY->setTitleText(Tr("Заявлений"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    for (QLineSeries* line : lines) {
        line->attachAxis(axisX);
        line->attachAxis(axisY);
    }
}

QString TotalsHint(const TTotals& totals, int n) {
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
