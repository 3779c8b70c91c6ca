#pragma once
// Colours of the program: colour numbers with red in the low byte (blue in the third byte),
// and the system colours. "Window" is the background of edits, lists and grids (white in the
// usual themes), "button face" that of dialogs and fixed grid cells.
#include <QColor>

#include <cstdint>

class QWidget;

constexpr uint32_t clLightGreen = 13434828; // 0xCCFFCC: required exam, passing row, within plan
constexpr uint32_t clLightRed = 13421823;   // 0xCCCCFF: row that does not pass, beyond plan
constexpr uint32_t clLightBlue = 16755370;  // 0xFFAAAA: the search hit
constexpr uint32_t clYellow = 0x00FFFF;     // a field in error

// A colour number as QColor: red = low byte, green = second byte, blue = third byte.
QColor VclColor(uint32_t value);

QColor clWindow();
QColor clWindowText();
QColor clBtnFace();

// The contrast ratio of two colours by their relative luminance (1 to 21; text reads well from
// 4.5 on).
double ContrastRatio(const QColor& a, const QColor& b);
// A text colour that reads on the background: the palette's text colour where it does (a light
// theme on the light fills), else black or white, whichever stands out more. The program's own
// fills keep their colours under a dark theme, so their text cannot keep the theme's.
QColor TextOn(const QColor& background);

// Background of a control's text area: the field of an edit, memo, combo box or list; the whole
// of a label or check box. The window colour restores a field's resting look.
void SetControlColor(QWidget* control, const QColor& color);
// The colour SetControlColor gave (or the control's resting colour).
QColor ControlColor(const QWidget* control);
