// The window "Конкурсные списки по нынешним правилам": its layout and the wiring of its parts.
#include "gui/today/formtoday.h"

#include "gui/today/comparepart.h"
#include "gui/today/groupsmodel.h"
#include "gui/today/listgrid.h"
#include "gui/today/listmodel.h"
#include "gui/today/listtable.h"
#include "gui/today/loadday.h"
#include "gui/today/minepart.h"
#include "gui/today/savetables.h"
#include "gui/today/texttable.h"
#include "gui/today/todaytexts.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/remembered.h"
#include "gui/widgets/tablefile.h"
#include "today/lookup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>

#include "text/cp1251.h"

namespace {

constexpr int kDefaultWidth = 1180;
constexpr int kDefaultHeight = 760;
const char* const kMainKey = "today-main";
const char* const kListsKey = "today-lists";
const char* const kMineKey = "today-mine";

// cleanPath drops a trailing slash, so "D:/days/0726/" gives "0726"; without it fileName() would
// be empty. A drive root such as "D:/" has no last name even then, and the whole path is shown
// instead.
QString FolderName(const QString& folder) {
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

} // namespace

// Builds the parts from top to bottom, then wires them, then restores the kept sizes, and only
// then shows a day. ShowDemo() goes through Use(), which touches the grid, the list, the applicant
// part and the comparison, so it has to stay last.
TFormToday::TFormToday(QWidget* parent, std::function<today::TData()> demo)
    : QWidget(parent, Qt::Window), Demo_(std::move(demo)) {
    setObjectName("FormToday");
    setWindowTitle(Ru("Конкурсные списки по нынешним правилам"));
    // Closing only hides the window, so its day, code and comparison are still there when it is
    // shown again. It also doesn't count as a window that keeps the application running.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // Both builders add their line to this widget's layout, so the layout must exist before they
    // run, and their order here is the order on the screen.
    BuildData(this);
    BuildView(this);

    Main_ = new QSplitter(Qt::Vertical, this);
    Main_->setObjectName("spTodayMain");
    Lists_ = new QSplitter(Qt::Horizontal, Main_);
    Lists_->setObjectName("spTodayLists");
    GroupsTable_ = new TTextTable(this);
    // Only the proxy is sorted. The rows of GroupsTable_ stay in the order of Data.Groups, so a
    // source row is a group's index; SelectedGroup() and SelectGroup() rest on that.
    GroupsSorted_ = new QSortFilterProxyModel(this);
    GroupsSorted_->setSourceModel(GroupsTable_);
    GroupsSorted_->setSortRole(TTextTable::kSortRole);
    Groups_ = TextGrid(Lists_, "sgTodayGroups", GroupsSorted_);
    Groups_->setSortingEnabled(true);
    Groups_->sortByColumn(-1, Qt::AscendingOrder); // the order of groups.csv until a click
    List_ = new TTodayListGrid(Lists_);
    Lists_->addWidget(Groups_);
    Lists_->addWidget(List_);
    Lists_->setStretchFactor(0, 1);
    Lists_->setStretchFactor(1, 1);
    Mine_ = new TTodayMine(Main_);
    Diff_ = new TTodayCompare(Main_);
    Main_->addWidget(Lists_);
    Main_->addWidget(Mine_);
    Main_->addWidget(Diff_);
    Main_->setStretchFactor(0, 3);
    Main_->setStretchFactor(1, 2);
    Main_->setStretchFactor(2, 2);
    layout->addWidget(Main_, 1);

    // The selection model belongs to the model the view has now. Giving Groups_ another model
    // later would make a new one and leave this connection behind.
    connect(Groups_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { FillList(); });
    connect(Mine_, &TTodayMine::FindAsked, this, [this] { FindCode(); });
    connect(Mine_, &TTodayMine::GroupChosen, this, [this](int32_t g) { SelectGroup(g); });
    connect(Diff_, &TTodayCompare::Closed, this, [this] { Compare_->setText(Ru("Сравнить с…")); });

    resize(kDefaultWidth, kDefaultHeight);
    remembered::KeepPlace(this, "today");
    // A splitter gives its kept sizes to its children by position, so the states are restored
    // after all of them have been added, and in the same order as when they were saved.
    Main_->restoreState(remembered::KeptState(kMainKey));
    Lists_->restoreState(remembered::KeptState(kListsKey));
    Mine_->Splitter()->restoreState(remembered::KeptState(kMineKey));
    ShowDemo();
}

TFormToday::~TFormToday() = default;

void TFormToday::BuildData(QWidget* box) {
    auto* line = new QHBoxLayout;
    DataLine_ = new QLabel(box);
    DataLine_->setObjectName("lTodayData");
    DataLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DataLine_->setWordWrap(true);
    Open_ = new QPushButton(Ru("Открыть…"), box);
    Open_->setObjectName("bTodayOpen");
    Open_->setToolTip(Ru("Папка нынешних списков (groups.csv, applicants.csv, applications.csv) "
                         "или папка, чей groups.csv называет опубликованные таблицы"));
    DemoButton_ = new QPushButton(Ru("Встроенные данные"), box);
    DemoButton_->setObjectName("bTodayDemo");
    DemoButton_->setToolTip(Ru("День 2009 года в нынешних правилах, с вашим заявлением E001, "
                               "если оно зарегистрировано"));
    Compare_ = new QPushButton(Ru("Сравнить с…"), box);
    Compare_->setObjectName("bTodayCompare");
    Compare_->setToolTip(Ru("Более ранняя папка той же кампании: что изменилось с тех пор"));
    Save_ = new QPushButton(Ru("Сохранить…"), box);
    Save_->setObjectName("bTodaySave");
    Table_ = new QPushButton(Ru("Сохранить таблицу…"), box);
    Table_->setObjectName("bTodayTable");
    Table_->setToolTip(Ru("Список выбранной группы как таблица для людей: XLSX или PDF"));
    Save_->setToolTip(Ru("lists.csv, passing.csv, enrol.csv и explain.csv кода из поля — как "
                         "их пишет abitron-cli today"));
    line->addWidget(DataLine_, 1);
    for (QPushButton* b : {Open_, DemoButton_, Compare_, Save_, Table_})
        line->addWidget(b);
    // The cast is unchecked: box must already have a box layout.
    static_cast<QBoxLayout*>(box->layout())->addLayout(line);
    connect(Open_, &QPushButton::clicked, this, [this] { OpenClicked(); });
    connect(DemoButton_, &QPushButton::clicked, this, [this] { ShowDemo(); });
    connect(Compare_, &QPushButton::clicked, this, [this] { CompareClicked(); });
    connect(Save_, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(Table_, &QPushButton::clicked, this, [this] { TableClicked(); });
}

void TFormToday::BuildView(QWidget* box) {
    auto* line = new QHBoxLayout;
    ViewConsent_ = new QRadioButton(Ru("По согласиям"), box);
    ViewConsent_->setObjectName("rbTodayConsent");
    ViewConsent_->setChecked(true);
    ViewAll_ = new QRadioButton(Ru("Как если бы согласие дали все"), box);
    ViewAll_->setObjectName("rbTodayAll");
    auto* group = new QButtonGroup(box);
    group->addButton(ViewConsent_);
    group->addButton(ViewAll_);
    AsConsent_ = new QCheckBox(Ru("С моим согласием"), box);
    AsConsent_->setObjectName("cbTodayAsConsent");
    AsConsent_->setToolTip(Ru("Код из поля «Моё место» участвует, как если бы дал согласие"));
    line->addWidget(ViewConsent_);
    line->addWidget(ViewAll_);
    line->addSpacing(16);
    line->addWidget(AsConsent_);
    line->addStretch(1);
    static_cast<QBoxLayout*>(box->layout())->addLayout(line);
    // The two buttons are exclusive, so a switch either way toggles ViewConsent_ exactly once.
    // Connecting ViewAll_ too would run the enrolment twice for one click.
    connect(ViewConsent_, &QRadioButton::toggled, this, [this] { Reenrol(); });
    connect(AsConsent_, &QCheckBox::toggled, this, [this] { Reenrol(); });
}

// AsConsent is an index into the applicants of the day shown, taken from Found_, so Found_ must be
// up to date before this is called. With the box ticked but no code found it is -1, which counts
// as nobody. In the view of all consents the box is ignored.
today::TRunOptions TFormToday::Options() const {
    today::TRunOptions o;
    o.View = ViewAll_->isChecked() ? today::TView::All : today::TView::Consent;
    if (o.View == today::TView::Consent && AsConsent_->isChecked())
        o.AsConsent = Found_;
    return o;
}

// Takes over the day. The selected group is remembered by its Id and not by its index, because the
// new day may hold its groups in another order or lack that one.
void TFormToday::Use(std::unique_ptr<TTodayDay> day, const QString& folder) {
    const int32_t selected = SelectedGroup();
    const std::string selectedId =
        selected >= 0 && Day_ ? Day_->Data.Groups[size_t(selected)].Id : std::string();
    // The list model points into the day it replaces: let go of it first.
    List_->List()->Show(nullptr, -1, -1);
    Mine_->Show(nullptr, -1, {});
    Day_ = std::move(day);
    Folder_ = folder;
    // Found_ was an index into the old day, so the code is looked up anew before Options() reads
    // it.
    Found_ = today::FindApplicant(Day_->Data, Mine_->Code());
    const today::TRunOptions now = Options();
    // The day came enrolled with options made from the old Found_. If the code was applicant 5 in
    // the old day and is 9 in this one, the loaded result gave consent to the wrong person and is
    // computed again; when nothing differs the second run is spared.
    if (Day_->Options.AsConsent != now.AsConsent || Day_->Options.View != now.View)
        EnrolTodayDay(*Day_, now);
    FillAll();
    const int32_t again = today::FindGroup(Day_->Data, selectedId);
    // A group that is gone gives way to the first one, and a day without groups to -1, which
    // SelectGroup() takes as no choice.
    SelectGroup(again >= 0 ? again : (Day_->Data.Groups.empty() ? -1 : 0));
}

// Unlike RefreshDemo(), this ends a running comparison. The empty folder passed to Use() is what
// makes ShowsDemo() true.
void TFormToday::ShowDemo() {
    if (Busy_)
        return;
    Diff_->Stop();
    Compare_->setText(Ru("Сравнить с…"));
    auto day = std::make_unique<TTodayDay>();
    UseTodayData(Demo_(), Options(), *day);
    Use(std::move(day), {});
}

void TFormToday::RefreshDemo() {
    if (!ShowsDemo() || Busy_)
        return;
    auto day = std::make_unique<TTodayDay>();
    UseTodayData(Demo_(), Options(), *day);
    Use(std::move(day), {});
}

// The window still gets events while the folder is read, so Busy_ turns away a second load and
// makes closeEvent() wait. The last argument lets the loader ask whether a close is waiting.
std::unique_ptr<TTodayDay> TFormToday::Load(const QString& folder,
                                            const today::TRunOptions& options) {
    if (Busy_)
        return nullptr;
    Busy_ = true;
    std::unique_ptr<TTodayDay> day =
        LoadTodayFolder(this, folder, options, [this] { return CloseAsked_; });
    Busy_ = false;
    if (CloseAsked_) { // a close waited for the load: it goes now, with nothing shown
        CloseAsked_ = false;
        // Queued, so that the callers of Load() return before the window closes. Busy_ is already
        // false by then, and closeEvent() lets the close through.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return nullptr;
    }
    return day;
}

// Everything is changed only after a successful load: a failed or cancelled one leaves the day,
// the comparison and LastFolder_ as they were.
bool TFormToday::OpenFolder(const QString& folder) {
    std::unique_ptr<TTodayDay> day = Load(folder, Options());
    if (!day)
        return false;
    LastFolder_ = folder;
    Diff_->Stop();
    Compare_->setText(Ru("Сравнить с…"));
    Use(std::move(day), folder);
    return true;
}

bool TFormToday::CompareWith(const QString& folder) {
    // Loaded with default options, since AsConsent of the shown day is an index into its own
    // applicants and means nothing in the earlier one. The view and the applicant follow below,
    // the latter as a code.
    std::unique_ptr<TTodayDay> day = Load(folder, today::TRunOptions{});
    if (!day)
        return false;
    LastFolder_ = folder;
    Diff_->Start(std::move(day), FolderName(folder));
    // The code is passed only when the shown day itself was enrolled with this applicant's
    // consent, so that both days are counted on the same terms.
    Diff_->Reenrol(Day_->Options, Found_ >= 0 && Day_->Options.AsConsent == Found_ ? Mine_->Code()
                                                                                   : std::string());
    Diff_->Show(*Day_, Mine_->Code());
    Compare_->setText(Ru("Сравнить с другой…"));
    return true;
}

void TFormToday::OpenClicked() {
    const QString folder = AskFolder(W("Папка конкурсных списков"), LastFolder_);
    if (!folder.isEmpty())
        OpenFolder(folder);
}

void TFormToday::CompareClicked() {
    const QString folder = AskFolder(W("Более ранняя папка той же кампании"), LastFolder_);
    if (!folder.isEmpty())
        CompareWith(folder);
}

void TFormToday::SaveClicked() {
    // Standings belong to a found applicant; without one, null is passed.
    if (!Busy_)
        SaveTodayTables(*Day_, Found_ >= 0 ? &Mine_->Standings() : nullptr, LastFolder_);
}

void TFormToday::TableClicked() {
    using remembered::TDialog;
    if (Busy_ || SelectedGroup() < 0)
        return;
    const QString folder = SaveTable(TodayListTable(*List_, *List_->List(), DataLine_->text()),
                                     remembered::LastFolder(TDialog::Table));
    if (!folder.isEmpty())
        remembered::SetLastFolder(TDialog::Table, folder);
}

// Runs the enrolment again on the same data. Group indices stay valid, so the selection is kept as
// an index, read before FillAll() resets the table.
void TFormToday::Reenrol() {
    if (!Day_)
        return;
    AsConsent_->setEnabled(ViewConsent_->isChecked());
    const int32_t selected = SelectedGroup();
    // The list shows results that the next call rewrites, so it is emptied first; SelectGroup() at
    // the end fills it again.
    List_->List()->Show(nullptr, -1, -1);
    EnrolTodayDay(*Day_, Options());
    if (Diff_->Active())
        Diff_->Reenrol(Day_->Options, Day_->Options.AsConsent >= 0 ? Mine_->Code() : std::string());
    FillAll();
    SelectGroup(selected);
}

// Refills all but the list of the selected group. Callers follow it with SelectGroup(), which does
// that.
void TFormToday::FillAll() {
    FillDataLine();
    FillGroups(*GroupsTable_, *Day_);
    Groups_->resizeColumnsToContents();
    // A long programme name would push the figures out of sight: a width of 500 is cut to 320,
    // while 250 stays.
    Groups_->setColumnWidth(1, std::min(Groups_->columnWidth(1), 320));
    Mine_->Show(Day_.get(), Found_,
                Found_ < 0 && !Mine_->Code().empty() ? Ru(Mine_->Code()) : QString());
    if (Diff_->Active())
        Diff_->Show(*Day_, Mine_->Code());
}

void TFormToday::FillDataLine() {
    const today::TData& d = Day_->Data;
    const QString counts = Ru("групп ") + QString::number(d.Groups.size()) + Ru(", абитуриентов ") +
                           QString::number(d.Applicants.size()) + Ru(", заявлений ") +
                           QString::number(d.Applications.size());
    QString text;
    if (ShowsDemo()) {
        text =
            Ru("Встроенные данные: день 2009 года в нынешних правилах") +
            (today::FindApplicant(d, "E001") >= 0 ? Ru(", с вашим заявлением E001") : QString()) +
            Ru(" — ") + counts;
    } else {
        const QFileInfo groups(QDir(Folder_).filePath("groups.csv"));
        text = Ru("Папка «") + FolderName(Folder_) + Ru("» от ") +
               groups.lastModified().toString("dd.MM.yyyy HH:mm") + Ru(" — ") + counts;
    }
    DataLine_->setText(text);
    DataLine_->setToolTip(ShowsDemo() ? QString() : QDir::toNativeSeparators(Folder_));
    DemoButton_->setEnabled(!ShowsDemo());
}

// Turns the row on the screen into a group's index: if sorting has put group 7 on top, row 0 gives
// 7.
int32_t TFormToday::SelectedGroup() const {
    const QModelIndex at = Groups_->currentIndex();
    if (!at.isValid())
        return -1;
    return int32_t(GroupsSorted_->mapToSource(at).row());
}

void TFormToday::SelectGroup(int32_t group) {
    if (!Day_ || group < 0 || size_t(group) >= Day_->Data.Groups.size()) {
        FillList();
        return;
    }
    const QModelIndex at = GroupsSorted_->mapFromSource(GroupsTable_->index(group, 0));
    // Setting the row that is already current sends no currentRowChanged, so the list is filled by
    // hand here; in the other branch the signal does it.
    if (Groups_->currentIndex().row() == at.row() && Groups_->currentIndex().isValid()) {
        FillList();
    } else {
        Groups_->setCurrentIndex(at);
    }
    Groups_->scrollTo(at);
}

void TFormToday::FillList() {
    const int32_t group = SelectedGroup();
    int32_t found = -1;
    if (group >= 0 && Found_ >= 0) {
        const today::TRanking& r = Day_->Ranking;
        // The applications of applicant a stand in ByApplicant from ApplicantStart[a] up to, not
        // including, ApplicantStart[a + 1]: starts of 4 and 7 mean entries 4, 5 and 6. Each entry
        // is an index into Applications.
        for (uint32_t k = r.ApplicantStart[size_t(Found_)];
             k < r.ApplicantStart[size_t(Found_) + 1]; ++k)
            if (Day_->Data.Applications[size_t(r.ByApplicant[k])].Group == group)
                found = r.ByApplicant[k];
    }
    List_->List()->Show(Day_.get(), group, found);
    if (found >= 0)
        List_->ScrollToRow(List_->List()->RowOf(found));
}

void TFormToday::FindCode() {
    if (!Day_)
        return;
    Found_ = today::FindApplicant(Day_->Data, Mine_->Code());
    // The enrolment depends on the code only when his consent is assumed; otherwise refreshing the
    // parts that show the applicant is enough. A code not found also goes this way, which takes
    // the assumed consent from the previous applicant.
    if (AsConsent_->isChecked() && ViewConsent_->isChecked()) {
        Reenrol();
    } else {
        Mine_->Show(Day_.get(), Found_,
                    Found_ < 0 && !Mine_->Code().empty() ? Ru(Mine_->Code()) : QString());
        if (Diff_->Active())
            Diff_->Show(*Day_, Mine_->Code());
    }
    if (Found_ < 0) {
        // Fills the list anew so that the previous applicant's row is no longer marked.
        FillList();
        return;
    }
    // His group in the list: the selected one if he applies there, else his enrolled one, else
    // his first choice.
    const today::TRanking& r = Day_->Ranking;
    const uint32_t first = r.ApplicantStart[size_t(Found_)],
                   end = r.ApplicantStart[size_t(Found_) + 1];
    int32_t group = -1;
    for (uint32_t k = first; k < end; ++k)
        if (Day_->Data.Applications[size_t(r.ByApplicant[k])].Group == SelectedGroup())
            group = SelectedGroup();
    // Enrolled holds an index into Applications, not a group, and is negative for an applicant not
    // enrolled.
    if (group < 0 && Day_->Enrolment.Enrolled[size_t(Found_)] >= 0)
        group = Day_->Data.Applications[size_t(Day_->Enrolment.Enrolled[size_t(Found_)])].Group;
    if (group < 0 && first < end)
        group = Day_->Data.Applications[size_t(r.ByApplicant[first])].Group;
    SelectGroup(group >= 0 ? group : SelectedGroup());
}

void TFormToday::closeEvent(QCloseEvent* event) {
    if (Busy_) {
        // The load ends first; the window goes once it has.
        CloseAsked_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Closing hides the window without destroying it, so the splitters are saved here, under the keys
// the constructor reads.
void TFormToday::hideEvent(QHideEvent* event) {
    remembered::KeepState(kMainKey, Main_->saveState());
    remembered::KeepState(kListsKey, Lists_->saveState());
    remembered::KeepState(kMineKey, Mine_->Splitter()->saveState());
    QWidget::hideEvent(event);
}
