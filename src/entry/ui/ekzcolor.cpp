// Exam fields painted for the chosen specialties, and the colour resets of the form.
#include "app/colors.h"
#include "app/unitmain.h"
#include "conf/store.h"
#include "entry/scores.h"
#include "entry/ui/rows.h"
#include "text/qtext.h"

#include <QComboBox>
#include <QLineEdit>

QLineEdit* TFormMain::EkzEdit(const std::string& name) {
    // Paired with EkzNames by index, so both lists must keep the same order.
    QLineEdit* const fields[] = {e140n, e143n, e146n, e149n, e152n, e155n, e158n, e161n};
    for (size_t i = 0; i < EkzNames.size(); ++i)
        if (name == EkzNames[i])
            return fields[i];
    return nullptr;
}

void TFormMain::ResetColor() {
    for (QLineEdit* e : {e140n, e143n, e146n, e149n, e152n, e155n, e158n, e161n})
        SetControlColor(e, clWindow());
}

void TFormMain::ColorSpec(const std::string& path) {
    if (path.empty())
        return;
    // SplitAt takes one exam name off the front of list on each pass, which is what ends the loop.
    // Names without a field are skipped.
    std::string list = ExamList(path);
    while (!list.empty())
        if (QLineEdit* e = EkzEdit(SplitAt(list, "+")))
            SetControlColor(e, VclColor(clLightGreen));
}

void TFormMain::ColorEkz() {
    // ColorSpec only adds colour, so the reset must come first, or exams of an earlier choice
    // would stay green. The rows then add up: a field is green when at least one chosen specialty
    // needs it.
    ResetColor();
    for (int row = 1; row <= 5; ++row)
        ColorSpec(FromQ(BoxText(FakBox(row))) + Sep + FromQ(BoxText(SpecBox(row))));
}

void TFormMain::ColorMyReset() {
    for (int row = 1; row <= 5; ++row) {
        SetControlColor(FakBox(row), clWindow());
        SetControlColor(SpecBox(row), clWindow());
    }
}
