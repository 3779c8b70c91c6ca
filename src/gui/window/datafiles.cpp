// The menu "Файл" on data: open a dataset folder, go back to the built-in day, save the data
// and the lists of a run. Reading, checking and writing are the dataset module's; the window
// asks for the folder, shows progress and tells the outcome.
#include "data/loader.h"
#include "data/model.h"
#include "dataset/exports.h"
#include "dataset/folder.h"
#include "gui/panels/application/apppanel.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/widgets/statusbar.h"
#include "gui/window/datafaults.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>

#include <new>
#include <string>
#include <vector>

using remembered::TDialog;

namespace {

// Faults quoted in a message; the rest are counted.
constexpr size_t kFaultsShown = 5;
// Longer folder names are shortened in the status bar (the caption has room for them).
constexpr int kStatusNameChars = 40;

// A path as the file functions take it.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

std::string FolderName(const QString& folder) {
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return FromQ(name.isEmpty() ? QDir::toNativeSeparators(folder) : name);
}

std::string Quoted(const QString& folder) {
    return W("«") + FromQ(QDir::toNativeSeparators(folder)) + W("»");
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += out.empty() ? n : ", " + n;
    return out;
}

// The importer ends the faults of a file it stopped reading with a line saying so.
bool SaysMoreNotShown(const std::string& fault) {
    const std::string tail = "further faults not shown";
    return fault.size() >= tail.size() &&
           fault.compare(fault.size() - tail.size(), tail.size(), tail) == 0;
}

std::string FaultsMessage(const QString& folder, const std::vector<std::string>& faults) {
    std::string text =
        W("Данные из папки ") + Quoted(folder) + W(" не открыты: в файлах найдены ошибки.\n");
    size_t shown = 0, more = 0;
    bool atLeast = false;
    for (const std::string& f : faults) {
        if (SaysMoreNotShown(f)) {
            atLeast = true;
            ++more;
        } else if (shown < kFaultsShown) {
            text += '\n';
            text += FaultInRussian(f);
            ++shown;
        } else {
            ++more;
        }
    }
    if (more > 0)
        text += W("\n…и ещё ошибок: ") + (atLeast ? W("не меньше ") : std::string()) +
                std::to_string(more);
    return text + W("\n\nПапка данных должна содержать два файла: ") + kApplicantsFile +
           W(" (абитуриенты) и ") + kApplicationsFile +
           W(" (их заявления), как их сохраняет «Сохранить списки…».\nДанные в окне не изменены.");
}

} // namespace

void TFormMain::ShowNewData(const QString& folder) {
    DataFolder_ = folder;
    RunOnScreen_.reset();
    // The lists empty and every view as the start-up leaves them.
    OnlyOrig = true;
    AllApps = false;
    ResetKonk();
    HeaderOB();
    FindReset();
    ShowOB();
    ShowStat();
    // The user's application is not among the new data: he registers again into them, with
    // the form as he left it.
    App_->MyState = 1;
    App_->ColorMyReset();
    RefreshChances(); // an open "Мои шансы" shows that there is no application yet
    RedrawCharts();
    RefreshToday(); // an open today window showing the demo converts the new data

    const std::string counts = W("абитуриентов ") + std::to_string(MA.size()) + W(", заявлений ") +
                               std::to_string(MB.size());
    const std::string lists = W(". Конкурсная ситуация не формировалась");
    if (folder.isEmpty()) {
        Status->SetPanelText(1, W("Встроенные данные: ") + counts + lists);
        setWindowTitle(Caption_);
    } else {
        QString name = Q(FolderName(folder));
        if (name.size() > kStatusNameChars)
            name = name.left(kStatusNameChars - 1) + QChar(0x2026);
        Status->SetPanelText(1, W("Данные из папки «") + FromQ(name) + W("»: ") + counts + lists);
        setWindowTitle(Caption_ + QString::fromUtf8(" — ") + Q(FolderName(folder)));
    }
    if (QLabel* panel = Status->Panel(1))
        panel->setToolTip(QDir::toNativeSeparators(folder));
    mEmbedded->setEnabled(!folder.isEmpty());
}

