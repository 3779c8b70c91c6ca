// PrintTable of the program: the print preview is in the module abitron-preview, beside the
// program or where it is installed, loaded on the first print.
#include "gui/widgets/dialogs.h"
#include "gui/widgets/tablefile.h"
#include "text/cp1251.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

using TPreview = void (*)(const TTable&, QWidget*);

TPreview Preview(std::string& error) {
    static TPreview preview = nullptr;
    if (preview)
        return preview;
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& at : {dir, dir + QStringLiteral("/" ABITRON_MODULE_DIR)}) {
        QLibrary module(at + QStringLiteral("/abitron-preview"));
        preview = reinterpret_cast<TPreview>(module.resolve("AbitronPreviewTable"));
        if (preview)
            return preview;
        if (error.empty())
            error = module.errorString().toStdString();
    }
    return nullptr;
}

} // namespace

void PrintTable(const TTable& table, QWidget* parent) {
    std::string error;
    if (const TPreview preview = Preview(error)) {
        preview(table, parent);
        return;
    }
    // A broken installation: the rest of the program goes on without printing.
    ShowMessage(cp::FromUtf8("Окно печати не открывается: " + error));
}
