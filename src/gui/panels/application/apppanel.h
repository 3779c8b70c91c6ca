#pragma once
// TApplicationPanel: the form "Подача нового заявления" with its behaviour: the applicant's
// names and papers, the five priority rows, the exam results and the certificate counts, the
// check of the form and the registration of the user's application. It owns its widgets; the
// window reaches them only through the methods below.
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TComponentList;
class TDesigner;
class TDropDownList;
class TFieldTips;

// One priority row: "1)" .. "5)", the faculty box, the specialty box, the delete button.
struct TPriorityRow {
    QLabel* Label = nullptr;
    TDropDownList* Fak = nullptr;
    TDropDownList* Spec = nullptr;
    QToolButton* Delete = nullptr;
};

class TApplicationPanel final : public QObject {
public:
    // Called after the user's application is stored (the views show it), and with the text
    // for the status bar.
    using TStored = std::function<void()>;
    using TStatus = std::function<void(const std::string& text)>;

    TApplicationPanel(TComponentList& components, TDesigner& designer, TStored stored,
                      TStatus status);
    ~TApplicationPanel() override;

    // Builds the form GroupBox4 on parent and returns it for the parent's layout.
    QGroupBox* Build(QWidget* parent);
    // The catalogue's faculties and benefits into their boxes, no faculty chosen; the exam
    // fields and their labels show their rules' bounds as tooltips.
    void FillLists();
    // Every specialty box offers all specialties, none chosen.
    void ResetSpecBoxes();

    // --- keyboard and focus, for the window ---
    // The 26 fields in the order Enter and Tab walk them.
    const std::vector<QWidget*>& Fields() const { return Fields_; }
    bool IsField(const QObject* o) const;
    bool IsAddButton(const QObject* o) const;
    // The field the caret starts in (the surname).
    QWidget* FirstField() const;
    // Watches the keys and the focus of the fields and of the registration button.
    void WatchKeys(QObject* filter);
    // Runs the exit handler of a name or certificate count field that the user has left.
    void FieldExit(QObject* field);

    // --- state ---
    uint16_t MyState = 0; // 1: no own application yet, 2: registered
    uint8_t ErrLevel = 0; // highest level of the last form check

    // --- priority rows ---
    QComboBox* FakBox(int row) const;
    QComboBox* SpecBox(int row) const;
    int FakRow(const QObject* box) const;
    int SpecRow(const QObject* box) const;
    void FillSpecBox(int row);
    void FakChange(QObject* sender);
    void SpecChange(QObject* sender);
    void sbDelSpecClick(QObject* sender);
    void FilterSpecRow(int row);
    void FilterSpecAll(int row);
    void FakBySpec(int row);
    void DelSpaceSpec();

    // --- exams and colours ---
    QLineEdit* EkzEdit(const std::string& name);
    void ResetColor();
    void ColorSpec(const std::string& path);
    void ColorEkz();
    void ColorMyReset();

    // --- check and registration ---
    void FIOExit(QObject* sender);
    void AttBalExit(QObject* sender);
    void CheckEkz(const std::string& path);
    void CheckForm();
    void MarkError(QObject* control, int level);
    void bAddClick(QObject* sender);
    void bAddKeyPress(QObject* sender, char& key);
    void StoreMy(uint16_t state);
    uint16_t LgotaType();
    std::string EkzBal(const std::string& name);
    int32_t ProfBal(const std::string& path);
    int32_t SumBal(const std::string& path);
    // The user's rows painted after a run: passing or not.
    void ShowMy();

    // The tooltips of the fields (the reason of a yellow mark, a rule's bounds, the characters
    // taken out of a name).
    const TFieldTips& Tips() const { return *Tips_; }

private:
    void BuildApplicant(QGridLayout* grid);
    void BuildPriorities(QGridLayout* grid);
    void BuildExams(QGridLayout* grid);
    void SetFieldOrder();
    void Wire();
    void ShowRules();
    // The caption the user reads beside a field (its label's text), in Windows-1251.
    std::string Caption(const QObject* field) const;
    const std::vector<QObject*>& Components() const;

    TComponentList& Components_;
    TDesigner& Designer_;
    TStored Stored_;
    TStatus Status_;

    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* e101a = nullptr;
    QLineEdit* e102i = nullptr;
    QLineEdit* e103i = nullptr;
    QComboBox* c171u = nullptr;
    QComboBox* c185i = nullptr;
    std::array<TPriorityRow, 5> Rows_{};
    std::array<QLineEdit*, 8> Exams_{}; // in the order of the exam names
    QLineEdit* e174n = nullptr;
    QLineEdit* e175n = nullptr;
    QLineEdit* e176n = nullptr;
    QPushButton* bAdd = nullptr;
    std::vector<QWidget*> Fields_;
    std::map<const QObject*, QLabel*> Labels_; // the label beside each named field
    std::array<QLabel*, 8> ExamLabels_{};
    std::unique_ptr<TFieldTips> Tips_;
    // The specialties of the last check that need each empty exam field.
    std::map<const QLineEdit*, std::vector<std::string>> Needed_;
};
