// "Сохранить таблицу…" and "Печать…" of the menu "Файл": the list in front as an XLSX
// workbook or a PDF file, or printed, for people rather than for programs.
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/filedialog.h"
#include "gui/widgets/folderdialog.h"
#include "gui/widgets/message.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/tableprint.h"
#include "gui/window/unitmain.h"
#include "io/xlsx_out.h"
#include "text/cp1251.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

enum class TTableFormat { None, Xlsx, Pdf };

TTableFormat FormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return TTableFormat::Xlsx;
    if (suffix == QLatin1String("pdf"))
        return TTableFormat::Pdf;
    return TTableFormat::None;
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A table's name as a file name: no separators of folders.
QString FileName(const std::string& name) {
    QString out = QString::fromStdString(name);
    out.replace(QLatin1Char('/'), QLatin1Char('_'));
    return out.isEmpty() ? Q(W("Таблица")) : out;
}

} // namespace

void TFormMain::BuildTableItems() {
    mSaveTable = mFile->addAction(Q(W("Сохранить таблицу…")));
    mSaveTable->setObjectName("mSaveTable");
    mPrint = mFile->addAction(Q(W("Печать…")));
    mPrint->setObjectName("mPrint");
    mPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(mSaveTable, &QAction::triggered, this, [this] { mSaveTableClick(mSaveTable); });
    connect(mPrint, &QAction::triggered, this, [this] { mPrintClick(mPrint); });
}

TTable TFormMain::ScreenTable() {
    TTable table = Views_->ScreenTable();
    std::string data = DataFolder_.isEmpty()
                           ? W("Встроенные данные")
                           : W("Данные из папки «") +
                                 FromQ(QFileInfo(QDir::cleanPath(DataFolder_)).fileName()) + W("»");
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
    table.Subtitle = cp::ToUtf8(data + "; " + run);
    return table;
}

void TFormMain::mSaveTableClick(QObject*) {
    const TTable table = ScreenTable();
    const QStringList filters{Q(W("Книга Excel (*.xlsx)")), Q(W("Документ PDF (*.pdf)"))};
    const QString start = LastFolder_.isEmpty() ? QDir::homePath() : LastFolder_;
    const TFileChoice choice = AskSaveFile(
        Q(W("Сохранить таблицу")), QDir(start).filePath(FileName(table.Name) + ".xlsx"), filters);
    if (choice.Path.isEmpty())
        return;
    QString path = choice.Path;
    TTableFormat format = FormatOf(path);
    if (format == TTableFormat::None) {
        if (!QFileInfo(path).suffix().isEmpty()) {
            ShowMessage(W("Таблица сохраняется только в формате XLSX или PDF: имя файла «") +
                        FromQ(Native(path)) + W("» должно оканчиваться на .xlsx или .pdf."));
            return;
        }
        format =
            choice.Filter.contains(QLatin1String("*.pdf")) ? TTableFormat::Pdf : TTableFormat::Xlsx;
        path += format == TTableFormat::Pdf ? QStringLiteral(".pdf") : QStringLiteral(".xlsx");
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(path) &&
            !AskYesNo(W("Файл «") + FromQ(Native(path)) + W("» уже есть. Заменить его?")))
            return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    LastFolder_ = folder;
    std::string fault;
    if (!QFileInfo(folder).isDir()) {
        fault = W("нет папки «") + FromQ(Native(folder)) + W("»");
    } else if (format == TTableFormat::Xlsx) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::string why = WriteXlsx(table, QFile::encodeName(path).toStdString());
        QApplication::restoreOverrideCursor();
        if (!why.empty())
            fault = cp::FromUtf8(why);
    } else {
        QString why;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool written = WriteTablePdf(table, path, &why);
        QApplication::restoreOverrideCursor();
        if (!written)
            fault = FromQ(why);
    }
    if (!fault.empty()) {
        ShowMessage(W("Таблица не сохранена в файл «") + FromQ(Native(path)) + "»: " + fault + ".");
        return;
    }
    ShowMessage(W("Таблица «") + cp::FromUtf8(table.Title) + W("» сохранена в файл «") +
                FromQ(Native(path)) + W("»."));
}

void TFormMain::mPrintClick(QObject*) {
    const TTable table = ScreenTable();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(table.Title));
    printer.setPageOrientation(WantsLandscape(table) ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle(Q(W("Печать: ")) + QString::fromStdString(table.Title));
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&table](QPrinter* p) { PaintTable(table, *p); });
    preview.exec();
}
