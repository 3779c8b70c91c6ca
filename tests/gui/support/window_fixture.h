#pragma once
// What every window test shares: the application set up once, a fresh main window with its
// messages recorded instead of shown, the controls found by their object names, and the text
// helpers with one name per direction.
#include "gui/widgets/answering_dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QCursor>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// A text written in the source (UTF-8) as the widgets hold it.
inline QString Qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}
// A text written in the source (UTF-8) in the program's encoding, Windows-1251.
inline std::string Cp(const char* utf8) {
    return W(utf8);
}
// A text in the program's encoding, Windows-1251, as the widgets show it.
inline QString Utf(const std::string& cp1251) {
    return Q(cp1251);
}

// The window's control with this object name; the test stops when there is none, so that a
// renamed control shows as such and not as a crash.
template <class T> T* Ctl(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s of the wanted kind", name);
    return found;
}

// A fresh main window per test (or one for a whole test program), and the messages shown
// meanwhile, each with the override cursor in force when it came (-1 for none).
class TWindowFixture {
public:
    std::unique_ptr<TFormMain> Form;
    std::vector<std::string> Messages; // Windows-1251, as shown
    std::vector<int> Cursors;          // parallel to Messages
    // The dialogs while a window lives: messages recorded, the others answered as a test
    // sets their handlers.
    std::unique_ptr<TAnsweringDialogs> Dialogs;

    static void InitOnce() {
        static bool done = false;
        if (done)
            return;
        done = true;
        // What the window remembers goes to a scratch file, never to the user's settings.
        static QTemporaryDir settings;
        remembered::UseFile(settings.filePath(QStringLiteral("abitron.conf")));
        InitApplication();
        qApp->setQuitOnLastWindowClosed(false);
    }

    // The application set up and the messages recorded from now on, for tests that build
    // their windows themselves.
    void Start() {
        InitOnce();
        Messages.clear();
        Cursors.clear();
        Dialogs.reset();
        Dialogs = std::make_unique<TAnsweringDialogs>();
        Dialogs->OnMessage = [this](const std::string& text) {
            Messages.push_back(text);
            const QCursor* cursor = QApplication::overrideCursor();
            Cursors.push_back(cursor ? int(cursor->shape()) : -1);
        };
    }

    TFormMain& Make() {
        Start();
        Form = std::make_unique<TFormMain>();
        return *Form;
    }

    // Shown, active and on its first page, so that focus moves between the fields.
    TFormMain& MakeShown() {
        TFormMain& f = Make();
        f.show();
        if (!QTest::qWaitForWindowActive(&f))
            qFatal("the main window did not become active");
        Ctl<QTabWidget>(f, "PageControl")->setCurrentWidget(Ctl<QWidget>(f, "TabShow"));
        return f;
    }

    void Drop() {
        Form.reset();
        Dialogs.reset();
    }

    QStringList MessagesQ() const {
        QStringList out;
        for (const std::string& m : Messages)
            out << Q(m);
        return out;
    }
};
