// Layout of the application form GroupBox4: applicant, document, benefit, the five priority
// rows, the exam results, the certificate and the registration button.
#include "app/comboitems.h"
#include "app/glyphs.h"
#include "app/unitmain.h"
#include "conf/names.h"
#include "text/cp1251.h"
#include "text/qtext.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kNameWidth = 240;
constexpr int kDocumentWidth = 110;
constexpr int kBenefitWidth = 300;
constexpr int kFacultyWidth = 66;
constexpr int kSpecialtyWidth = 350;
constexpr int kScoreWidth = 44;
constexpr int kAddWidth = 190;
constexpr int kAddHeight = 40;
constexpr int kSectionGap = 14;

// The grid starts without a parent; addLayout later hands it to the enclosing layout, which then
// owns it.
QGridLayout* NewGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    return grid;
}

} // namespace

// GroupShow must exist already. BuildApplicant and BuildPriorities share the left grid by fixed
// row numbers, 0 to 4 and 5 to 7, so a row added to the first means renumbering the second.
void TFormMain::BuildForm() {
    GroupBox4 = Make<QGroupBox>(GroupShow, "GroupBox4");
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
    // The empty stretch takes the spare width, so the two columns stay together at the left.
    columns->addStretch(1);
}

void TFormMain::BuildApplicant(QGridLayout* grid) {
    lAbit = MakeLabel(GroupBox4, "lAbit", "Абитуриент", true);
    lFam = MakeLabel(GroupBox4, "lFam", "Фамилия");
    e101a = MakeEdit(GroupBox4, "e101a", kNameWidth);
    lName = MakeLabel(GroupBox4, "lName", "Имя");
    e102i = MakeEdit(GroupBox4, "e102i", kNameWidth);
    lOtc = MakeLabel(GroupBox4, "lOtc", "Отчество");
    e103i = MakeEdit(GroupBox4, "e103i", kNameWidth);

    // A grid of its own keeps the label column as narrow as these three labels; the empty column 2
    // takes the spare width and holds the fields beside them.
    auto* names = NewGrid();
    names->addWidget(lFam, 0, 0);
    names->addWidget(e101a, 0, 1);
    names->addWidget(lName, 1, 0);
    names->addWidget(e102i, 1, 1);
    names->addWidget(lOtc, 2, 0);
    names->addWidget(e103i, 2, 1);
    names->setColumnStretch(2, 1);

    lAtt = MakeLabel(GroupBox4, "lAtt", "Документ об образовании", true);
    c171u = MakeCombo(GroupBox4, "c171u", kDocumentWidth);
    AddComboItem(c171u, CatalogueNames().Original);
    AddComboItem(c171u, CatalogueNames().Copy);
    // Index 0 is the item added first, CatalogueNames().Original. The call has to follow the
    // additions, since an empty combo box has no item to select.
    c171u->setCurrentIndex(0);
    lLgot = MakeLabel(GroupBox4, "lLgot", "Льготы", true);
    c185i = MakeCombo(GroupBox4, "c185i", kBenefitWidth);

    auto* papers = NewGrid();
    papers->setHorizontalSpacing(24);
    papers->addWidget(lAtt, 0, 0);
    papers->addWidget(c171u, 1, 0, Qt::AlignLeft);
    papers->addWidget(lLgot, 0, 1);
    papers->addWidget(c185i, 1, 1, Qt::AlignLeft);
    papers->setColumnStretch(2, 1);

    grid->addWidget(lAbit, 0, 0);
    grid->addLayout(names, 1, 0);
    // Rows 2 and 4 hold no widget; their minimum height alone makes the gap between the sections.
    grid->setRowMinimumHeight(2, kSectionGap);
    grid->addLayout(papers, 3, 0);
    grid->setRowMinimumHeight(4, kSectionGap);
}

void TFormMain::BuildPriorities(QGridLayout* grid) {
    lSpec = MakeLabel(GroupBox4, "lSpec", "Специальности в порядке приоритета", true);
    Label2 = MakeLabel(GroupBox4, "Label2", "Группы");
    Label3 = MakeLabel(GroupBox4, "Label3", "Специальности");

    // The pointer members are references to the form's own pointers, so an assignment through a
    // row sets, say, lSpec1 itself, even though the table is const. Their values are not read
    // before the loop has filled them.
    struct TRow {
        QLabel*& Label;
        QComboBox*& Faculty;
        QComboBox*& Specialty;
        QToolButton*& Delete;
        // In the order label, faculty, specialty, delete button, as the loop takes them by index.
        const char* Names[4];
        const char* Caption;
    };
    const TRow rows[] = {
        {lSpec1, c116i, c121r, sbDelSpec1, {"lSpec1", "c116i", "c121r", "sbDelSpec1"}, "1)"},
        {lSpec2, c117i, c122r, sbDelSpec2, {"lSpec2", "c117i", "c122r", "sbDelSpec2"}, "2)"},
        {lSpec3, c118i, c123r, sbDelSpec3, {"lSpec3", "c118i", "c123r", "sbDelSpec3"}, "3)"},
        {lSpec4, c119i, c124r, sbDelSpec4, {"lSpec4", "c119i", "c124r", "sbDelSpec4"}, "4)"},
        {lSpec5, c120i, c125r, sbDelSpec5, {"lSpec5", "c120i", "c125r", "sbDelSpec5"}, "5)"},
    };

    auto* table = NewGrid();
    table->addWidget(Label2, 0, 1);
    table->addWidget(Label3, 0, 2);
    // Row 0 has the two column titles, so priority 1 goes to row 1 and priority 5 to row 5.
    int at = 1;
    for (const TRow& r : rows) {
        r.Label = MakeLabel(GroupBox4, r.Names[0], r.Caption);
        r.Faculty = MakeCombo(GroupBox4, r.Names[1], kFacultyWidth);
        r.Specialty = MakeCombo(GroupBox4, r.Names[2], kSpecialtyWidth);
        r.Delete = Make<QToolButton>(GroupBox4, r.Names[3]);
        r.Delete->setIcon(DeleteIcon());
        r.Delete->setIconSize(QSize(12, 12));
        r.Delete->setToolTip(Q(W("Удаление специальности")));
        r.Delete->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        table->addWidget(r.Label, at, 0);
        table->addWidget(r.Faculty, at, 1);
        table->addWidget(r.Specialty, at, 2);
        table->addWidget(r.Delete, at, 3);
        ++at;
    }
    table->setColumnStretch(4, 1);

    // Continues below the rows of BuildApplicant. The empty row 7 takes the spare height and keeps
    // the form at the top.
    grid->addWidget(lSpec, 5, 0);
    grid->addLayout(table, 6, 0);
    grid->setRowStretch(7, 1);
}

