/*
 * Gives Qt the object through which a screen reader hears a TDropDownList. Factory is registered
 * once, builds that object for a matching widget, and the object reads the name, value and state
 * from the box at each query.
 */
#include "gui/widgets/dropdownaccess.h"

#include "gui/widgets/dropdownlist.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TDropDownAccessible final : public QAccessibleWidget {
public:
    explicit TDropDownAccessible(TDropDownList* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const TDropDownList*>(widget());
        switch (t) {
        case QAccessible::Name:
            // Without an accessible name the shown item serves as the name too.
            return box->accessibleName().isEmpty() ? box->currentText() : box->accessibleName();
        case QAccessible::Value:
            return box->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        return s;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // The class is final, so an exact name match makes the cast below valid; nullptr leaves other
    // objects to Qt's other factories.
    if (className != QLatin1String("TDropDownList") || !object || !object->isWidgetType())
        return nullptr;
    return new TDropDownAccessible(static_cast<TDropDownList*>(object));
}

} // namespace

void InstallDropDownAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}
