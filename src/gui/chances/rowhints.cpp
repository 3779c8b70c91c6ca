// Result hints on the priority rows, shown through one event filter shared by the boxes.
#include "gui/chances/rowhints.h"

#include "data/model.h"
#include "entry/form.h"
#include "gui/chances/chancetexts.h"
#include "gui/panels/application/apppanel.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QVariant>

#include <array>

namespace {

constexpr const char* kHintProperty = "abitronResultHint";

// The colour of the box decides whether its hint counts, so recolouring a box silences the hint
// even while the text is still stored.
bool HasResultColor(const QWidget* box) {
    const QColor c = ControlColor(box);
    return c == VclColor(clLightGreen) || c == VclColor(clLightRed);
}

// Shows a box's hint in place of Qt's tooltip; boxes without a hint get their own tooltip.
class THintFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false passes the event on, and Qt then shows the box's own tooltip. The cast to
    // QWidget is valid only after the isWidgetType check.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* box = static_cast<QWidget*>(watched);
        const QString hint = ResultHint(box);
        if (hint.isEmpty())
            return false;
        const QString own = box->toolTip();
        const QString text = own.isEmpty() ? hint : hint + "\n\n" + own;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, box);
        return true;
    }
};

// The application object owns the filter and deletes it; QPointer then becomes null, so a later
// call makes a new one instead of returning a dangling pointer.
THintFilter* Filter() {
    static QPointer<THintFilter> filter;
    if (!filter)
        filter = new THintFilter(qApp);
    return filter;
}

} // namespace

void SetResultHint(QWidget* box, const QString& hint) {
    if (!box)
        return;
    if (hint.isEmpty()) {
        // An invalid QVariant removes the dynamic property. The filter stays installed and finds
        // no hint.
        box->setProperty(kHintProperty, QVariant());
        return;
    }
    // Qt does not install the same filter twice on one object, so repeated calls after each run do
    // not add up.
    box->installEventFilter(Filter());
    box->setProperty(kHintProperty, hint);
}

QString ResultHint(const QWidget* box) {
    if (!box || !HasResultColor(box))
        return {};
    return box->property(kHintProperty).toString();
}

void ShowRowHints(TApplicationPanel& panel, const TFormValues& form) {
    std::array<std::string, 5> specs;
    for (size_t r = 0; r < specs.size(); ++r)
        specs[r] = form.Rows[r].Spec;
    // The mode is derived from the run flags, so the hints explain the run on screen. Panel rows
    // count from 1 and the array from 0: row 1 takes hints[0].
    const std::array<std::string, 5> hints = MyRowHints(specs, ModeOfFlags(OnlyOrig, AllApps));
    for (int row = 1; row <= 5; ++row) {
        const QString hint = Q(hints[size_t(row - 1)]);
        SetResultHint(panel.FakBox(row), hint);
        SetResultHint(panel.SpecBox(row), hint);
    }
}

void ClearRowHints(TApplicationPanel& panel) {
    for (int row = 1; row <= 5; ++row) {
        SetResultHint(panel.FakBox(row), {});
        SetResultHint(panel.SpecBox(row), {});
    }
}
