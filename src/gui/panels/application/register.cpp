// Registration of the user's own application as applicant "E001".
#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "data/loader.h"
#include "data/model.h"
#include "entry/scores.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/message.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

const std::string& MyRegNom() {
    static const std::string nom = "E001";
    return nom;
}

std::string Initial(const QLineEdit* e) {
    return FromQ(e->text()).substr(0, 1) + ".";
}

} // namespace

void TApplicationPanel::bAddClick(QObject*) {
    ColorMyReset();
    DelSpaceSpec();
    CheckForm();
    if (ErrLevel >= 2) {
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
    // Everything is worked out before MA and MB change, so that they change as a whole.
    TMA me;
    me.RegNom = MyRegNom();
    me.FIO = FromQ(e101a->text()) + " " + Initial(e102i) + Initial(e103i);
    me.Orig = FromQ(BoxText(c171u)) == CatalogueNames().Original ? 1 : 0;
    me.AttBal = AttAverage(FromQ(e174n->text()), FromQ(e175n->text()), FromQ(e176n->text()));
    me.Lgota = LgotaType();
    me.Place = -1;

    // A later registration overwrites the user's applicant, which is the last one; should it
    // be missing, a new one is added rather than a dataset applicant overwritten.
    const bool append = state == 1 || MA.empty() || MA.back().RegNom != MyRegNom();
    const auto abit = static_cast<int32_t>(append ? MA.size() : MA.size() - 1);

    std::vector<TMB> apps;
    for (int row = 1; row <= 5; ++row) {
        const std::string item = FromQ(BoxText(SpecBox(row)));
        if (item.empty())
            continue;
        const std::string path = FromQ(BoxText(FakBox(row))) + Sep + item;
        TMB app;
        app.Abit = abit;
        app.Prior = static_cast<uint16_t>(row);
        app.Spec = SpecIndex(SpecCode(item));
        app.SumBal = static_cast<uint16_t>(SumBal(path));
        app.ProfBal = static_cast<uint16_t>(ProfBal(path));
        apps.push_back(app);
    }

    if (append)
        MA.push_back(me);
    else
        MA.back() = me;
    // The dataset's own applications stay; the user's earlier ones go.
    MB.resize(std::min(MB.size(), MemoBCount()));
    MB.insert(MB.end(), apps.begin(), apps.end());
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
