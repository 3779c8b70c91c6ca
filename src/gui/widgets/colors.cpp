#include "gui/widgets/colors.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Controls whose colour is the background of a text field (Base), not of the whole widget.
bool HasTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

QColor VclColor(uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor clWindow() {
    return QApplication::palette().color(QPalette::Base);
}

QColor clWindowText() {
    return QApplication::palette().color(QPalette::Text);
}

QColor clBtnFace() {
    return QApplication::palette().color(QPalette::Button);
}

void SetControlColor(QWidget* control, const QColor& color) {
    if (!control)
        return;
    QPalette pal = control->palette();
    if (HasTextField(control)) {
        pal.setColor(QPalette::Base, color);
        if (qobject_cast<QComboBox*>(control)) {
            // A closed drop-down list is drawn as a button: it shows the colour on its face,
            // and returns to the plain face at the window colour.
            const bool rest = color == clWindow();
            pal.setColor(QPalette::Button,
                         rest ? QApplication::palette().color(QPalette::Button) : color);
        }
    } else {
        pal.setColor(QPalette::Window, color);
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
}

QColor ControlColor(const QWidget* control) {
    if (!control)
        return {};
    return control->palette().color(HasTextField(control) ? QPalette::Base : QPalette::Window);
}
