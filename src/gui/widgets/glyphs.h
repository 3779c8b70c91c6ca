#pragma once
// The program's small pictures, drawn in code: the program icon and the button glyphs.
#include <QIcon>

QIcon ProgramIcon(); // 32 x 32
QIcon FindIcon();    // 16 x 16: search in the open list
QIcon FindAllIcon(); // 16 x 16: search in all lists
QIcon DeleteIcon();  // 12 x 12: delete a specialty
