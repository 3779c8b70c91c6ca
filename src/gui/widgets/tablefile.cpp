/*
 * Turns a table into a saved file in one pass: ask for a name, settle the format, write, report.
 * The suffix decides the format, and the dialog's filter counts only when the name has none. The
 * writers, WriteXlsx and WriteTablePdf, report failure in different ways, so both results are
 * brought into one text, fault, whose being empty means success. Once a name is chosen, the folder
 * is returned even if nothing was written.
 */
#include "gui/widgets/tablefile.h"

#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/tableprint.h"
#include "io/xlsx_out.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

enum class TTableFormat { None, Xlsx, Pdf };

TTableFormat FormatOf(const QString& path) {
    // Only the part after the last dot counts, in either case: "list.old.PDF" gives "pdf".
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
    // "A/B" becomes "A_B", which keeps QDir::filePath from reading the part before the slash as a
    // folder.
    QString out = QString::fromStdString(name);
    out.replace(QLatin1Char('/'), QLatin1Char('_'));
    return out.isEmpty() ? Q(W("Таблица")) : out;
}

} // namespace

QString SaveTable(const TTable& table, const QString& startFolder) {
    const std::vector<std::string> filters{W("Книга Excel (*.xlsx)"), W("Документ PDF (*.pdf)")};
    const QString start = startFolder.isEmpty() ? QDir::homePath() : startFolder;
    const TFileChoice choice = AskSaveFile(
        W("Сохранить таблицу"), QDir(start).filePath(FileName(table.Name) + ".xlsx"), filters);
    if (choice.Path.isEmpty())
        return QString();
    QString path = choice.Path;
    TTableFormat format = FormatOf(path);
    if (format == TTableFormat::None) {
        // A dot inside a name counts too: "plan 1.5" has the suffix "5" and is refused, while
        // "plan" goes on to get one from the filter.
        if (!QFileInfo(path).suffix().isEmpty()) {
            ShowMessage(W("Таблица сохраняется только в формате XLSX или PDF: имя файла «") +
                        FromQ(Native(path)) + W("» должно оканчиваться на .xlsx или .pdf."));
            return QFileInfo(path).absolutePath();
        }
        // Any filter text without "*.pdf", an empty one included, means XLSX.
        format = choice.Filter.find("*.pdf") != std::string::npos ? TTableFormat::Pdf
                                                                  : TTableFormat::Xlsx;
        path += format == TTableFormat::Pdf ? QStringLiteral(".pdf") : QStringLiteral(".xlsx");
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(path) &&
            !AskYesNo(W("Файл «") + FromQ(Native(path)) + W("» уже есть. Заменить его?")))
            return QFileInfo(path).absolutePath();
    }
    const QString folder = QFileInfo(path).absolutePath();
    std::string fault;
    if (!QFileInfo(folder).isDir()) {
        fault = W("нет папки «") + FromQ(Native(folder)) + W("»");
    } else if (format == TTableFormat::Xlsx) {
        // Override cursors stack, so each set needs its restore, done here before any message is
        // shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::string why = WriteXlsx(table, QFile::encodeName(path).toStdString());
        QApplication::restoreOverrideCursor();
        if (!why.empty())
            fault = cp::FromUtf8(why);
    } else {
        QString why;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // WriteTablePdf fills why only when it returns false.
        const bool written = WriteTablePdf(table, path, &why);
        QApplication::restoreOverrideCursor();
        if (!written)
            fault = FromQ(why);
    }
    if (!fault.empty()) {
        ShowMessage(W("Таблица не сохранена в файл «") + FromQ(Native(path)) + "»: " + fault + ".");
        return folder;
    }
    ShowMessage(W("Таблица «") + cp::FromUtf8(table.Title) + W("» сохранена в файл «") +
                FromQ(Native(path)) + W("»."));
    return folder;
}
