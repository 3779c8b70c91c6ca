// Exam fields painted for the chosen specialties, and the colour resets of the form.
#include "conf/store.h"
#include "entry/scores.h"
#include "gui/chances/rowhints.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"

#include <QComboBox>
#include <QLineEdit>

// Matches by position: the field at index i of Exams_ belongs to name i of EkzNames, so both must
// keep one order. An unknown name gives null, which callers test for.
QLineEdit* TApplicationPanel::EkzEdit(const std::string& name) {
    for (size_t i = 0; i < EkzNames.size() && i < Exams_.size(); ++i)
        if (name == EkzNames[i])
            return Exams_[i];
    return nullptr;
}

void TApplicationPanel::ResetColor() {
    for (QLineEdit* e : Exams_)
        SetControlColor(e, clWindow());
}

// Adds green to the fields of one specialty and clears nothing, so calls for several rows add up.
void TApplicationPanel::ColorSpec(const std::string& path) {
    if (path.empty())
        return;
    std::string list = ExamList(path);
    while (!list.empty())
        if (QLineEdit* e = EkzEdit(SplitAt(list, "+")))
            SetControlColor(e, VclColor(clLightGreen));
}

void TApplicationPanel::ColorEkz() {
    // The reset has to come first: without it, exams of a specialty no longer chosen would stay
    // green.
    ResetColor();
    for (int row = 1; row <= 5; ++row)
        ColorSpec(FromQ(BoxText(FakBox(row))) + Sep + FromQ(BoxText(SpecBox(row))));
}

void TApplicationPanel::ColorMyReset() {
    for (int row = 1; row <= 5; ++row) {
        SetControlColor(FakBox(row), clWindow());
        SetControlColor(SpecBox(row), clWindow());
    }
    ClearRowHints(*this);
}
