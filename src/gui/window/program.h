#pragma once
// Program start: the application object's title and font.
class QApplication;

// Gives the application its title ("Абитрон 2009") and the window font.
void InitApplication();
// Runs the program: the main window and the About window, then the message loop.
int RunProgram(QApplication& app);
