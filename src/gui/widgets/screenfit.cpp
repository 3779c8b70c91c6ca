/*
 * Shrinks a window until it and its frame fit the free area of its screen, then shifts it from the
 * wanted corner back inside that area; without a window or a screen it does nothing.
 */
#include "gui/widgets/screenfit.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void KeepOnScreen(QWidget* window, const QPoint& near) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame's share: nothing before the window system has framed the window.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    const QSize size = window->size().boundedTo(room);
    if (size != window->size())
        window->resize(size);
    QRect placed(near, size + frame);
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    // Left and top are settled after right and bottom, so the top-left corner wins if both sides
    // cannot fit.
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    window->move(placed.topLeft());
}
