// The check of the whole application form before registration, and the exit handlers that tidy
// the name and count fields as the user leaves them.
#include "conf/store.h"
#include "entry/form.h"
#include "entry/rules.h"
#include "entry/scores.h"
#include "entry/textnorm.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/components.h"
#include "gui/widgets/fields.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QComboBox>
#include <QLineEdit>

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
    std::string list = ExamList(path);
    while (!list.empty()) {
        QLineEdit* e = EkzEdit(SplitAt(list, "+"));
        if (e && Trimmed(e->text()).isEmpty())
            MarkError(e, 3);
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
        if (name.size() >= 2 && name[1] == '1')
            MarkError(c, TestField(name, ControlValue(c)));
    }

    // The counts as a whole: a certificate without marks, or counts that give no average.
    TFormValues form;
    form.Count5 = FromQ(e174n->text());
    form.Count4 = FromQ(e175n->text());
    form.Count3 = FromQ(e176n->text());
    if (CountsInError(form))
        for (QLineEdit* e : counts)
            MarkError(e, 3);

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
    if (auto* e = qobject_cast<QLineEdit*>(sender))
        SetTextIfChanged(e, Q(NormFIO(FromQ(e->text()))));
}
