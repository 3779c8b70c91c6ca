// Layout of the application form GroupBox4: applicant, document, benefit, the five priority
// rows, the exam results, the certificate and the registration button.
#include "gui/panels/application/apppanel.h"

#include "conf/names.h"
#include "gui/panels/application/tips.h"
#include "gui/widgets/comboitems.h"
#include "gui/widgets/components.h"
#include "gui/widgets/designer.h"
#include "gui/widgets/dropdownlist.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <tuple>
#include <utility>

namespace {

constexpr int kNameWidth = 240;
constexpr int kDocumentWidth = 110;
constexpr int kBenefitWidth = 300;
constexpr int kFacultyWidth = 66;
constexpr int kSpecialtyWidth = 350;
constexpr int kScoreWidth = 44;
constexpr int kAddWidth = 190;
constexpr int kAddHeight = 40;
// Minimum height given to grid rows that hold no widget, which sets the sections of a column
// apart.
constexpr int kSectionGap = 14;

// The grid is made without a parent; the addLayout call that later places it in another layout
// hands it to Qt's ownership.
QGridLayout* NewGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    return grid;
}

} // namespace

// Creates just the tooltip keeper. Every widget pointer stays null until Build runs, so Build
// comes before any method that reads a field. The component list and the designer are held by
// reference and must outlive the panel.
TApplicationPanel::TApplicationPanel(TComponentList& components, TDesigner& designer,
                                     TStored stored, TStatus status)
    : Components_(components), Designer_(designer), Stored_(std::move(stored)),
      Status_(std::move(status)), Tips_(std::make_unique<TFieldTips>()) {}

// Defined here because the header merely declares TFieldTips, and unique_ptr needs the complete
// type to delete it.
TApplicationPanel::~TApplicationPanel() = default;

const std::vector<QObject*>& TApplicationPanel::Components() const {
    return Components_.Items();
}

// Meant to run once: the section builders create the widgets and store their pointers, and the
// steps after them read those pointers. BuildApplicant must precede BuildExams, because it assigns
// Labels_ as a whole while BuildExams adds to it.
QGroupBox* TApplicationPanel::Build(QWidget* parent) {
    GroupBox4 = Designer_.Make<QGroupBox>(parent, "GroupBox4");
    GroupBox4->setTitle(Q(W(" Подача нового заявления ")));

    auto* left = NewGrid();
    BuildApplicant(left);
    BuildPriorities(left);
    auto* right = NewGrid();
    BuildExams(right);

    auto* columns = new QHBoxLayout(GroupBox4);
    columns->setContentsMargins(10, 12, 10, 10);
    columns->setSpacing(24);
    columns->addLayout(left);
    columns->addLayout(right);
    // The trailing stretch takes the spare width, so both columns keep to the left when the window
    // grows.
    columns->addStretch(1);
    // Copies the widget pointers into Fields_, so it needs all sections built, and the loops below
    // would find nothing to walk without it.
    SetFieldOrder();
    // The label beside a field is its name for a screen reader.
    for (QWidget* field : Fields_)
        if (const auto it = Labels_.find(field); it != Labels_.end()) {
            // The document and benefit boxes and the ten priority boxes have no entry in Labels_;
            // their own builders give them their accessible names.
            it->second->setBuddy(field);
            field->setAccessibleName(it->second->text());
        }
    Wire();
    for (QWidget* field : Fields_)
        Tips_->Watch(field);
    // The exam labels are not among Fields_, so they are watched separately for their tooltips to
    // work as those of the fields do.
    for (QLabel* label : ExamLabels_)
        Tips_->Watch(label);
    return GroupBox4;
}

