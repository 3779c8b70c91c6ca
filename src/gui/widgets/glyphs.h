#pragma once
// The program's small pictures: the program icon (from its SVG) and the button glyphs (drawn
// in code).
#include <QIcon>

QIcon ProgramIcon(); // 16 to 256, the About window shows it at 32 x 32
// Starts drawing the program icon on another thread, for the first ProgramIcon to take; call
// once the application object is there.
void DrawProgramIconAside();
QIcon FindIcon();    // 16 x 16: search in the open list
QIcon FindAllIcon(); // 16 x 16: search in all lists
QIcon DeleteIcon();  // 12 x 12: delete a specialty
