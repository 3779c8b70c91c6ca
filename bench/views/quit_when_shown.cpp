// Linked into a program for the start-up benchmark: the program ends as soon as its first
// window is on screen (its first expose), without tearing anything down, so that the whole
// process, timed from outside, measures the start up to a visible window.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdlib>

namespace {

class TQuitWhenShown final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && qobject_cast<QWindow*>(watched))
            std::_Exit(0);
        return false;
    }
};

void Install() {
    qApp->installEventFilter(new TQuitWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
