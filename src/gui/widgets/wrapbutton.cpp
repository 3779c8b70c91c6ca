/*
 * Leaves the button's frame to the style and writes the wrapped caption over it. Measuring and
 * painting share kFlags and the margins, so a change to either must reach both.
 */
#include "gui/widgets/wrapbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kMarginX = 6;
constexpr int kMarginY = 4;
constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;

} // namespace

TWrapButton::TWrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect TWrapButton::TextRect() const {
    return rect().adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
}

bool TWrapButton::TextFits() const {
    const QRect area = TextRect();
    const QRect need = fontMetrics().boundingRect(area, kFlags, text());
    return area.contains(need);
}

int TWrapButton::heightForWidth(int width) const {
    // The height of 10000 leaves wrapping limited by the width alone.
    const QRect need =
        fontMetrics().boundingRect(QRect(0, 0, width - 2 * kMarginX, 10000), kFlags, text());
    // A caption 32 high gives 32 + 8 + 4 = 44; one 10 high gives 22, raised to 25.
    return std::max(need.height() + 2 * kMarginY + 4, 25);
}

QSize TWrapButton::sizeHint() const {
    // A caption 100 wide asks for 116; one 300 wide is held to 200 and wraps.
    const int w = std::min(fontMetrics().horizontalAdvance(text()) + 2 * kMarginX + 4, 200);
    return {w, heightForWidth(w)};
}

QSize TWrapButton::minimumSizeHint() const {
    return {2 * kMarginX + 10, 25};
}

void TWrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the style would draw the caption too, on one line.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect area = TextRect();
    if (isDown())
        area.translate(1, 1);
    painter.drawItemText(area, kFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}
