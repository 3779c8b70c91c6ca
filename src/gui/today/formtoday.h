#pragma once
// TFormToday: the window "Конкурсные списки по нынешним правилам". The data line (the demo or
// a folder, with its date and counts), the view, the groups, the selected group's list, the
// applicant of the code box, the comparison with an earlier day and the save. Everything
// shown comes from today's engine; the window only puts it into words.
#include "dataset/today_day.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;
class TTextTable;
class TTodayCompare;
class TTodayListGrid;
class TTodayMine;

class TFormToday final : public QWidget {
    Q_OBJECT
public:
    // demo: the built-in day converted as it is now (the user's registration included).
    TFormToday(QWidget* parent, std::function<today::TData()> demo);
    ~TFormToday() override;

    // The demo again from the 2009 data, when it is what the window shows.
    void RefreshDemo();
    // Shows the folder's day (after its background load); false when it was not opened.
    bool OpenFolder(const QString& folder);
    bool CompareWith(const QString& folder);
    void ShowDemo();

    const TTodayDay& Day() const { return *Day_; }
    bool ShowsDemo() const { return Folder_.isEmpty(); }
    // The group selected in sgTodayGroups, or -1.
    int32_t SelectedGroup() const;
    void SelectGroup(int32_t group);
    // Finds the code of the box (Enter).
    void FindCode();
    // A folder is being read on another thread.
    bool Busy() const { return Busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildData(QWidget* box);
    void BuildView(QWidget* box);
    // A folder read in the background; none when it fails, is cancelled or a close waited.
    std::unique_ptr<TTodayDay> Load(const QString& folder, const today::TRunOptions& options);
    // The day shown from now on, its parts filled anew.
    void Use(std::unique_ptr<TTodayDay> day, const QString& folder);
    // The options of the view controls and the code box.
    today::TRunOptions Options() const;
    // After the view changed: the enrolment again and every part refilled.
    void Reenrol();
    void FillAll();
    void FillList();
    void FillDataLine();
    void OpenClicked();
    void CompareClicked();
    void SaveClicked();
    // The selected group's list as a table for people.
    void TableClicked();

    std::function<today::TData()> Demo_;
    std::unique_ptr<TTodayDay> Day_;
    QString Folder_; // empty: the demo
    QString LastFolder_;
    int32_t Found_ = -1; // the applicant of the code box
    bool Busy_ = false, CloseAsked_ = false;

    QLabel* DataLine_;
    QPushButton* Open_;
    QPushButton* DemoButton_;
    QPushButton* Compare_;
    QPushButton* Save_;
    QPushButton* Table_;
    QRadioButton* ViewConsent_;
    QRadioButton* ViewAll_;
    QCheckBox* AsConsent_;
    QSplitter* Main_;
    QSplitter* Lists_;
    TTextTable* GroupsTable_;
    QSortFilterProxyModel* GroupsSorted_;
    QTableView* Groups_;
    TTodayListGrid* List_;
    TTodayMine* Mine_;
    TTodayCompare* Diff_;
};
