#include "views/colordraw.h"

#include "app/colors.h"
#include "app/unitmain.h"
#include "data/model.h"
#include "text/qtext.h"
#include "views/stringgrid.h"

#include <QPainter>

QColor ListCellFill(TFormMain& form, const TStringGrid* grid, int col, int row) {
    QColor fill = clWindow();
    if (AllApps)
        fill =
            VclColor(grid->Cell(0, row).find(' ') != std::string::npos ? clLightRed : clLightGreen);
    // The grid in front is looked up only for the one cell that can be the hit: the walk over
    // the window's components would otherwise run for every painted cell.
    if (row == form.Find.Row && col == form.Find.Col && form.ActiveGrid() == form.Find.Grid)
        fill = VclColor(clLightBlue);
    return fill;
}

void TFormMain::ColorDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                              const QRect& rect) {
    if (!sender)
        return;
    const QColor fill = ListCellFill(*this, sender, col, row);
    if (!ListCellPainted(col, row))
        return;
    painter.save();
    painter.fillRect(rect, fill);
    painter.setPen(clWindowText());
    // Kept inside the cell: a long name must not run over the neighbour's text.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     Q(sender->Cell(col, row)));
    painter.restore();
}
