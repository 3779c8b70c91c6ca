/*
 * Keeps folders, window geometry and other window state between runs in QSettings. Each access
 * opens the store anew through Settings, so a change of file by UseFile holds from the next call.
 * Folders are written unconditionally, but geometry and state only once the store holds some key,
 * so merely opening and closing windows leaves an empty store empty.
 */
#include "gui/widgets/remembered.h"

#include "abitron_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSettings>
#include <QWidget>

#include <memory>

namespace remembered {

namespace {
constexpr const char* kKeptPlace = "abitronKeptPlace";
}

namespace {

QString& TestFile() {
    static QString path;
    return path;
}

// The caller owns the object; its destructor writes pending changes out, so a temporary is enough
// for a single write.
std::unique_ptr<QSettings> Settings() {
    if (!TestFile().isEmpty())
        return std::make_unique<QSettings>(TestFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral(ABITRON_ORGANIZATION),
                                       QStringLiteral(ABITRON_PACKAGE));
}

QString DialogKey(TDialog dialog) {
    switch (dialog) {
    case TDialog::Open:
        return QStringLiteral("folders/open");
    case TDialog::Export:
        return QStringLiteral("folders/export");
    case TDialog::Table:
        return QStringLiteral("folders/table");
    case TDialog::Picture:
        return QStringLiteral("folders/picture");
    }
    return QStringLiteral("folders/other");
}

const QString kRecentKey = QStringLiteral("recent/folders");

// Brings different spellings of a folder to one, so that duplicates can be found by comparing
// text: "/data/a/../b/" becomes "/data/b". A relative path is taken from the current directory.
QString Clean(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

void WriteRecent(QSettings& s, const QStringList& folders) {
    s.setValue(kRecentKey, folders);
}

// Keeps a window's geometry whenever it is hidden (closing a window hides it too), and when
// the program ends with the window still open.
class TPlaceKeeper final : public QObject {
public:
    // The window is the parent and deletes the keeper with itself. The keeper is also the context
    // of the quit connection, so the lambda cannot run with a destroyed window.
    TPlaceKeeper(QWidget* window, const char* key) : QObject(window), Key_(key) {
        window->installEventFilter(this);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this, window] {
            if (window->isVisible())
                Keep(window);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
            auto* w = static_cast<QWidget*>(watched);
            // A widget embedded in another has no place of its own on the screen to keep.
            if (w->isWindow())
                Keep(w);
        }
        // The event is only watched; true would stop it from reaching the window.
        return false;
    }

private:
    void Keep(const QWidget* window) const {
        if (InUse())
            Settings()->setValue(Key_, window->saveGeometry());
    }

    QString Key_;
};

} // namespace

QString LastFolder(TDialog dialog) {
    return Settings()->value(DialogKey(dialog)).toString();
}

void SetLastFolder(TDialog dialog, const QString& folder) {
    if (!folder.isEmpty())
        Settings()->setValue(DialogKey(dialog), Clean(folder));
}

QStringList RecentFolders() {
    QStringList folders = Settings()->value(kRecentKey).toStringList();
    // The stored list is not relied on: empty entries, repeats and any beyond kRecent are dropped
    // on reading.
    folders.removeAll(QString());
    folders.removeDuplicates();
    while (folders.size() > kRecent)
        folders.removeLast();
    return folders;
}

void AddRecentFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QString clean = Clean(folder);
    QStringList folders = RecentFolders();
    // A folder already listed moves to the front instead of appearing twice: adding C to A, B, C
    // gives C, A, B.
    folders.removeAll(clean);
    folders.prepend(clean);
    while (folders.size() > kRecent)
        folders.removeLast();
    WriteRecent(*Settings(), folders);
}

void DropRecentFolders(const QStringList& drop) {
    QStringList folders = RecentFolders();
    bool changed = false;
    // removeAll stands before the ||, so it runs for each folder even after changed has become
    // true.
    for (const QString& f : drop)
        changed = folders.removeAll(f) > 0 || changed;
    if (changed)
        WriteRecent(*Settings(), folders);
}

void KeepPlace(QWidget* window, const char* key) {
    const QString k = QStringLiteral("windows/") + QLatin1String(key);
    const QByteArray geometry = Settings()->value(k).toByteArray();
    // The mark is set only if Qt accepted the stored bytes, so HasKeptPlace is false for missing
    // or unreadable geometry.
    if (!geometry.isEmpty() && window->restoreGeometry(geometry))
        window->setProperty(kKeptPlace, true);
    new TPlaceKeeper(window, k.toLatin1().constData());
}

bool HasKeptPlace(const QWidget* window) {
    return window->property(kKeptPlace).toBool();
}

QByteArray KeptState(const char* key) {
    return Settings()->value(QStringLiteral("windows/") + QLatin1String(key)).toByteArray();
}

void KeepState(const char* key, const QByteArray& state) {
    if (InUse())
        Settings()->setValue(QStringLiteral("windows/") + QLatin1String(key), state);
}

// Any key counts, whichever function wrote it.
bool InUse() {
    return !Settings()->allKeys().isEmpty();
}

// An empty path goes back to the native settings.
void UseFile(const QString& path) {
    TestFile() = path;
}

} // namespace remembered
