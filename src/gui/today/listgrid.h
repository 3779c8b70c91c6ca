#pragma once
// The grid sgTodayList: one group's ranked list, the line under its last enrolled entry drawn
// across the row.
#include <QTableView>

class TTodayListModel;

class TTodayListGrid final : public QTableView {
    Q_OBJECT
public:
    explicit TTodayListGrid(QWidget* parent);
    TTodayListModel* List() const { return Model_; }
    // Makes the row current and scrolls it to the middle of the view.
    void ScrollToRow(int row);

private:
    TTodayListModel* Model_;
};
