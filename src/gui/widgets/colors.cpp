/*
 * Converts colour numbers, picks a legible text colour for a fill, and colours controls through
 * their palettes. SetControlColor and ControlColor both ask HasTextField which palette role
 * carries the colour, so what one sets the other reads back. The system colours come from the
 * application's palette at each call, so they follow a change of theme.
 */
#include "gui/widgets/colors.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Controls whose colour is the background of a text field (Base), not of the whole widget.
bool HasTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Relative luminance: each sRGB channel is made linear, then weighted. The weights add up to 1, so
// black gives 0 and white 1.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

constexpr double kReadable = 4.5;

} // namespace

// The order of the arguments does not matter. White and black give (1 + 0.05) / (0 + 0.05) = 21.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextOn(const QColor& background) {
    const QColor text = clWindowText();
    if (ContrastRatio(text, background) >= kReadable)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    // The two ratios multiply to 21, so the larger is at least about 4.58, which is above
    // kReadable for any opaque background.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

// Example: 0xFFAAAA gives red 170, green 170, blue 255. The top byte is ignored.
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
    const QPalette& app = QApplication::palette();
    // At the window colour the text roles return to the application's own colours instead of a
    // computed one.
    const bool rest = color == clWindow();
    if (HasTextField(control)) {
        pal.setColor(QPalette::Base, color);
        pal.setColor(QPalette::Text, rest ? app.color(QPalette::Text) : TextOn(color));
        if (qobject_cast<QComboBox*>(control)) {
            // A closed drop-down list is drawn as a button: it shows the colour on its face,
            // and returns to the plain face at the window colour.
            pal.setColor(QPalette::Button, rest ? app.color(QPalette::Button) : color);
            pal.setColor(QPalette::ButtonText,
                         rest ? app.color(QPalette::ButtonText) : TextOn(color));
        }
    } else {
        pal.setColor(QPalette::Window, color);
        pal.setColor(QPalette::WindowText, rest ? app.color(QPalette::WindowText) : TextOn(color));
        // Without this a plain child widget would not paint its Window colour.
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
}

QColor ControlColor(const QWidget* control) {
    if (!control)
        return {};
    return control->palette().color(HasTextField(control) ? QPalette::Base : QPalette::Window);
}
