#pragma once
// TFormChances: the window "Мои шансы". One row per registered application of the user, and
// for each of the three modes side by side: verdict, position, the total of the last place
// within the plan, the margin against it and the points lacking. Every mode is computed on a
// copy of the arrays, so the lists, grids and colours of the main window stay as they are.
// Every cell is text; a row or the whole table can be copied as tab-separated text.
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QPainter;
class QRect;
class TStringGrid;

class TFormChances final : public QWidget {
    Q_OBJECT
public:
    // Grid layout: two header rows (the modes, then the captions of their cells), the priority
    // and the specialty, then five cells per mode.
    static constexpr int kHeaderRows = 2;
    static constexpr int kFirstModeCol = 2;
    static constexpr int kModeCols = 5;
    static constexpr int kCols = kFirstModeCol + 3 * kModeCols;

    // captions: the three modes as the main window's run buttons name them.
    TFormChances(QWidget* parent, const std::array<QString, 3>& captions);

    // Computes the chances again from the user's records as they are now.
    void Refresh();

    TStringGrid* Grid() const { return Grid_; }
    // The number of the user's applications shown (grid rows below the header).
    int Applications() const { return static_cast<int>(Hints_.size()); }
    // The explanation of the cell's mode for that row; empty outside the cells of a mode.
    QString CellHint(int col, int row) const;
    // A grid row, or the whole grid, as tab-separated text (rows end with a line break).
    QString RowText(int row) const;
    QString TableText() const;
    // Ctrl+C and the context menu: the current row, or the table, to the clipboard.
    void CopyRow();
    void CopyTable();
    // The size at which every column and row shows in full.
    QSize FittingSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildHeader();
    void FitCells();
    void DrawCell(TStringGrid* grid, int col, int row, QPainter& painter, const QRect& rect);
    void DrawModeCaption(TStringGrid* grid, int col, QPainter& painter, const QRect& rect);

    std::array<QString, 3> Captions_;
    QLabel* Note_ = nullptr;
    TStringGrid* Grid_ = nullptr;
    QLabel* Legend_ = nullptr;
    QAction* CopyRowAction_ = nullptr;
    QAction* CopyTableAction_ = nullptr;
    std::vector<std::array<QString, 3>> Hints_; // per application, per mode
    std::vector<std::array<int, 3>> Passes_;    // 1 pass, 0 fail, -1 no verdict
    bool Placed_ = false;                       // placed on the screen once
};
