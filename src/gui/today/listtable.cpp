/*
 * Copies the list out of the model into a TTable, cell by cell in the order shown, with the
 * captions and the grid's current column widths. It reads display texts, so the result follows the
 * model's formatting.
 */
#include "gui/today/listtable.h"

#include "gui/today/listmodel.h"

#include <QTableView>

TTable TodayListTable(const QTableView& grid, const TTodayListModel& list,
                      const QString& dataName) {
    TTable table;
    const int cols = list.columnCount(), rows = list.rowCount();
    for (int c = 0; c < cols; ++c)
        table.Columns.push_back(
            {list.headerData(c, Qt::Horizontal).toString().toStdString(), grid.columnWidth(c)});
    table.Rows.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<TTableCell> row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            const QString text = list.index(r, c).data().toString();
            bool number = false;
            const long long n = text.toLongLong(&number);
            // Text that parses whole as an integer carries its value too; an empty score does not
            // parse and stays text.
            row.push_back(number ? TTableCell::Of(text.toStdString(), double(n))
                                 : TTableCell::Of(text.toStdString()));
        }
        table.Rows.push_back(std::move(row));
        if (list.index(r, 0).data(TTodayListModel::kEdgeRole).toBool())
            table.Edge = size_t(r) + 1;
    }
    const QString group = list.Group() >= 0 ? list.GroupId() : QString();
    table.Name = group.left(31).toStdString();
    table.Title = group.toStdString();
    table.Subtitle = dataName.toStdString();
    return table;
}