// Fills rows 0 to 4 of the left grid, rows 2 and 4 being gaps. BuildPriorities goes on from row 5
// of the same grid, so a row added here shifts the numbers there.
void TApplicationPanel::BuildApplicant(QGridLayout* grid) {
    QLabel* lAbit = Designer_.MakeLabel(GroupBox4, "lAbit", "Абитуриент", true);
    QLabel* lFam = Designer_.MakeLabel(GroupBox4, "lFam", "Фамилия");
    e101a = Designer_.MakeEdit(GroupBox4, "e101a", kNameWidth);
    QLabel* lName = Designer_.MakeLabel(GroupBox4, "lName", "Имя");
    e102i = Designer_.MakeEdit(GroupBox4, "e102i", kNameWidth);
    QLabel* lOtc = Designer_.MakeLabel(GroupBox4, "lOtc", "Отчество");
    e103i = Designer_.MakeEdit(GroupBox4, "e103i", kNameWidth);

    auto* names = NewGrid();
    names->addWidget(lFam, 0, 0);
    names->addWidget(e101a, 0, 1);
    names->addWidget(lName, 1, 0);
    names->addWidget(e102i, 1, 1);
    names->addWidget(lOtc, 2, 0);
    names->addWidget(e103i, 2, 1);
    // Column 2 is empty and takes the spare width, which keeps the fields next to their labels.
    names->setColumnStretch(2, 1);
    // Replaces the whole map, so entries made earlier would be lost. Caption reads these label
    // texts for the messages of the form check.
    Labels_ = {{e101a, lFam}, {e102i, lName}, {e103i, lOtc}};

    QLabel* lAtt = Designer_.MakeLabel(GroupBox4, "lAtt", "Документ об образовании", true);
    c171u = Designer_.MakeCombo(GroupBox4, "c171u", kDocumentWidth);
    AddComboItem(c171u, CatalogueNames().Original);
    AddComboItem(c171u, CatalogueNames().Copy);
    // The original is the first item and therefore the default; the box starts with a choice made.
    c171u->setCurrentIndex(0);
    QLabel* lLgot = Designer_.MakeLabel(GroupBox4, "lLgot", "Льготы", true);
    // Left without items here; FillLists supplies the benefits from the catalogue.
    c185i = Designer_.MakeCombo(GroupBox4, "c185i", kBenefitWidth);

    auto* papers = NewGrid();
    papers->setHorizontalSpacing(24);
    papers->addWidget(lAtt, 0, 0);
    papers->addWidget(c171u, 1, 0, Qt::AlignLeft);
    papers->addWidget(lLgot, 0, 1);
    papers->addWidget(c185i, 1, 1, Qt::AlignLeft);
    papers->setColumnStretch(2, 1);
    // These two labels stand above their boxes and are not put in Labels_, so the buddy and the
    // accessible name are set here rather than in Build. Caption falls back to the component name
    // for both boxes.
    lAtt->setBuddy(c171u);
    c171u->setAccessibleName(lAtt->text());
    lLgot->setBuddy(c185i);
    c185i->setAccessibleName(lLgot->text());

    grid->addWidget(lAbit, 0, 0);
    grid->addLayout(names, 1, 0);
    grid->setRowMinimumHeight(2, kSectionGap);
    grid->addLayout(papers, 3, 0);
    grid->setRowMinimumHeight(4, kSectionGap);
}

// Builds the five rows as a table of its own, with the headings in table row 0 and priority n in
// table row n. Rows_[i] holds priority i + 1, the numbering that FakBox and SpecBox rely on.
void TApplicationPanel::BuildPriorities(QGridLayout* grid) {
    QLabel* lSpec =
        Designer_.MakeLabel(GroupBox4, "lSpec", "Специальности в порядке приоритета", true);
    QLabel* Label2 = Designer_.MakeLabel(GroupBox4, "Label2", "Группы");
    QLabel* Label3 = Designer_.MakeLabel(GroupBox4, "Label3", "Специальности");

    struct TRowNames {
        const char* Names[4];
        const char* Caption;
    };
    // The names matter beyond the layout: CheckForm reads a component's rule by its name and skips
    // names whose second character is not '1'. So c116i and c121r are checked, while sbDelSpec1 is
    // passed over.
    static constexpr TRowNames kRows[] = {
        {{"lSpec1", "c116i", "c121r", "sbDelSpec1"}, "1)"},
        {{"lSpec2", "c117i", "c122r", "sbDelSpec2"}, "2)"},
        {{"lSpec3", "c118i", "c123r", "sbDelSpec3"}, "3)"},
        {{"lSpec4", "c119i", "c124r", "sbDelSpec4"}, "4)"},
        {{"lSpec5", "c120i", "c125r", "sbDelSpec5"}, "5)"},
    };
    // The loop below indexes kRows by the index of Rows_, so the two must have the same length.
    static_assert(std::size(kRows) == std::tuple_size_v<decltype(Rows_)>);

    auto* table = NewGrid();
    table->addWidget(Label2, 0, 1);
    table->addWidget(Label3, 0, 2);
    int at = 1;
    for (size_t i = 0; i < Rows_.size(); ++i) {
        const TRowNames& n = kRows[i];
        TPriorityRow& r = Rows_[i];
        r.Label = Designer_.MakeLabel(GroupBox4, n.Names[0], n.Caption);
        r.Fak = Designer_.MakeCombo(GroupBox4, n.Names[1], kFacultyWidth);
        r.Spec = Designer_.MakeCombo(GroupBox4, n.Names[2], kSpecialtyWidth);
        r.Spec->SetItemTextTip(true); // the names are longer than the box
        r.Delete = Designer_.Make<QToolButton>(GroupBox4, n.Names[3]);
        r.Delete->setIcon(DeleteIcon());
        r.Delete->setIconSize(QSize(12, 12));
        r.Delete->setToolTip(Q(W("Удаление специальности")));
        r.Delete->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        // The row's number is all its label says; a screen reader needs the whole of it.
        const QString priority = Q(W("Приоритет ")) + QString::number(i + 1);
        // For i = 0 the two boxes are announced as "Приоритет 1: группа" and "Приоритет 1:
        // специальность".
        r.Fak->setAccessibleName(priority + Q(W(": группа")));
        r.Spec->setAccessibleName(priority + Q(W(": специальность")));
        r.Delete->setAccessibleName(Q(W("Удалить приоритет ")) + QString::number(i + 1));
        table->addWidget(r.Label, at, 0);
        table->addWidget(r.Fak, at, 1);
        table->addWidget(r.Spec, at, 2);
        table->addWidget(r.Delete, at, 3);
        ++at;
    }
    table->setColumnStretch(4, 1);

    grid->addWidget(lSpec, 5, 0);
    grid->addLayout(table, 6, 0);
    // Row 7 is empty and takes the spare height, so the sections above stay together at the top.
    grid->setRowStretch(7, 1);
}

