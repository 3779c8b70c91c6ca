#pragma once
// TFormMain: the program's one main window. It holds the two panels (the application form and
// the result views), owns the menu, the tool bar, the status bar and the pages, keeps the
// ordered component list, and wires the events. The handlers of the panels are reached through
// thin forwards under their own names.
#include "dataset/progress.h"
#include "gui/panels/results/find.h"
#include "gui/widgets/components.h"
#include "konk/mode.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QColor;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class TApplicationPanel;
class TButtonPages;
class TDesigner;
class TFormChances;
class TFormToday;
class TFormWhatsNew;
class TResultViews;
class TStatusBar;
class TStringGrid;
struct TTable;

class TFormMain final : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // --- components, in design order, then those created at run time ---
    int ComponentCount() const { return Components_.Count(); }
    QObject* Component(int index) const { return Components_.At(index); }
    const std::vector<QObject*>& Components() const { return Components_.Items(); }
    // Appends a component created at run time (a tab sheet, a grid).
    void AddComponent(QObject* component) { Components_.Add(component); }
    QObject* FindComponent(const std::string& name) const { return Components_.Find(name); }

    // The 26 fields that Enter walks through, in tab order (bAdd follows them).
    const std::vector<QWidget*>& FormFields() const;

    // --- module state ---
    TFind& Find();
    uint16_t& MyState(); // 1: no own application yet, 2: registered
    uint8_t& ErrLevel(); // highest level of the last form check

    // --- application shell ---
    void FormCreate();
    void FormActivate();
    void FormClose();
    // Key down in a form field: Enter (13) is consumed (key := 0) and the focus moves on.
    void Next(QObject* sender, int& key);
    void HelpClick(QObject* sender);
    void mExitClick(QObject* sender);
    void mHelpWorkClick(QObject* sender);
    void mHelpAboutClick(QObject* sender);
    // "Что нового…": the window on what the program offers beyond the help page.
    void mWhatsNewClick(QObject* sender);
    TFormWhatsNew* FormWhatsNew() const;

    // --- dataset folders (menu "Файл") ---
    // Opens a dataset folder in place of the data shown, after checking it completely.
    void mOpenClick(QObject* sender);
    // Reads the folder and, when it is sound, shows its data (kept among the recent folders);
    // a faulty folder is told and changes nothing. True when the data are shown.
    bool OpenFolder(const QString& folder);
    // An item of "Недавние папки": the folder opened again, or dropped when it is gone.
    void mRecentClick(const QString& folder);
    // Back to the built-in day.
    void mEmbeddedClick(QObject* sender);
    // Writes the data and, after a run, the run's tables into a folder.
    void mExportClick(QObject* sender);
    // "Сохранить таблицу…": the list in front (a specialty, the reserve list, the statistics)
    // as an XLSX workbook or a PDF file.
    void mSaveTableClick(QObject* sender);
    // "Печать…": the same list in the print preview, printed from there.
    void mPrintClick(QObject* sender);
    // That list as a table for people, with the data and the run it shows.
    TTable ScreenTable();

    // --- result views ---
    void HeaderOB();
    void CreateKonkTabs();
    void FindReset();
    void ShowRow(TStringGrid* grid, int row, int app);
    void ShowKonk();
    void ShowOB();
    TStringGrid* ActiveGrid();
    TStringGrid* GridBySpec(const std::string& code);
    void ColorDrawCell(TStringGrid* sender, int col, int row, QPainter& painter, const QRect& rect);
    // The fill ColorDrawCell gives a cell of a list grid.
    QColor ListCellFill(const TStringGrid* grid, int col, int row);
    // Whether a row of a list grid is written in bold (the user's own).
    bool ListRowBold(const TStringGrid* grid, int row);
    void ShowStat();
    void sgStatDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                        const QRect& rect);

    // --- search ---
    bool FindInTable(TStringGrid* grid);
    void sbFindClick(QObject* sender);
    void sbFindAllClick(QObject* sender);
    // Key press in eFind; a key set to 0 is not typed.
    void eFindKeyPress(QObject* sender, char& key);
    // The grids a search of all lists walks, in its order.
    std::vector<TStringGrid*> SearchGrids() const;

    // --- competition runs ---
    void mPrikazClick(QObject* sender);
    void ResetKonk();

    // --- the user's chances ---
    // "Мои шансы…": opens the window of the user's chances, or brings it to the front.
    void mChancesClick(QObject* sender);
    // The chances window, once it has been opened (none before).
    TFormChances* FormChances() const;
    // The open chances window computed again: after every registration and every run.
    void RefreshChances();
    // --- today's lists ---
    // "Списки по нынешним правилам…": opens the window of today's lists, or brings it to the
    // front.
    void mTodayClick(QObject* sender);
    // The today window, once it has been opened (none before).
    TFormToday* FormToday() const;
    // The demo of an open today window converted again: after a registration and new data.
    void RefreshToday();
    // --- charts ---
    // "Графики…": opens the charts window, or brings it to the front.
    void mChartsClick(QObject* sender);
    // The open charts window drawn again from the data; call after anything that changes the
    // dataset or the lists (a registration, a run, other data).
    void RedrawCharts();
    // The run whose lists are on screen; none before the first, after a registration and
    // with new data.
    std::optional<TMode> RunOnScreen() const { return RunOnScreen_; }

    // --- application entry ---
    void FakChange(QObject* sender);
    void SpecChange(QObject* sender);
    void sbDelSpecClick(QObject* sender);
    void FilterSpecRow(int row);
    void FilterSpecAll(int row);
    void FakBySpec(int row);
    QLineEdit* EkzEdit(const std::string& name);
    void ResetColor();
    void ColorSpec(const std::string& path);
    void ColorEkz();
    void ColorMyReset();
    void DelSpaceSpec();
    void FIOExit(QObject* sender);
    void AttBalExit(QObject* sender);
    void CheckEkz(const std::string& path);
    void CheckForm();
    // Level 2 or more paints the control yellow and raises ErrLevel to the level.
    void MarkError(QObject* control, int level);
    void bAddClick(QObject* sender);
    // Key press in bAdd: Enter (13) registers, exactly as a click.
    void bAddKeyPress(QObject* sender, char& key);
    void StoreMy(uint16_t state);
    uint16_t LgotaType();
    std::string EkzBal(const std::string& name);
    int32_t ProfBal(const std::string& path);
    int32_t SumBal(const std::string& path);
    void ShowMy();
    // The faculty box and the specialty box of priority row 1 to 5 (none for other numbers),
    // and the row of a box (0 for any other control).
    QComboBox* FakBox(int row) const;
    QComboBox* SpecBox(int row) const;
    int FakRow(const QObject* box) const;
    int SpecRow(const QObject* box) const;

