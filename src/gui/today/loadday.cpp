/*
 * Loads a folder into a fresh TTodayDay and hands it over only when the outcome is Done. Progress
 * ticks pass through one callback that also carries cancellation, and faults or lack of memory end
 * in a message. The caller's own day is never touched here, which is what the messages promise.
 */
#include "gui/today/loadday.h"

#include "gui/today/faulttexts.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <new>

namespace {

constexpr size_t kFaultsShown = 10;

std::string LocalPath(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

} // namespace

std::string TodayFaultsMessage(const QString& folder, const std::vector<std::string>& faults) {
    std::string text = W("Данные из папки «") + cp::FromUtf8(folder.toStdString()) +
                       W("» не открыты: найдены ошибки.\n");
    // With 13 faults, ten are listed and the last line counts the other 3.
    for (size_t k = 0; k < faults.size() && k < kFaultsShown; ++k)
        text += '\n' + TodayFaultText(faults[k]);
    if (faults.size() > kFaultsShown)
        text += W("\n…и ещё ошибок: ") + std::to_string(faults.size() - kFaultsShown);
    return text + W("\n\nДанные в окне не изменены.");
}

std::unique_ptr<TTodayDay> LoadTodayFolder(QWidget* parent, const QString& folder,
                                           const today::TRunOptions& options,
                                           const std::function<bool()>& stop) {
    auto day = std::make_unique<TTodayDay>();
    std::vector<std::string> faults;
    TOutcome outcome = TOutcome::Cancelled;
    bool enough = true;
    {
        // Lives in this inner block, so the progress object is gone before any message below
        // appears.
        const TProgress shown =
            ShowProgress(parent, W("Чтение конкурсных списков из папки «") +
                                     cp::FromUtf8(folder.toStdString()) + W("»…"));
        // Returning false cancels. stop is asked again after shown, as it may have turned true
        // meanwhile.
        const TProgress tell = [&](double done) { return !stop() && shown(done) && !stop(); };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            outcome = ReadTodayDay(LocalPath(folder), options, *day, faults, tell);
        } catch (const std::bad_alloc&) {
            // Only noted here, so that the cursor is restored before the message.
            enough = false;
        }
        QApplication::restoreOverrideCursor();
    }
    if (!enough) {
        ShowMessage(W("Данные из папки «") + cp::FromUtf8(folder.toStdString()) +
                    W("» не открыты: не хватает памяти.\n\nДанные в окне не изменены."));
        return nullptr;
    }
    if (outcome == TOutcome::Faulty)
        ShowMessage(TodayFaultsMessage(folder, faults));
    // After any other outcome the partly filled day is destroyed with the pointer.
    return outcome == TOutcome::Done ? std::move(day) : nullptr;
}
