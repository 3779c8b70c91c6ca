#pragma once
// TFormCharts: the non-modal window "Графики" with two pages, the demand of each specialty and the
// totals of one specialty, drawn from the figures of the core. It follows the data: the main
// window tells it what the lists on screen hold after every registration, run or new data.
#include "gui/charts/chartswindow.h"
#include "konk/figures.h"
#include "konk/mode.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TDemandChart;
class TTotalsChart;

class TFormCharts final : public QWidget, public TChartsWindow {
    Q_OBJECT
public:
    explicit TFormCharts(QWidget* parent = nullptr);
    ~TFormCharts() override;

    // The lists on screen hold the run of that mode, or no run (before the first, after a
    // registration, with new data). Redraws at once while the window is shown, else when it
    // is shown next.
    void Follow(std::optional<TMode> run) override;
    // Both pages drawn again from MA, MB and MC.
    void Redraw();
    // Shows the window in front, drawn afresh when the data changed while it was hidden: drawn
    // before it is shown, the charts are laid out once, not once more for every change.
    void Open() override;
    QWidget* Widget() override { return this; }

    // The specialty of the page "Баллы" (index into MC), as the user chooses it: it is kept
    // when the data change.
    void ChooseList(int list);
    int ShownList() const { return List_; }

    // "Сохранить картинку…": asks for a file and writes the page in front as PNG or SVG.
    void bSavePicClick();

    // What the pages show, for the hints and for tests.
    const std::vector<TDemand>& Demand() const { return Demand_; }
    const TTotals& Totals() const { return Totals_; }
    // The figures of the bar or bin under the mouse, as the hint line shows them.
    QString HintText() const;

    QTabWidget* PageCharts = nullptr;
    QWidget* TabDemand = nullptr;
    QWidget* TabTotals = nullptr;
    QLabel* lDemand = nullptr;
    QScrollArea* ScrollDemand = nullptr;
    QChartView* chDemand = nullptr;
    QLabel* lChartSpec = nullptr;
    QComboBox* cChartSpec = nullptr;
    QLabel* lTotals = nullptr;
    QChartView* chTotals = nullptr;
    QLabel* lHint = nullptr;
    QPushButton* bSavePic = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildDemandPage();
    void BuildTotalsPage();
    void FillSpecBox();
    void DrawDemandPage();
    void DrawTotalsPage();
    void ShowHint(const QString& text);
    bool Placement() const;

    std::unique_ptr<TDemandChart> DemandChart_;
    std::unique_ptr<TTotalsChart> TotalsChart_;
    std::optional<TMode> Run_;
    bool Stale_ = true;   // the data changed while the window was hidden
    bool Picked_ = false; // the user chose the specialty himself
    bool Placed_ = false; // placed on the screen once
    int List_ = -1;
    std::vector<TDemand> Demand_;
    TTotals Totals_;
};

// The program's charts window (set while one exists).
extern TFormCharts* FormCharts;
