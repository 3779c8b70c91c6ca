/*
 * Holds ready-made texts for a small grid and answers the view from them. Reset swaps in captions
 * and rows together; the captions alone decide the number of columns, and a row's tooltip and
 * background apply to all its cells. TextGrid builds the matching read-only view over any model.
 */
#include "gui/today/texttable.h"

#include "gui/today/listcolors.h"

#include <QHeaderView>
#include <QTableView>

void TTextTable::Reset(const QStringList& captions, std::vector<TRow> rows) {
    // Captions and rows change inside one reset, so a view never sees new columns over old rows.
    beginResetModel();
    Captions_ = captions;
    Rows_ = std::move(rows);
    endResetModel();
}

int TTextTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Rows_.size());
}

int TTextTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Captions_.size());
}

QVariant TTextTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(Rows_.size()))
        return {};
    const TRow& r = Rows_[size_t(index.row())];
    // A row may have fewer cells than there are captions; the missing ones read as empty.
    const QString cell = index.column() < r.Cells.size() ? r.Cells[index.column()] : QString();
    switch (role) {
    case Qt::DisplayRole:
        return cell;
    case Qt::ToolTipRole:
        return r.Tip.isEmpty() ? QVariant() : QVariant(r.Tip);
    case Qt::BackgroundRole:
        return r.Background.isValid() ? QVariant(r.Background) : QVariant();
    case Qt::ForegroundRole:
        // Text colour is set only along with a background, else the palette's own pair stays
        // together.
        return r.Background.isValid() ? QVariant(TextOn(r.Background)) : QVariant();
    case kSortRole: {
        // "10 → 12" sorts by what follows the arrow; a plain number by itself.
        const QString last = cell.section(QChar(0x2192), -1).trimmed();
        bool number = false;
        const qlonglong n = last.toLongLong(&number);
        // Returned as a number, 9 sorts before 10; as text it would come after.
        return number ? QVariant(n) : QVariant(cell);
    }
    default:
        return {};
    }
}

QVariant TTextTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < Captions_.size() ? QVariant(Captions_[section]) : QVariant();
}

QTableView* TextGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    // The view does not take ownership: the model must be kept alive by its own parent.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}