signals:
    // Once, right after the window was first painted: the time to make what the first page
    // does not show.
    void OnScreen();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; } // the tool bar cannot be hidden

private:
    void BuildMenu();
    void BuildChancesItem();
    void BuildTodayItem();
    // Mnemonics, shortcuts and F10, once every menu item is there.
    void BuildKeys();
    void BuildTableItems();
    void BuildRecentMenu();
    // "Недавние папки" filled as it opens: the folders that are still there, and a note on
    // those that are gone (dropped from the list).
    void FillRecentMenu();
    void BuildToolBar();
    void BuildStatus();
    void BuildPages();
    void BuildShowPage();
    void BuildRunBox();
    void BuildKonkPage();
    void BuildReservePage();
    void BuildHelpPage();
    void FixWindowSize();
    // The fixed size, or less where the screen's free area is smaller (the pages then scroll).
    void FitScreen();
    void WireEvents();
    void PageChanged(int index);
    // A scrolling key while the help page is in front scrolls its text; false for other keys.
    bool ScrollHelp(const QKeyEvent* e);
    // Runs the exit handler of a name or certificate count field that the user has left.
    void FieldExit(QObject* field);
    // After a dataset is put in place: the lists empty and the views as at start-up, the
    // user's registration dropped (his form kept), the data named in the status bar and the
    // caption (folder: empty for the built-in day).
    void ShowNewData(const QString& folder);
    // Runs a load or an export (work, told the progress to report to) with the progress
    // dialog. A close of the window meanwhile cancels it and closes the window once the work
    // has ended, so that nothing it uses is freed under it. False when the window is closing
    // or memory ran out (told): the caller then drops what the work gave.
    bool RunFileWork(const std::string& doing, const std::function<void(const TProgress&)>& work,
                     const std::string& outOfMemory);

    bool FileWork_ = false;   // a load or an export runs
    bool CloseAsked_ = false; // meanwhile the window was asked to close

    TComponentList Components_;
    std::unique_ptr<TDesigner> Designer_;
    std::unique_ptr<TApplicationPanel> App_;
    std::unique_ptr<TResultViews> Views_;

    // Menu
    QMenuBar* MainMenu = nullptr;
    QMenu* mFile = nullptr;
    QAction* mOpen = nullptr;
    QMenu* mRecent = nullptr;
    QAction* mEmbedded = nullptr;
    QAction* mExport = nullptr;
    QAction* mSaveTable = nullptr;
    QAction* mPrint = nullptr;
    QAction* mExit = nullptr;
    QMenu* mKonkurs = nullptr;
    QAction* mPrikazOr = nullptr;
    QAction* mPrikazKop = nullptr;
    QAction* mKonk = nullptr;
    QAction* mChances = nullptr;
    QAction* mCharts = nullptr;
    QAction* mToday = nullptr;
    QMenu* mHelp = nullptr;
    QAction* mHelpWork = nullptr;
    QAction* mHelpAbout = nullptr;
    QAction* mWhatsNew = nullptr;

    // Tool bar and status bar (the search controls on the tool bar belong to the views)
    QToolBar* ToolBar = nullptr;
    TStatusBar* Status = nullptr;

    // Pages
    QScrollArea* ClientScroll_ = nullptr; // holds PageControl
    QTabWidget* PageControl = nullptr;
    QWidget* TabShow = nullptr;
    QGroupBox* GroupShow = nullptr;
    QWidget* TabKonk = nullptr;
    QWidget* TabOB = nullptr;
    QWidget* TabHelp = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Help = nullptr;

    // Competition runs
    QGroupBox* GroupBox5 = nullptr;
    QPushButton* bPrikazOr = nullptr;
    QPushButton* bPrikazKop = nullptr;
    QPushButton* bKonk = nullptr;

    QString Caption_;    // the window's caption with the built-in day
    QString DataFolder_; // the folder the data come from; empty: the built-in day
    std::optional<TMode> RunOnScreen_;

    bool Away_ = false;           // the window lost the activation since it last got it
    bool Shown_ = false;          // shown once already
    QPointer<QWidget> ShowFocus_; // the control of the first page that last held the focus
    QPointer<QWidget> MenuHeld_;  // the field that lent the keyboard to the menu bar (Alt)
    QPointer<TFormChances> Chances_;
    QPointer<TFormToday> Today_;
    QPointer<TFormWhatsNew> WhatsNew_;
};
