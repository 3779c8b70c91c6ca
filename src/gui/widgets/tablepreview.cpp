/*
 * Shows a modal print preview that has PaintTable draw the pages whenever the dialog asks for
 * them.
 */
#include "gui/widgets/tablepreview.h"

#include "gui/widgets/qtext.h"
#include "gui/widgets/tableprint.h"
#include "text/cp1251.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

void PreviewTable(const TTable& table, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(table.Title));
    printer.setPageOrientation(WantsLandscape(table) ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle(Q(W("Печать: ")) + QString::fromStdString(table.Title));
    // The signal can come repeatedly, for instance after a change of orientation. Capturing table
    // by reference holds because exec() returns only once the dialog is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&table](QPrinter* p) { PaintTable(table, *p); });
    preview.exec();
}
