#pragma once
// The ranked list of one group as the grid sgTodayList shows it: every application, whatever
// its status, best first; its cells are made as the view asks for them, so that a list of any
// length opens at once.
#include "dataset/today_day.h"

#include <QAbstractTableModel>

class TTodayListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // True on the row of the last enrolled entry of a full group: a line is drawn under it.
    static constexpr int kEdgeRole = Qt::UserRole + 2;

    explicit TTodayListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The list of group in day (nullptr or -1: none); found: an application to highlight, or
    // -1. The day must outlive the model's use of it, or be replaced here first.
    void Show(const TTodayDay* day, int32_t group, int32_t found);
    int32_t Group() const { return Group_; }
    // The id of the group shown (empty for none).
    QString GroupId() const;
    // The row of an application of the group, or -1.
    int RowOf(int32_t application) const;
    // The application on a row.
    int32_t ApplicationAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString Cell(int32_t application, int col) const;

    const TTodayDay* Day_ = nullptr;
    int32_t Group_ = -1;
    int32_t Found_ = -1;
    bool Names_ = false; // the data have names: a column for them
    QStringList Captions_;
    // Where the columns of the exams begin, and the columns after them.
    int Exams_ = 0;
};
