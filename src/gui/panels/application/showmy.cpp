// The user's priority rows painted after a competition run: light green where his application
// passes in that specialty's list, light red where it does not.
#include "entry/form.h"
#include "gui/chances/rowhints.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"

#include <QComboBox>

#include <array>

void TApplicationPanel::ShowMy() {
    if (MyState == 1)
        return;
    TFormValues form;
    for (int row = 1; row <= 5; ++row)
        form.Rows[row - 1].Spec = FromQ(BoxText(SpecBox(row)));
    const std::array<TRowVerdict, 5> verdicts = RowVerdicts(form);
    for (int row = 1; row <= 5; ++row) {
        const TRowVerdict verdict = verdicts[row - 1];
        if (verdict == TRowVerdict::None)
            continue;
        const QColor color = VclColor(verdict == TRowVerdict::Fail ? clLightRed : clLightGreen);
        SetControlColor(FakBox(row), color);
        SetControlColor(SpecBox(row), color);
    }
    ShowRowHints(*this, form);
}
