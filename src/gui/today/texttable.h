#pragma once
// A read-only table of texts for the small grids of the today window (groups, an applicant's
// applications, those above him, the comparison): captions, cells, a tooltip and a background
// per row, and a sort key per cell so that numbers sort as numbers.
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariant>

#include <vector>

class TTextTable final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role sorting reads: a number for cells that hold one, else the text.
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit TTextTable(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    struct TRow {
        QStringList Cells;
        QString Tip;
        QColor Background; // invalid: the view's own
    };
    // Replaces everything at once.
    void Reset(const QStringList& captions, std::vector<TRow> rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QStringList& Captions() const { return Captions_; }
    const TRow& Row(int row) const { return Rows_[size_t(row)]; }

private:
    QStringList Captions_;
    std::vector<TRow> Rows_;
};

class QTableView;
// A read-only grid of whole rows over model, named name, without row numbers.
QTableView* TextGrid(QWidget* parent, const char* name, QAbstractItemModel* model);
