// "Файл" → "Недавние папки": the dataset folders opened or saved lately, to open again with
// one click. A folder that is gone is dropped from the list, and the menu says so.
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QString Native(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

} // namespace

void TFormMain::BuildRecentMenu() {
    mRecent = mFile->addMenu(Q(W("Недавние папки")));
    mRecent->setObjectName("mRecent");
    mRecent->menuAction()->setObjectName("mRecentItem");
    // Filled as it opens, so that it shows the folders as they are on disk now; filled once
    // now too, so that its items are there for the keyboard and for screen readers.
    connect(mRecent, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    FillRecentMenu();
}

void TFormMain::FillRecentMenu() {
    mRecent->clear();
    QStringList shown, gone;
    for (const QString& folder : remembered::RecentFolders())
        (QFileInfo(folder).isDir() ? shown : gone) << folder;
    // Only a list that changes is written back.
    remembered::DropRecentFolders(gone);
    for (int k = 0; k < shown.size(); ++k) {
        const QString folder = shown[k];
        QAction* item =
            mRecent->addAction(QStringLiteral("&%1  %2").arg(k + 1).arg(Native(folder)));
        item->setObjectName(QStringLiteral("mRecent%1").arg(k + 1));
        item->setToolTip(Native(folder));
        connect(item, &QAction::triggered, this, [this, folder] { mRecentClick(folder); });
    }
    if (shown.isEmpty()) {
        mRecent->addAction(Q(W("Нет недавних папок")))->setEnabled(false);
    }
    if (!gone.isEmpty()) {
        mRecent->addSeparator();
        QStringList names;
        for (const QString& f : gone)
            names << Native(f);
        QAction* note = mRecent->addAction(Q(W("Убраны папки, которых больше нет: ")) +
                                           names.join(QStringLiteral(", ")));
        note->setObjectName("mRecentGone");
        note->setEnabled(false);
    }
}

void TFormMain::mRecentClick(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        remembered::DropRecentFolders({folder});
        ShowMessage(W("Папки «") + FromQ(Native(folder)) +
                    W("» больше нет: она убрана из недавних папок."));
        FillRecentMenu();
        return;
    }
    remembered::SetLastFolder(remembered::TDialog::Open, folder);
    OpenFolder(folder);
}
