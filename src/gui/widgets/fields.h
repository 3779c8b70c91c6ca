#pragma once
// Form fields as the check sees them: their value, their colour, their error marks.
#include <QColor>

#include <cstdint>
#include <string>

class QObject;

// The value of a field control in Windows-1251: an edit's text, a memo's text on one line, a
// combo box's selected item text (empty without selection), a check box's or label's caption;
// empty for no control or any other kind.
std::string ControlValue(const QObject* control);
// Sets the background of an edit, memo, combo box, check box or label; others are left alone.
void SetFieldColor(QObject* control, const QColor& color);
// Level 2 or more paints the control yellow and raises errLevel to the level (capped at 255).
void MarkFieldError(QObject* control, int level, uint8_t& errLevel);
