#include "gui/charts/demandchart.h"

#include "gui/charts/chartstyle.h"
#include "gui/widgets/font.h"
#include "gui/widgets/qtext.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int kRowPixels = 22;    // for each specialty: its code, or its two bars
constexpr int kFramePixels = 150; // legend, both value axes with their titles, margins

QBarSet* MakeSet(const char* name, const QString& caption, const QColor& color) {
    auto* set = new QBarSet(caption);
    set->setObjectName(QString::fromLatin1(name));
    set->setColor(color);
    set->setBorderColor(color.darker(130));
    return set;
}

QValueAxis* ValueAxis(const QString& title) {
    auto* axis = new QValueAxis;
    axis->setLabelFormat("%.0f");
    axis->setLabelsFont(ProgramFont());
    axis->setTitleFont(ProgramFont());
    axis->setTitleText(title);
    return axis;
}

} // namespace

TDemandChart::TDemandChart(QChart* chart) : Chart_(chart) {
    Demand_ = new QHorizontalBarSeries;
    Demand_->setObjectName("Demand");
    Demand_->setBarWidth(0.9);
    Filled_ = new QHorizontalBarSeries;
    Filled_->setObjectName("Filled");
    Filled_->setBarWidth(0.9);
    Apps_ = MakeSet("Apps", Tr("Заявлений на одно место"), chart_colors::Demand);
    Placed_ = MakeSet("Placed", Tr("Заполнено мест плана, %"), chart_colors::Filled);
    // Bar series of one chart share each category, the first series lowest: the filled bar
    // stands under the applications.
    Demand_->append(Apps_);
    Filled_->append(Placed_);
    Chart_->addSeries(Filled_);
    Chart_->addSeries(Demand_);

    Codes_ = new QBarCategoryAxis;
    Codes_->setLabelsFont(ProgramFont());
    Codes_->setTruncateLabels(false);
    Codes_->setGridLineVisible(false);
    Chart_->addAxis(Codes_, Qt::AlignLeft);
    Ratio_ = ValueAxis(
        Tr("Заявлений на одно место (все заявления любого приоритета, оригиналы и копии)"));
    Chart_->addAxis(Ratio_, Qt::AlignTop);
    Percent_ = ValueAxis(Tr("Заполнено мест плана, %"));
    Percent_->setRange(0, 100);
    Percent_->setTickCount(6);
    Percent_->setGridLineVisible(false);
    Chart_->addAxis(Percent_, Qt::AlignBottom);
    Demand_->attachAxis(Codes_);
    Demand_->attachAxis(Ratio_);
    Filled_->attachAxis(Codes_);
    Filled_->attachAxis(Percent_);
}

int TDemandChart::Height(size_t n) {
    return kFramePixels + kRowPixels * int(n);
}

void TDemandChart::Draw(const std::vector<TDemand>& rows, bool filled) {
    // The first category stands at the bottom: the most crowded go in last.
    QStringList codes;
    QList<qreal> ratio, percent;
    double most = 1;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        codes << Q(r->Code);
        ratio << r->Ratio;
        percent << r->Filled * 100;
        most = std::max(most, r->Ratio);
    }
    // New categories or a new range rebuild the labels of their axis, the costliest part of a
    // drawing: both are set only when they change.
    if (Codes_->categories() != codes)
        Codes_->setCategories(codes);
    Refill(Apps_, ratio);
    Refill(Placed_, percent);
    if (Filled_->isVisible() != filled) {
        Filled_->setVisible(filled);
        Percent_->setVisible(filled);
    }
    // The nice numbers move the range away from the one set: the largest ratio tells whether
    // it has to be set again.
    if (most != Most_) {
        Most_ = most;
        Ratio_->setRange(0, most * 1.04);
        Ratio_->setTickCount(9);
        Ratio_->applyNiceNumbers();
    }
}

QString DemandHint(const TDemand& d, bool filled) {
    QString text = Tr("%1: заявлений %2, мест по плану %3, конкурс %4 на место")
                       .arg(Q(d.Code))
                       .arg(d.Apps)
                       .arg(d.Plan)
                       .arg(Decimal(d.Ratio));
    if (filled)
        text += Tr(", зачислено %1 (%2% плана)").arg(d.Placed).arg(qRound(d.Filled * 100));
    return text;
}
