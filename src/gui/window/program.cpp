#include "gui/window/program.h"

#include "abitron_version.h"
#include "gui/widgets/font.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/qtext.h"
#include "gui/window/translations.h"
#include "gui/window/unitabout.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QLocale>

void InitApplication() {
    // The application name, not the display name: Qt would append a display name to every
    // window caption.
    QApplication::setApplicationName(Q(W("Абитрон 2009")));
    QApplication::setWindowIcon(ProgramIcon());
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(ABITRON_APP_ID));
    QApplication::setFont(ProgramFont());
    InstallQtTranslations(QLocale::system());
}

int RunProgram(QApplication& app) {
    InitApplication();
    TFormMain formMain;
    TFormAbout formAbout; // hidden until asked for
    formMain.show();
    return app.exec();
}
