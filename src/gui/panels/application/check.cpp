// The check of the whole application form before registration, and the exit handlers that tidy
// the name and count fields as the user leaves them.
#include "conf/store.h"
#include "entry/advice.h"
#include "entry/form.h"
#include "entry/rules.h"
#include "entry/scores.h"
#include "entry/textnorm.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/panels/application/tips.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/components.h"
#include "gui/widgets/fields.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text without the characters with codes up to 32 at both ends. Done on the widget's own
// text, so that characters the program's encoding lacks stay as typed until the check sees them.
QString Trimmed(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

void SetTextIfChanged(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

void TApplicationPanel::CheckEkz(const std::string& path) {
    if (path.empty())
        return;
    // The specialty's item text follows the faculty in the path.
    const size_t at = path.find(Sep);
    const std::string spec = at == std::string::npos ? path : path.substr(at + Sep.size());
    std::string list = ExamList(path);
    while (!list.empty()) {
        const std::string name = SplitAt(list, "+");
        QLineEdit* e = EkzEdit(name);
        if (!e || !Trimmed(e->text()).isEmpty())
            continue;
        // A field not yet marked starts its list afresh; one marked by another row adds to it.
        std::vector<std::string>& needers = Needed_[e];
        if (ControlColor(e) != VclColor(clYellow))
            needers.clear();
        if (std::find(needers.begin(), needers.end(), spec) == needers.end())
            needers.push_back(spec);
        MarkError(e, 3);
        Tips_->SetFault(e, Q(NeededText(Caption(e), ReadTest(name), needers)));
    }
}

void TApplicationPanel::CheckForm() {
    ErrLevel = 1;
    for (QObject* c : Components()) {
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            SetControlColor(e, clWindow());
            SetTextIfChanged(e, Trimmed(e->text()));
        } else if (auto* b = qobject_cast<QComboBox*>(c)) {
            SetControlColor(b, clWindow());
        }
    }

    QLineEdit* const counts[] = {e174n, e175n, e176n};
    for (QLineEdit* e : counts)
        if (e->text().isEmpty())
            e->setText("0");
    for (QObject* c : Components()) {
        const std::string name = ComponentName(c);
        if (name.size() < 2 || name[1] != '1')
            continue;
        // TestField, keeping what failed for the field's tooltip.
        const TTest rule = ReadTest(name);
        const TFieldCheck check = CheckValue(rule, ControlValue(c));
        MarkError(c, check.Level);
        if (check.Level >= 2)
            Tips_->SetFault(qobject_cast<QWidget*>(c), Q(FaultText(Caption(c), rule, check)));
    }

    // The counts as a whole: a certificate without marks, or counts that give no average.
    TFormValues form;
    form.Count5 = FromQ(e174n->text());
    form.Count4 = FromQ(e175n->text());
    form.Count3 = FromQ(e176n->text());
    if (const TCountsFault fault = CountsFault(form); fault != TCountsFault::None)
        for (QLineEdit* e : counts) {
            MarkError(e, 3);
            Tips_->SetFault(e, Q(CountsFaultText(fault)));
        }

    for (int row = 1; row <= 5; ++row)
        CheckEkz(FromQ(BoxText(FakBox(row))) + Sep + FromQ(BoxText(SpecBox(row))));
}

void TApplicationPanel::AttBalExit(QObject* sender) {
    auto* e = qobject_cast<QLineEdit*>(sender);
    if (!e)
        return;
    const QString t = Trimmed(e->text());
    if (t.isEmpty() || t == "-")
        e->setText("0");
}

void TApplicationPanel::FIOExit(QObject* sender) {
    auto* e = qobject_cast<QLineEdit*>(sender);
    if (!e)
        return;
    const std::string typed = FromQ(e->text());
    const QString earlier = Tips_->Note(e);
    SetTextIfChanged(e, Q(NormFIO(typed)));
    // Tell what went and why, until the user changes the field again; tidying it once more
    // on a later exit keeps what was said.
    if (const std::string dropped = FIODropped(typed); !dropped.empty())
        Tips_->SetNote(e, Q(DroppedText(dropped)));
    else
        Tips_->SetNote(e, earlier);
}

std::string TApplicationPanel::Caption(const QObject* field) const {
    const auto it = Labels_.find(field);
    return it != Labels_.end() ? FromQ(it->second->text()) : ComponentName(field);
}
