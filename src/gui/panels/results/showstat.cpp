// The statistics table: the plan, the dataset's applicants and applications, the last run.
#include "gui/panels/results/celltexts.h"
#include "gui/panels/results/resultviews.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "konk/stats.h"

#include <QPainter>

void TResultViews::ShowStat() {
    sgStat->SetColWidth(0, 192);
    sgStat->SetColWidth(1, 65);
    sgStat->SetColWidth(2, -1);
    // Computed once for the whole table, so that the counts and the ratio come from the same call.
    const TStatFigures figures = ComputeStat();
    sgStat->SetCell(0, 0, StatLabel(0));
    sgStat->SetCell(1, 0, StatValueCaption());
    for (int row = 1; row <= StatRows; ++row) {
        sgStat->SetCell(0, row, StatLabel(row));
        // Count is indexed by the grid row itself, so its element 0 is not shown. The last row,
        // StatRows, shows Ratio as decimal text instead of a count.
        sgStat->SetCell(1, row,
                        row == StatRows ? DecimalText(figures.Ratio)
                                        : std::to_string(figures.Count[row]));
    }
}

void TResultViews::sgStatDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                                  const QRect& rect) {
    if (!sender)
        return;
    painter.save();
    painter.fillRect(rect, row == 0 ? clBtnFace() : clWindow());
    // Keeps a long text from running into the neighbouring cell. The clip only narrows the one
    // already set, and restore drops it before the next cell is drawn.
    painter.setClipRect(rect, Qt::IntersectClip);
    // The pen is the colour the grid gave the cell's text.
    painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     Q(sender->Cell(col, row)));
    painter.restore();
}
