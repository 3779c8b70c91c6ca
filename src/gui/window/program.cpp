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
#include <QDBusConnection>
#include <QImageReader>
#include <QLocale>

#include <memory>
#include <thread>

void InitApplication() {
    // The icon is drawn on another thread while the window is built; the window takes it once
    // it is on screen.
    DrawProgramIconAside();
    // The menu bar stays in the window, whose fixed size counts it, also on a desktop with a
    // global menu; nor does the start wait on the session bus to ask for one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The application name, not the display name: Qt would append a display name to every
    // window caption.
    QApplication::setApplicationName(Q(W("Абитрон 2009")));
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(ABITRON_APP_ID));
    QApplication::setFont(ProgramFont());
    InstallQtTranslations(QLocale::system());
}

int RunProgram(QApplication& app) {
    // The first picture Qt reads (the menu bar's own icons) loads the plugin of every picture
    // format; loaded on another thread meanwhile, the window is built without waiting for it.
    std::thread formats([] { QImageReader::supportedImageFormats(); });
    // The first text a control takes reaches the desktop's accessibility through the session
    // bus; connected to on another thread meanwhile (or found missing), the window is built
    // without waiting for it.
    std::thread bus([] { QDBusConnection::sessionBus(); });
    InitApplication();
    TFormMain formMain;

    // Hidden until asked for: made once the main window is on screen.
    std::unique_ptr<TFormAbout> formAbout;
    QObject::connect(&formMain, &TFormMain::OnScreen, &formMain, [&formAbout] {
        if (!FormAbout)
            formAbout = std::make_unique<TFormAbout>();
    });
    formMain.show();

    const int code = app.exec();
    formats.join();
    bus.join();
    return code;
}
