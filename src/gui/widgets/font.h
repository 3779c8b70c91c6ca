#pragma once
// The window font: "MS Sans Serif" 8 pt when the system has it, otherwise the first available
// sans-serif of a short list at the largest pixel size whose glyphs are no wider than those of
// MS Sans Serif 8 pt, so that the fixed window's captions fit. Sizes are in pixels: the window
// does not scale with the screen resolution.
#include <QFont>
#include <QStringList>

// The program's font (chosen once).
QFont ProgramFont();
// The first of the families the system has, at the largest size that fits (see above); a
// generic sans-serif when it has none of them.
QFont FitFont(const QStringList& families);
// The families ProgramFont tries, in order.
QStringList FontFamilies();
// The font scaled from 8 pt to the given point size (the About window's title is 10 pt).
QFont PointSized(const QFont& font, int points);