bool TFormMain::RunFileWork(const std::string& doing,
                            const std::function<void(const TProgress&)>& work,
                            const std::string& outOfMemory) {
    bool enough = true;
    FileWork_ = true;
    CloseAsked_ = false;
    {
        const TProgress shown = ShowProgress(this, doing);
        // The dialog pumps the window's events: a close that comes meanwhile cancels.
        const TProgress tell = [&](double done) {
            return !CloseAsked_ && shown(done) && !CloseAsked_;
        };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            work(tell);
        } catch (const std::bad_alloc&) {
            enough = false;
        }
        QApplication::restoreOverrideCursor();
    }
    FileWork_ = false;
    if (CloseAsked_) {
        // Whatever the work gave is dropped: the window goes.
        CloseAsked_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    if (!enough)
        ShowMessage(outOfMemory);
    return enough;
}

void TFormMain::mOpenClick(QObject*) {
    const QString folder = AskFolder(W("Открыть данные"), remembered::LastFolder(TDialog::Open));
    if (folder.isEmpty())
        return;
    remembered::SetLastFolder(TDialog::Open, folder);
    OpenFolder(folder);
}

bool TFormMain::OpenFolder(const QString& folder) {
    TDataset data;
    std::vector<std::string> faults;
    TOutcome outcome = TOutcome::Cancelled;
    if (!RunFileWork(
            W("Чтение данных из папки ") + Quoted(folder) + "...",
            [&](const TProgress& progress) {
                outcome = ReadDatasetFolder(LocalPath(folder), data, faults, progress);
            },
            W("Данные из папки ") + Quoted(folder) +
                W(" не открыты: не хватило памяти.\n\nДанные в окне не изменены.")))
        return false;
    if (outcome == TOutcome::Cancelled)
        return false;
    if (outcome == TOutcome::Faulty) {
        ShowMessage(FaultsMessage(folder, faults));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UseDataset(std::move(data));
    ShowNewData(folder);
    QApplication::restoreOverrideCursor();
    remembered::AddRecentFolder(folder);
    return true;
}

void TFormMain::mEmbeddedClick(QObject*) {
    if (DataFolder_.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadData();
    ShowNewData(QString());
    QApplication::restoreOverrideCursor();
}

void TFormMain::mExportClick(QObject*) {
    const QString folder =
        AskFolderToWrite(W("Сохранить списки"), remembered::LastFolder(TDialog::Export));
    if (folder.isEmpty())
        return;
    // A new folder typed in the dialog is made once the user agrees.
    if (!QFileInfo::exists(folder)) {
        if (!AskYesNo(W("Папки ") + Quoted(folder) + W(" нет. Создать её?")))
            return;
        if (!QDir().mkpath(folder)) {
            ShowMessage(W("Списки не сохранены.\n") + FromQ(QDir::toNativeSeparators(folder)) +
                        W(": папка не создаётся.\nНичего не записано."));
            return;
        }
    }
    remembered::SetLastFolder(TDialog::Export, folder);
    const std::string dir = LocalPath(folder);
    const bool withRun = RunOnScreen_.has_value();
    const std::vector<std::string> existing = ExistingExports(dir, withRun);
    if (!existing.empty() && !AskYesNo(W("В папке ") + Quoted(folder) + W(" уже есть файлы: ") +
                                       JoinNames(existing) + W(".\nЗаменить их?")))
        return;
    TExportResult result;
    result.Outcome = TOutcome::Cancelled;
    if (!RunFileWork(
            W("Сохранение списков в папку ") + Quoted(folder) + "...",
            [&](const TProgress& progress) { result = WriteExports(dir, withRun, progress); },
            W("Списки не сохранены: не хватило памяти.\nФайлы в папке не изменены.")))
        return;
    switch (result.Outcome) {
    case TOutcome::Cancelled:
        return;
    case TOutcome::Faulty: {
        std::string text = W("Списки не сохранены.\n") + FaultInRussian(result.Fault);
        if (!result.Written.empty())
            text += W("\nУже заменены: ") + JoinNames(result.Written) + ".";
        else
            text += W("\nФайлы в папке не изменены.");
        ShowMessage(text);
        return;
    }
    case TOutcome::Done:
        break;
    }
    std::string text =
        W("Списки сохранены в папку ") + Quoted(folder) + ": " + JoinNames(result.Written) + ".";
    if (!withRun)
        text += W("\nКонкурсная ситуация не формировалась: сохранены только данные.");
    // The folder now holds a dataset to open again.
    remembered::AddRecentFolder(folder);
    ShowMessage(text);
}
