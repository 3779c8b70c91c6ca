// The form's own events and the fills of its boxes at start-up.
#include "gui/panels/application/apppanel.h"

#include "conf/names.h"
#include "entry/advice.h"
#include "entry/rules.h"
#include "entry/scores.h"
#include "gui/panels/application/tips.h"
#include "gui/widgets/comboitems.h"
#include "gui/widgets/dropdownlist.h"
#include "gui/widgets/fields.h"
#include "gui/widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

void TApplicationPanel::Wire() {
    // Only a change of the selection by the user: neither changes made from code nor a pick
    // of the item a box already shows raise a handler.
    for (const TPriorityRow& r : Rows_) {
        TDropDownList* fak = r.Fak;
        TDropDownList* spec = r.Spec;
        QToolButton* del = r.Delete;
        connect(fak, &TDropDownList::SelectionChanged, this, [this, fak] { FakChange(fak); });
        connect(spec, &TDropDownList::SelectionChanged, this, [this, spec] { SpecChange(spec); });
        connect(del, &QToolButton::clicked, this, [this, del] { sbDelSpecClick(del); });
    }
    connect(bAdd, &QPushButton::clicked, this, [this] { bAddClick(bAdd); });
}

// The faculty boxes and the benefit box list exactly the catalogue's faculty groups and
// benefits (the specialty fill and the benefit kind look these texts up there), so their
// items are taken from the catalogue itself.
void TApplicationPanel::FillLists() {
    for (const TPriorityRow& r : Rows_) {
        TComboBoxItems items(r.Fak);
        FillBox(items, CatalogueNames().SpecialtiesPath);
        items.SetItemIndex(-1);
    }
    TComboBoxItems benefits(c185i);
    FillBox(benefits, CatalogueNames().BenefitsPath);
    ShowRules();
}

// Each exam field and its label tell the field's bounds before any check.
void TApplicationPanel::ShowRules() {
    for (size_t i = 0; i < Exams_.size(); ++i) {
        const QString tip = Q(RuleTip(ReadTest(EkzNames[i])));
        Tips_->SetRest(Exams_[i], tip);
        Tips_->SetRest(ExamLabels_[i], tip);
    }
}

void TApplicationPanel::ResetSpecBoxes() {
    for (const TPriorityRow& r : Rows_) {
        TComboBoxItems items(r.Spec);
        ResetFieldBox(items);
    }
}

bool TApplicationPanel::IsField(const QObject* o) const {
    return o && std::find(Fields_.begin(), Fields_.end(), o) != Fields_.end();
}

bool TApplicationPanel::IsAddButton(const QObject* o) const {
    return o && o == bAdd;
}

QWidget* TApplicationPanel::FirstField() const {
    return e101a;
}

void TApplicationPanel::WatchKeys(QObject* filter) {
    for (QWidget* w : Fields_)
        w->installEventFilter(filter);
    bAdd->installEventFilter(filter);
}

void TApplicationPanel::FieldExit(QObject* field) {
    if (!field)
        return;
    if (field == e101a || field == e102i || field == e103i)
        FIOExit(field);
    else if (field == e174n || field == e175n || field == e176n)
        AttBalExit(field);
}

void TApplicationPanel::MarkError(QObject* control, int level) {
    MarkFieldError(control, level, ErrLevel);
}
