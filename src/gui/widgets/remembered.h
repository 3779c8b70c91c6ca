#pragma once
// What the window remembers from one run to the next (QSettings, under the organisation and
// the package's name: ~/.config/palvis/abitron.conf): the last folder of each file and folder
// dialog, the dataset folders used lately, and the size and place of the windows that are not
// modal. Nothing is written before the user opens or saves something: a user who only works
// with the built-in day leaves no file behind.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

namespace remembered {

// The dialogs whose last folder is kept, each on its own.
enum class TDialog { Open, Export, Table, Picture };

// The folder the dialog was last left in; empty when none is kept.
QString LastFolder(TDialog dialog);
// Keeps the folder the user chose in the dialog (he is opening or saving something).
void SetLastFolder(TDialog dialog, const QString& folder);

// The dataset folders used lately, the latest first, at most kRecent.
constexpr int kRecent = 5;
QStringList RecentFolders();
// Puts the folder first, once, dropping the oldest beyond kRecent.
void AddRecentFolder(const QString& folder);
// Drops the folders from the list; nothing is written when none of them is in it.
void DropRecentFolders(const QStringList& folders);

// Gives the window the size and place it last had (under key), and keeps them whenever it
// is hidden, once the user has opened or saved anything (before that the settings stay
// unwritten).
void KeepPlace(QWidget* window, const char* key);
// Whether KeepPlace gave the window a place of its own, which its first showing then keeps.
bool HasKeptPlace(const QWidget* window);

// A window's own state beside its place (the dividers of its splitters), under key: read back,
// and kept once anything is kept, as the places are.
QByteArray KeptState(const char* key);
void KeepState(const char* key, const QByteArray& state);

// Whether anything is kept yet.
bool InUse();

// Keeps the settings in this INI file instead of the user's (tests); empty: the user's again.
void UseFile(const QString& path);

} // namespace remembered
