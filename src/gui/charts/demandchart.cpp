#include "gui/charts/demandchart.h"

#include "gui/charts/chartstyle.h"
#include "gui/widgets/font.h"
#include "gui/widgets/qtext.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>

void DrawDemand(QChart* chart, const std::vector<TDemand>& rows, bool filled) {
    ClearChart(chart);
    auto* series = new QHorizontalBarSeries;
    series->setObjectName("Demand");
    series->setBarWidth(filled ? 0.9 : 0.7);
    // The first category stands at the bottom: the most crowded go in last.
    auto* apps = new QBarSet(Tr("Заявлений на одно место"));
    apps->setObjectName("Apps");
    apps->setColor(chart_colors::Demand);
    apps->setBorderColor(chart_colors::Demand.darker(130));
    QBarSet* placed = nullptr;
    if (filled) {
        placed = new QBarSet(Tr("Зачислено на одно место (1 — план выполнен)"));
        placed->setObjectName("Placed");
        placed->setColor(chart_colors::Filled);
        placed->setBorderColor(chart_colors::Filled.darker(130));
    }
    QStringList codes;
    double most = 1;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        codes << Q(r->Code);
        *apps << r->Ratio;
        if (placed)
            *placed << r->Filled;
        most = std::max(most, r->Ratio);
    }
    // Drawn last, the placed bar lies above its specialty's applications.
    if (placed)
        series->append(placed);
    series->append(apps);
    chart->addSeries(series);

    auto* axisY = new QBarCategoryAxis;
    axisY->append(codes);
    axisY->setLabelsFont(ProgramFont());
    axisY->setGridLineVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    auto* axisX = new QValueAxis;
    axisX->setRange(0, most * 1.04);
    axisX->applyNiceNumbers();
    axisX->setLabelFormat("%.1f");
    axisX->setLabelsFont(ProgramFont());
    axisX->setTitleFont(ProgramFont());
    axisX->setTitleText(Tr("Заявлений на одно место (все заявления любого приоритета, "
                           "оригиналы и копии)"));
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
}

QString DemandHint(const TDemand& d, bool filled) {
    QString text = Tr("%1: заявлений %2, мест по плану %3, конкурс %4 на место")
                       .arg(Q(d.Code))
                       .arg(d.Apps)
                       .arg(d.Plan)
                       .arg(Decimal(d.Ratio));
    if (filled)
        text += Tr(", зачислено %1").arg(d.Placed);
    return text;
}
