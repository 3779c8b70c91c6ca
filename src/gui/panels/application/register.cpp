// Registration of the user's own application as applicant "E001".
#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "data/loader.h"
#include "data/model.h"
#include "entry/form.h"
#include "entry/scores.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

// The result colours of the rows, by the specialty each row shows: the compaction may move a
// specialty to another row, and its colour goes with it.
struct TRowColour {
    QString Spec;
    QColor Fak;
    QColor SpecColour;
};

} // namespace

void TApplicationPanel::bAddClick(QObject*) {
    // A refused registration changes nothing of what was there, the colours the last run gave
    // the rows included: its lists are still on screen.
    std::vector<TRowColour> shown;
    for (int row = 1; row <= 5; ++row)
        if (HasChoice(SpecBox(row)))
            shown.push_back(
                {BoxText(SpecBox(row)), ControlColor(FakBox(row)), ControlColor(SpecBox(row))});
    ColorMyReset();
    DelSpaceSpec();
    CheckForm();
    if (ErrLevel >= 2) {
        for (int row = 1; row <= 5; ++row)
            for (const TRowColour& c : shown)
                if (HasChoice(SpecBox(row)) && BoxText(SpecBox(row)) == c.Spec) {
                    SetControlColor(FakBox(row), c.Fak);
                    SetControlColor(SpecBox(row), c.SpecColour);
                }
        ShowMessage(W("Проверьте корректность данных в выделенных полях!"));
        return;
    }
    StoreMy(MyState);
    Stored_();
    const std::string accepted =
        W("Ваше заявление принято к участию в конкурсе. Ваш регистрационный номер - E001");
    if (MyState == 1) {
        MyState = 2;
        ShowMessage(accepted);
    } else {
        ShowMessage(W("Изменения в заявлении приняты!"));
    }
    Status_(accepted);
}

// Enter in the registration button registers exactly as a click does: the button clicks
// itself, so bAddClick runs once, with the button as sender.
void TApplicationPanel::bAddKeyPress(QObject* sender, char& key) {
    if (key != 13)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        button->click();
    else
        bAddClick(sender);
}

void TApplicationPanel::StoreMy(uint16_t state) {
    TFormValues form;
    form.Surname = FromQ(e101a->text());
    form.Name = FromQ(e102i->text());
    form.Patronymic = FromQ(e103i->text());
    form.Document = FromQ(BoxText(c171u));
    form.Benefit = FromQ(BoxText(c185i));
    form.BenefitIndex = c185i->currentIndex();
    for (int row = 1; row <= 5; ++row)
        form.Rows[row - 1] = {FromQ(BoxText(FakBox(row))), FromQ(BoxText(SpecBox(row)))};
    for (size_t k = 0; k < EkzNames.size(); ++k)
        form.Ekz[k] = EkzBal(EkzNames[k]);
    form.Count5 = FromQ(e174n->text());
    form.Count4 = FromQ(e175n->text());
    form.Count3 = FromQ(e176n->text());
    StoreMyRecords(form, state == 1);
}

uint16_t TApplicationPanel::LgotaType() {
    return LgotaKind(c185i->currentIndex(), FromQ(BoxText(c185i)));
}

std::string TApplicationPanel::EkzBal(const std::string& name) {
    const QLineEdit* e = EkzEdit(name);
    return e ? FromQ(e->text()) : std::string("0");
}

int32_t TApplicationPanel::ProfBal(const std::string& path) {
    if (path.empty())
        return 0;
    return ProfBalOf(ExamList(path), [this](const std::string& name) { return EkzBal(name); });
}

int32_t TApplicationPanel::SumBal(const std::string& path) {
    if (path.empty())
        return 0;
    return SumBalOf(ExamList(path), [this](const std::string& name) { return EkzBal(name); });
}
