/*
 * Shows one group's ranked list in a table view that owns its model and its delegate. The delegate
 * paints each cell as usual, then asks the model's kEdgeRole whether the row needs the line under
 * it. Callers fill the list through List() and may then move to a row with ScrollToRow.
 */
#include "gui/today/listgrid.h"

#include "gui/today/listcolors.h"
#include "gui/today/listmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class TEdgeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell goes first: its background would otherwise cover the line.
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(TTodayListModel::kEdgeRole).toBool())
            return;
        painter->save();
        painter->setPen(QPen(EdgeLineColor(), 2));
        const QRect r = option.rect;
        // Each cell draws only its own stretch; as the role is true for the whole row, the
        // stretches join.
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }
};

} // namespace

TTodayListGrid::TTodayListGrid(QWidget* parent)
    : QTableView(parent), Model_(new TTodayListModel(this)) {
    setObjectName("sgTodayList");
    setModel(Model_);
    setItemDelegate(new TEdgeDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultSectionSize(70);
}

void TTodayListGrid::ScrollToRow(int row) {
    // Takes the -1 that RowOf gives for an application outside the group.
    if (row < 0 || row >= Model_->rowCount())
        return;
    const QModelIndex at = Model_->index(row, 0);
    setCurrentIndex(at);
    scrollTo(at, QAbstractItemView::PositionAtCenter);
}
