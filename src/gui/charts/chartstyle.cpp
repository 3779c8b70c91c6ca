/*
 * Builds chart views with a common plain look, recolours a chart's texts from the current palette,
 * formats numbers for the system locale and updates bar sets only when their values differ.
 */
#include "gui/charts/chartstyle.h"

#include "gui/widgets/colors.h"
#include "gui/widgets/font.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QAbstractAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLocale>

QString Tr(const char* utf8) {
    return Q(W(utf8));
}

// The view takes ownership of the chart, and parent, if given, owns the view.
QChartView* MakeChartView(QWidget* parent, const char* name) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(clWindow());
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->setFont(ProgramFont());
    chart->legend()->setFont(ProgramFont());
    chart->legend()->setAlignment(Qt::AlignTop);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    // Bars and the vertical lines are upright rectangles: they need no antialiasing.
    view->setRenderHint(QPainter::Antialiasing, false);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// The colours are copied at the time of the call, so a palette change or a newly added axis needs
// another call.
void FollowPalette(QChart* chart) {
    const QColor text = clWindowText();
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
    }
}

QString Decimal(double value) {
    return QLocale::system().toString(value, 'f', 2);
}

void Refill(QBarSet* set, const QList<qreal>& values) {
    // Values are compared exactly and in order; the first difference ends the loop, and the whole
    // set is then replaced.
    if (set->count() == values.size()) {
        bool same = true;
        for (int i = 0; same && i < values.size(); ++i)
            same = set->at(i) == values[i];
        if (same)
            return;
    }
    if (set->count() > 0)
        set->remove(0, set->count());
    set->append(values);
}
