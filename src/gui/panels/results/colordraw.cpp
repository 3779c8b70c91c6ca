#include "gui/panels/results/colordraw.h"

#include "data/model.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"

#include <QPainter>

QColor TResultViews::ListCellFill(const TStringGrid* grid, int col, int row) {
    QColor fill = clWindow();
    if (AllApps)
        fill =
            VclColor(grid->Cell(0, row).find(' ') != std::string::npos ? clLightRed : clLightGreen);
    // The grid in front is looked up only for the one cell that can be the hit: the walk over
    // the window's components would otherwise run for every painted cell.
    if (row == Find.Row && col == Find.Col && ActiveGrid() == Find.Grid)
        fill = VclColor(clLightBlue);
    return fill;
}

bool TResultViews::ListRowBold(const TStringGrid* grid, int row) {
    // Column 1 holds the registration number in the specialty lists and the reserve list.
    return grid && row > 0 && grid->Cell(1, row) == kMyRegNom;
}

void TResultViews::ColorDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                                 const QRect& rect) {
    if (!sender)
        return;
    const QColor fill = ListCellFill(sender, col, row);
    if (!ListCellPainted(col, row))
        return;
    painter.save();
    painter.fillRect(rect, fill);
    painter.setPen(TextOn(fill));
    if (ListRowBold(sender, row)) {
        // The user finds his own rows at a glance.
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
    }
    // Kept inside the cell: a long name must not run over the neighbour's text.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     Q(sender->Cell(col, row)));
    painter.restore();
}