// The running row number gives: 0 the heading, 1 to 8 the exams, 9 a gap, 10 the certificate
// heading, 11 to 13 the counts, 14 the stretch, 15 the button. Adding an exam moves everything
// below it without further edits here.
void TApplicationPanel::BuildExams(QGridLayout* grid) {
    QLabel* lResult = Designer_.MakeLabel(GroupBox4, "lResult", "Результаты экзаменов", true);
    struct TExam {
        const char* LabelName;
        const char* EditName;
        const char* Caption;
    };
    // The order must be that of EkzNames: EkzEdit finds a field by the index of its name, so
    // swapping two entries here would attach scores to the wrong exams.
    static constexpr TExam kExams[] = {
        {"l1B0i", "e140n", "Математика"},        {"l1B1i", "e143n", "Физика"},
        {"l1B2i", "e146n", "Информатика и ИКТ"}, {"l1B3i", "e149n", "История"},
        {"l1B4i", "e152n", "Обществознание"},    {"l1B5i", "e155n", "Рисунок"},
        {"l1B6i", "e158n", "Русский язык"},      {"l1B7i", "e161n", "Иностранный язык"},
    };
    static_assert(std::size(kExams) == std::tuple_size_v<decltype(Exams_)>);
    grid->addWidget(lResult, 0, 0, 1, 2);
    int at = 1;
    for (size_t i = 0; i < Exams_.size(); ++i) {
        QLabel* label = Designer_.MakeLabel(GroupBox4, kExams[i].LabelName, kExams[i].Caption);
        Exams_[i] = Designer_.MakeEdit(GroupBox4, kExams[i].EditName, kScoreWidth);
        ExamLabels_[i] = label;
        Labels_[Exams_[i]] = label;
        grid->addWidget(label, at, 0);
        grid->addWidget(Exams_[i], at, 1);
        ++at;
    }
    grid->setRowMinimumHeight(at++, kSectionGap);

    QLabel* lBallsAtt = Designer_.MakeLabel(GroupBox4, "lBallsAtt", "Аттестат", true);
    grid->addWidget(lBallsAtt, at++, 0, 1, 2);
    struct TCount {
        // A reference to the panel's own pointer, so the assignment to c.Edit below sets e174n,
        // e175n or e176n itself. The const of the table does not reach through the reference.
        QLineEdit*& Edit;
        const char* LabelName;
        const char* EditName;
        const char* Caption;
    };
    const TCount counts[] = {
        {e174n, "lNum5", "e174n", "Количество оценок \"5\""},
        {e175n, "lNum4", "e175n", "Количество оценок \"4\""},
        {e176n, "lNum3", "e176n", "Количество оценок \"3\""},
    };
    for (const TCount& c : counts) {
        QLabel* label = Designer_.MakeLabel(GroupBox4, c.LabelName, c.Caption);
        c.Edit = Designer_.MakeEdit(GroupBox4, c.EditName, kScoreWidth);
        Labels_[c.Edit] = label;
        grid->addWidget(label, at, 0);
        grid->addWidget(c.Edit, at, 1);
        ++at;
    }
    // The empty row takes the spare height and pushes the button to the bottom of the form.
    grid->setRowStretch(at++, 1);

    bAdd = Designer_.MakeButton(GroupBox4, "bAdd", "Регистрация заявления");
    bAdd->setFixedSize(kAddWidth, kAddHeight);
    grid->addWidget(bAdd, at, 0, 1, 2, Qt::AlignRight);
}

// The 26 fields in the order Enter and Tab walk them, then the registration button.
void TApplicationPanel::SetFieldOrder() {
    // 5 applicant fields, 5 rows of 2 boxes, 8 exams and 3 counts make 26. The delete buttons are
    // left out, as they take no focus.
    Fields_ = {e101a, e102i, e103i, c171u, c185i};
    for (const TPriorityRow& r : Rows_) {
        Fields_.push_back(r.Fak);
        Fields_.push_back(r.Spec);
    }
    Fields_.insert(Fields_.end(), Exams_.begin(), Exams_.end());
    Fields_.insert(Fields_.end(), {e174n, e175n, e176n});
    QWidget* previous = nullptr;
    for (QWidget* w : Fields_) {
        // Qt sets the order pair by pair, so each field is linked to the one before it; the first
        // has no predecessor.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // After the loop previous is the last count field, e176n, and the button follows it.
    QWidget::setTabOrder(previous, bAdd);
}
