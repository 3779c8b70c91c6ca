// "Сохранить таблицу…" and "Печать…" of the menu "Файл": the list in front as an XLSX
// workbook or a PDF file, or printed, for people rather than for programs.
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/widgets/tablefile.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

void TFormMain::BuildTableItems() {
    mSaveTable = mFile->addAction(Q(W("Сохранить таблицу…")));
    mSaveTable->setObjectName("mSaveTable");
    mPrint = mFile->addAction(Q(W("Печать…")));
    mPrint->setObjectName("mPrint");
    mPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(mSaveTable, &QAction::triggered, this, [this] { mSaveTableClick(mSaveTable); });
    connect(mPrint, &QAction::triggered, this, [this] { mPrintClick(mPrint); });
}

// Both saving and printing take their table here, so file and paper carry the same subtitle: the
// data's source, then the run whose lists are shown.
TTable TFormMain::ScreenTable() {
    TTable table = Views_->ScreenTable();
    // cleanPath drops a trailing slash, after which fileName() would be empty: "/data/2009/" gives
    // "2009".
    std::string data = DataFolder_.isEmpty()
                           ? W("Встроенные данные")
                           : W("Данные из папки «") +
                                 FromQ(QFileInfo(QDir::cleanPath(DataFolder_)).fileName()) + W("»");
    // Stays when RunOnScreen_ is empty: at start, and after the application panel's callback has
    // reset the lists, until the next run.
    std::string run = W("конкурсная ситуация не формировалась");
    if (RunOnScreen_) {
        switch (*RunOnScreen_) {
        case TMode::PrikazOr:
            run = W("«Приказ о зачислении»");
            break;
        case TMode::PrikazKop:
            run = W("«Конкурсная ситуация по оригиналам и копиям»");
            break;
        case TMode::Konk:
            run = W("«Все заявления по специальностям»");
            break;
        }
    }
    // The parts are joined in the program's cp1251 text and converted once, as the subtitle is
    // UTF-8.
    table.Subtitle = cp::ToUtf8(data + "; " + run);
    return table;
}

void TFormMain::mSaveTableClick(QObject*) {
    using remembered::TDialog;
    const QString folder = SaveTable(ScreenTable(), remembered::LastFolder(TDialog::Table));
    // An empty result names no folder, so the one remembered before is kept.
    if (!folder.isEmpty())
        remembered::SetLastFolder(TDialog::Table, folder);
}

void TFormMain::mPrintClick(QObject*) {
    PrintTable(ScreenTable(), this);
}
