/*
 * Takes a save from the choice of folder to the closing message. Each refusal or failure returns
 * early, before lastFolder changes, so the next dialog starts where the last successful save went.
 */
#include "gui/today/savetables.h"

#include "dataset/today_save.h"
#include "gui/widgets/dialogs.h"
#include "gui/window/filefaults.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Two names a and b give "a, b"; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += out.empty() ? n : ", " + n;
    return out;
}

} // namespace

void SaveTodayTables(const TTodayDay& day, const std::vector<today::TStanding>* explain,
                     QString& lastFolder) {
    const QString folder = AskFolder(W("Папка для таблиц"), lastFolder);
    if (folder.isEmpty())
        return;
    const std::string shown = cp::FromUtf8(QDir::toNativeSeparators(folder).toStdString());
    // Told whether explain is present, so that the check for existing files and the final message
    // use the same list.
    const std::vector<std::string> names = TodayTableNames(explain != nullptr);
    std::vector<std::string> there;
    for (const std::string& n : names)
        if (QFileInfo::exists(QDir(folder).filePath(QString::fromStdString(n))))
            there.push_back(n);
    // One question covers all the existing files; with none there, nothing is asked.
    if (!there.empty() &&
        !AskYesNo(W("В папке «") + shown + W("» уже есть ") + Joined(there) + W(". Заменить?")))
        return;
    std::string fault;
    if (!WriteTodayTables(QFile::encodeName(folder).toStdString(), day, explain, fault)) {
        ShowMessage(W("Таблицы не сохранены: ") + FileFaultText(fault) +
                    W("\n\nФайлы в папке не изменены."));
        return;
    }
    lastFolder = folder;
    std::string text = W("В папку «") + shown + W("» сохранены ") + Joined(names) + ".";
    // The save still counts as done without explain; the message only says why that table is
    // absent.
    if (!explain)
        text += W("\nexplain.csv не сохранён: код в поле «Моё место» не найден.");
    ShowMessage(text);
}
