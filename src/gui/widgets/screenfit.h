#pragma once
// Windows kept within the part of the screen that panels and docks leave free: a netbook's
// screen, or a large scale factor, may have less room than a window asks for.
class QPoint;
class QWidget;

// The window made no larger than the available area of its screen (its frame included, where
// the frame is known) and moved so that it lies inside that area; near is where it would
// like to be (its top-left corner).
void KeepOnScreen(QWidget* window, const QPoint& near);
