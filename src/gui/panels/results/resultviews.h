#pragma once
// TResultViews: what the competition runs show and the search over it: the statistics table,
// the specialty tabs with their grids, the reserve list, and the search controls of the tool
// bar. It owns these widgets; the window places them and reaches them only through the methods
// below.
#include "gui/panels/results/find.h"
#include "io/table.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

class QColor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class TButtonPages;
class TComponentList;
class TDesigner;
class TStringGrid;

class TResultViews final : public QObject {
public:
    TResultViews(TComponentList& components, TDesigner& designer);
    ~TResultViews() override;

    // --- building, in the window's design order ---
    // "Поиск", the search text and the two search buttons, onto the tool bar.
    void BuildSearch(QToolBar* bar);
    // The statistics box BoxStat with sgStat on parent; returned for the parent's layout.
    QGroupBox* BuildStat(QWidget* parent);
    // PageKonk on the page TabKonk of pages.
    void BuildKonk(QWidget* tabKonk, QTabWidget* pages);
    // BoxOB with sgOB on the page TabOB.
    void BuildReserve(QWidget* tabOB);

    // Watches the keys of the search text; IsFindEdit tells it among the watched.
    void WatchKeys(QObject* filter);
    bool IsFindEdit(const QObject* o) const;

    // --- state ---
    TFind Find;

    // --- views ---
    void HeaderOB();
    // One tab per list at once; the grids on them are made when first needed (the list of
    // components or a page looked at) or by MakeKonkGrids.
    void CreateKonkTabs();
    // The grids of the tabs made now, if they are not yet.
    void MakeKonkGrids();
    void FindReset();
    void ResetKonk();
    void ShowRow(TStringGrid* grid, int row, int app);
    void ShowKonk();
    void ShowOB();
    TStringGrid* ActiveGrid();
    TStringGrid* GridBySpec(const std::string& code);
    void ColorDrawCell(TStringGrid* sender, int col, int row, QPainter& painter, const QRect& rect);
    void ShowStat();
    void sgStatDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                        const QRect& rect);

    // --- search ---
    bool FindInTable(TStringGrid* grid);
    void sbFindClick(QObject* sender);
    void sbFindAllClick(QObject* sender);
    void eFindKeyPress(QObject* sender, char& key);
    // The grids of the search of all lists, in the order of the window's component list: the
    // string grids named "sgOB" or standing on a tab sheet (sgOB, then the specialty grids in
    // the order of their tabs). sgStat, on a group box, is not among them.
    std::vector<TStringGrid*> SearchGrids() const;

    // The fill colour ColorDrawCell picks for a cell of a list grid: light green, or light red
    // for a row whose number carries the beyond-the-plan space, while the lists show all
    // applications; the window colour otherwise; light blue for the cell of the last search hit
    // while its grid is the one in front.
    QColor ListCellFill(const TStringGrid* grid, int col, int row);
    // Whether ColorDrawCell writes a row of a list grid in bold: the user's own ("E001").
    bool ListRowBold(const TStringGrid* grid, int row);

    // The list in front as a table for people: the specialty of the tab in front while the
    // page "Конкурсная ситуация" is, the reserve list on its page, else the statistics.
    TTable ScreenTable();

private:
    // What the grids of the tabs are made from, taken when the tabs are.
    struct TKonkGrids {
        int Base = 0; // the component count before the first tab
        int Cols = 0;
        std::vector<int> Widths;         // per column, as sgOB's
        std::vector<std::string> Header; // per column, as sgOB's
        std::vector<QPointer<QWidget>> Sheets;
        std::vector<std::string> Names; // the lists' names
        std::vector<uint16_t> Rows;     // the plan and the fixed row
    };
    void MakeKonkGrids(const TKonkGrids& grids);
    const std::vector<QObject*>& Components() const;

    TComponentList& Components_;
    TDesigner& Designer_;

    QLineEdit* eFind = nullptr;
    QToolButton* sbFind = nullptr;
    QToolButton* sbFindAll = nullptr;
    QTabWidget* PageControl = nullptr;
    TButtonPages* PageKonk = nullptr;
    QWidget* TabOB = nullptr;
    TStringGrid* sgOB = nullptr;
    TStringGrid* sgStat = nullptr;
};
