#pragma once
// TFormMain: the program's one main window. It owns every control under its component name
// (objectName), keeps the ordered component list and the window's module state, and wires the
// events to thin handlers. Handlers of the other subsystems are declared here and defined in
// their own folders (views/, entry/ui/).
#include "app/components.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class TButtonPages;
class TStatusBar;
class TStringGrid;

// The cell of the last search hit; the empty state is {none, 0, 0, ""}.
struct TFind {
    TStringGrid* Grid = nullptr;
    int32_t Row = 0;
    int32_t Col = 0;
    std::string Text;
};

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

    // Menu
    QMenuBar* MainMenu = nullptr;
    QMenu* mFile = nullptr;
    QAction* mExit = nullptr;
    QMenu* mKonkurs = nullptr;
    QAction* mPrikazOr = nullptr;
    QAction* mPrikazKop = nullptr;
    QAction* mKonk = nullptr;
    QMenu* mHelp = nullptr;
    QAction* mHelpWork = nullptr;
    QAction* mHelpAbout = nullptr;

    // Tool bar and status bar
    QToolBar* ToolBar = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* eFind = nullptr;
    QToolButton* sbFind = nullptr;
    QToolButton* sbFindAll = nullptr;
    TStatusBar* Status = nullptr;

    // Pages
    QTabWidget* PageControl = nullptr;
    QWidget* TabShow = nullptr;
    QGroupBox* GroupShow = nullptr;
    QWidget* TabKonk = nullptr;
    TButtonPages* PageKonk = nullptr;
    QWidget* TabOB = nullptr;
    QGroupBox* BoxOB = nullptr;
    TStringGrid* sgOB = nullptr;
    QWidget* TabHelp = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Help = nullptr;

    // Application form
    QGroupBox* GroupBox4 = nullptr;
    QLabel* lAbit = nullptr;
    QLabel* lFam = nullptr;
    QLineEdit* e101a = nullptr;
    QLabel* lName = nullptr;
    QLineEdit* e102i = nullptr;
    QLabel* lOtc = nullptr;
    QLineEdit* e103i = nullptr;
    QLabel* lAtt = nullptr;
    QComboBox* c171u = nullptr;
    QLabel* lLgot = nullptr;
    QComboBox* c185i = nullptr;
    QLabel* lSpec = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lSpec1 = nullptr;
    QLabel* lSpec2 = nullptr;
    QLabel* lSpec3 = nullptr;
    QLabel* lSpec4 = nullptr;
    QLabel* lSpec5 = nullptr;
    QComboBox* c116i = nullptr;
    QComboBox* c117i = nullptr;
    QComboBox* c118i = nullptr;
    QComboBox* c119i = nullptr;
    QComboBox* c120i = nullptr;
    QComboBox* c121r = nullptr;
    QComboBox* c122r = nullptr;
    QComboBox* c123r = nullptr;
    QComboBox* c124r = nullptr;
    QComboBox* c125r = nullptr;
    QToolButton* sbDelSpec1 = nullptr;
    QToolButton* sbDelSpec2 = nullptr;
    QToolButton* sbDelSpec3 = nullptr;
    QToolButton* sbDelSpec4 = nullptr;
    QToolButton* sbDelSpec5 = nullptr;
    QLabel* lResult = nullptr;
    QLabel* l1B0i = nullptr;
    QLabel* l1B1i = nullptr;
    QLabel* l1B2i = nullptr;
    QLabel* l1B3i = nullptr;
    QLabel* l1B4i = nullptr;
    QLabel* l1B5i = nullptr;
    QLabel* l1B6i = nullptr;
    QLabel* l1B7i = nullptr;
    QLineEdit* e140n = nullptr;
    QLineEdit* e143n = nullptr;
    QLineEdit* e146n = nullptr;
    QLineEdit* e149n = nullptr;
    QLineEdit* e152n = nullptr;
    QLineEdit* e155n = nullptr;
    QLineEdit* e158n = nullptr;
    QLineEdit* e161n = nullptr;
    QLabel* lBallsAtt = nullptr;
    QLabel* lNum5 = nullptr;
    QLineEdit* e174n = nullptr;
    QLabel* lNum4 = nullptr;
    QLineEdit* e175n = nullptr;
    QLabel* lNum3 = nullptr;
    QLineEdit* e176n = nullptr;
    QPushButton* bAdd = nullptr;

    // Statistics and competition runs
    QGroupBox* BoxStat = nullptr;
    TStringGrid* sgStat = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QPushButton* bPrikazOr = nullptr;
    QPushButton* bPrikazKop = nullptr;
    QPushButton* bKonk = nullptr;

    // The 26 fields that Enter walks through, in tab order (bAdd follows them).
    const std::vector<QWidget*>& FormFields() const { return FormFields_; }

    // --- module state ---
    TFind Find;
    uint16_t MyState = 0; // 1: no own application yet, 2: registered
    uint8_t ErrLevel = 0; // highest level of the last form check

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
    void ShowStat();
    void sgStatDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                        const QRect& rect);

    // --- search ---
    bool FindInTable(TStringGrid* grid);
    void sbFindClick(QObject* sender);
    void sbFindAllClick(QObject* sender);
    // Key press in eFind; a key set to 0 is not typed.
    void eFindKeyPress(QObject* sender, char& key);

    // --- competition runs ---
    void mPrikazClick(QObject* sender);
    void ResetKonk();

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
    void bAddClick(QObject* sender);
    // Key press in bAdd: Enter (13) registers, exactly as a click.
    void bAddKeyPress(QObject* sender, char& key);
    void StoreMy(uint16_t state);
    uint16_t LgotaType();
    std::string EkzBal(const std::string& name);
    int32_t ProfBal(const std::string& path);
    int32_t SumBal(const std::string& path);
    void ShowMy();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; } // the tool bar cannot be hidden

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildStatus();
    void BuildPages();
    void BuildShowPage();
    void BuildForm();
    void BuildApplicant(QGridLayout* grid);
    void BuildPriorities(QGridLayout* grid);
    void BuildExams(QGridLayout* grid);
    void BuildStatBox();
    void BuildRunBox();
    void BuildKonkPage();
    void BuildReservePage();
    void BuildHelpPage();
    void SetFieldOrder();
    void FillFormLists();
    void FixWindowSize();
    void WireEvents();
    void PageChanged(int index);
    // Runs the exit handler of a name or certificate count field that the user has left.
    void FieldExit(QObject* field);
    // Creates a designed component: named, and appended to the component list.
    template <class T> T* Make(QWidget* parent, const char* name) {
        T* c = new T(parent);
        Name(c, name);
        return c;
    }
    void Name(QObject* component, const char* name);
    QLabel* MakeLabel(QWidget* parent, const char* name, const char* utf8, bool bold = false);
    QLineEdit* MakeEdit(QWidget* parent, const char* name, int width);
    QComboBox* MakeCombo(QWidget* parent, const char* name, int width);
    QPushButton* MakeButton(QWidget* parent, const char* name, const char* utf8);

    TComponentList Components_;
    std::vector<QWidget*> FormFields_;
    bool Away_ = false;           // the window lost the activation since it last got it
    bool Shown_ = false;          // shown once already
    QPointer<QWidget> ShowFocus_; // the control of the first page that last held the focus
    QPointer<QWidget> MenuHeld_;  // the field that lent the keyboard to the menu bar (Alt)
};

// The program's main window (set while one exists).
extern TFormMain* FormMain;
