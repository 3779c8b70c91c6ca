#include "app/program.h"

#include "abitron_version.h"
#include "app/font.h"
#include "app/glyphs.h"
#include "app/unitabout.h"
#include "app/unitmain.h"
#include "text/cp1251.h"
#include "text/qtext.h"

#include <QApplication>

void InitApplication() {
    // The application name, not the display name: Qt would append a display name to every
    // window caption.
    QApplication::setApplicationName(Q(W("Абитрон 2009")));
    QApplication::setWindowIcon(ProgramIcon());
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(ABITRON_APP_ID));
    QApplication::setFont(ProgramFont());
}

int RunProgram(QApplication& app) {
    InitApplication();
    TFormMain formMain;
    TFormAbout formAbout; // hidden until asked for
    formMain.show();
    return app.exec();
}
