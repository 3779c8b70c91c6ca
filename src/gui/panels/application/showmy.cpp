// The user's priority rows painted after a competition run: light green where his application
// passes in that specialty's list, light red where it does not.
#include "conf/catalogue.h"
#include "data/model.h"
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"
#include "konk/konk.h"

#include <QComboBox>

#include <algorithm>

namespace {

// The colour of the user's application i in list L.
uint32_t RowColor(int32_t i, const TMC& list) {
    const uint32_t inPlan = std::min<uint32_t>(list.Plan, list.Count);
    const uint32_t inUse = std::min<uint32_t>(inPlan, static_cast<uint32_t>(list.Items.size()));
    const int32_t edge = inUse > 0 ? list.Items[inUse - 1] : -1;
    if (edge >= 0 && static_cast<size_t>(edge) < MB.size())
        return RanksBelow(i, edge) ? clLightRed : clLightGreen;
    // Nobody within the plan to compete with: the application passes if it takes part at all,
    // which a copy does not in a run of originals only.
    const TMB& app = MB[static_cast<size_t>(i)];
    const bool copyLeftOut = OnlyOrig && !AllApps && MA[static_cast<size_t>(app.Abit)].Orig == 0;
    return copyLeftOut ? clLightRed : clLightGreen;
}

} // namespace

void TApplicationPanel::ShowMy() {
    if (MyState == 1)
        return;
    // The user's applications are the trailing ones of MB, the last row first.
    for (size_t n = MB.size(); n > 0; --n) {
        const auto i = static_cast<int32_t>(n - 1);
        const TMB& app = MB[n - 1];
        if (app.Abit < 0 || static_cast<size_t>(app.Abit) >= MA.size() ||
            MA[static_cast<size_t>(app.Abit)].RegNom != "E001")
            break;
        if (app.Spec < 0 || static_cast<size_t>(app.Spec) >= MC.size())
            continue;
        const TMC& list = MC[static_cast<size_t>(app.Spec)];
        const QColor color = VclColor(RowColor(i, list));
        for (int row = 1; row <= 5; ++row) {
            if (SpecCode(FromQ(BoxText(SpecBox(row)))) != list.Code)
                continue;
            SetControlColor(FakBox(row), color);
            SetControlColor(SpecBox(row), color);
        }
    }
}