// Rows are counted by "at" as they are laid: exams 1 to 8, gap 9, certificate title 10, counts 11
// to 13, stretch 14, button 15. One more exam in the table shifts the later rows by itself, but
// its field must also be entered in SetFieldOrder.
void TFormMain::BuildExams(QGridLayout* grid) {
    lResult = MakeLabel(GroupBox4, "lResult", "Результаты экзаменов", true);
    struct TExam {
        QLabel*& Label;
        QLineEdit*& Edit;
        const char* LabelName;
        const char* EditName;
        const char* Caption;
    };
    const TExam exams[] = {
        {l1B0i, e140n, "l1B0i", "e140n", "Математика"},
        {l1B1i, e143n, "l1B1i", "e143n", "Физика"},
        {l1B2i, e146n, "l1B2i", "e146n", "Информатика и ИКТ"},
        {l1B3i, e149n, "l1B3i", "e149n", "История"},
        {l1B4i, e152n, "l1B4i", "e152n", "Обществознание"},
        {l1B5i, e155n, "l1B5i", "e155n", "Рисунок"},
        {l1B6i, e158n, "l1B6i", "e158n", "Русский язык"},
        {l1B7i, e161n, "l1B7i", "e161n", "Иностранный язык"},
    };
    grid->addWidget(lResult, 0, 0, 1, 2);
    int at = 1;
    for (const TExam& e : exams) {
        e.Label = MakeLabel(GroupBox4, e.LabelName, e.Caption);
        e.Edit = MakeEdit(GroupBox4, e.EditName, kScoreWidth);
        grid->addWidget(e.Label, at, 0);
        grid->addWidget(e.Edit, at, 1);
        ++at;
    }
    grid->setRowMinimumHeight(at++, kSectionGap);

    lBallsAtt = MakeLabel(GroupBox4, "lBallsAtt", "Аттестат", true);
    grid->addWidget(lBallsAtt, at++, 0, 1, 2);
    struct TCount {
        QLabel*& Label;
        QLineEdit*& Edit;
        const char* LabelName;
        const char* EditName;
        const char* Caption;
    };
    const TCount counts[] = {
        {lNum5, e174n, "lNum5", "e174n", "Количество оценок \"5\""},
        {lNum4, e175n, "lNum4", "e175n", "Количество оценок \"4\""},
        {lNum3, e176n, "lNum3", "e176n", "Количество оценок \"3\""},
    };
    for (const TCount& c : counts) {
        c.Label = MakeLabel(GroupBox4, c.LabelName, c.Caption);
        c.Edit = MakeEdit(GroupBox4, c.EditName, kScoreWidth);
        grid->addWidget(c.Label, at, 0);
        grid->addWidget(c.Edit, at, 1);
        ++at;
    }
    // This empty row takes the spare height and so pushes the button to the bottom of the column.
    grid->setRowStretch(at++, 1);

    bAdd = MakeButton(GroupBox4, "bAdd", "Регистрация заявления");
    bAdd->setFixedSize(kAddWidth, kAddHeight);
    grid->addWidget(bAdd, at, 0, 1, 2, Qt::AlignRight);
}

// The 26 fields in the order Enter and Tab walk them, then the registration button.
void TFormMain::SetFieldOrder() {
    // The pointers are copied here, so BuildForm must have run; WireEvents puts the event filter
    // on the widgets of this list, so it has to come afterwards. A field left out gets neither
    // Next for its keys nor FieldExit when the focus leaves it.
    FormFields_ = {e101a, e102i, e103i, c171u, c185i, c116i, c121r, c117i, c122r,
                   c118i, c123r, c119i, c124r, c120i, c125r, e140n, e143n, e146n,
                   e149n, e152n, e155n, e158n, e161n, e174n, e175n, e176n};
    QWidget* previous = nullptr;
    // Links neighbours in pairs: e101a to e102i, e102i to e103i and so on; the first has no
    // predecessor. After the loop previous is e176n, which leads to bAdd.
    for (QWidget* w : FormFields_) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    QWidget::setTabOrder(previous, bAdd);
}
