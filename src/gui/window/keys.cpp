// The keyboard's ways into the menu: the mnemonics of the menus and their items, the
// shortcuts of the runs and of the program's own windows, and F10 to the menu bar.
#include "gui/window/unitmain.h"

#include "gui/widgets/mnemonic.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// A menu or menu item by object name, the letter of its mnemonic and its shortcut (if any).
// Items that are not there are passed by. Within one menu the letters differ.
struct TKey {
    const char* Name;
    const char* Letter; // UTF-8
    QKeyCombination Shortcut;
};

const TKey kKeys[] = {
    {"mFile", "Ф", {}},
    {"mOpen", "О", {}},
    {"mEmbedded", "В", {}},
    {"mExport", "С", {}},
    {"mSaveTable", "т", {}},
    {"mPrint", "П", {}},
    {"mRecent", "Н", {}},
    {"mExit", "х", Qt::CTRL | Qt::Key_Q},
    {"mKonkurs", "К", {}},
    {"mPrikazOr", "П", Qt::Key_F5},
    {"mPrikazKop", "К", Qt::Key_F6},
    {"mKonk", "В", Qt::Key_F7},
    {"mChances", "М", Qt::Key_F8},
    {"mCharts", "Г", Qt::Key_F9},
    {"mToday", "С", {}},
    {"mHelp", "С", {}},
    {"mHelpWork", "р", {}},
    {"mHelpAbout", "п", {}},
    {"mWhatsNew", "н", {}},
};

} // namespace

void TFormMain::BuildKeys() {
    for (const TKey& k : kKeys) {
        const QString name = QString::fromLatin1(k.Name);
        const QString letter = QString::fromUtf8(k.Letter);
        if (auto* menu = MainMenu->findChild<QMenu*>(name)) {
            menu->setTitle(WithMnemonic(menu->title(), letter));
        } else if (auto* action = findChild<QAction*>(name)) {
            action->setText(WithMnemonic(action->text(), letter));
            if (k.Shortcut != QKeyCombination())
                action->setShortcut(QKeySequence(k.Shortcut));
        }
    }
    // F10 opens the first menu, as on the desktops that have the key for it.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName("F10");
    connect(f10, &QShortcut::activated, this,
            [this] { MainMenu->setActiveAction(mFile->menuAction()); });
}
