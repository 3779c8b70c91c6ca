// The priority rows as the user edits them: no specialty chosen twice, the faculty of a chosen
// specialty filled in, and the rows compacted before registration.
#include "gui/panels/application/apppanel.h"
#include "gui/panels/application/rows.h"
#include "gui/widgets/qtext.h"

#include <QComboBox>
#include <QToolButton>

namespace {

// Selects the item with exactly this text (findText matches whole texts, case-sensitively); no
// selection when the box does not hold it.
void SelectText(QComboBox* box, const QString& text) {
    if (!box)
        return;
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}

} // namespace

void TApplicationPanel::FilterSpecRow(int row) {
    QComboBox* box = SpecBox(row);
    if (!box)
        return;
    const QString kept = BoxText(box);
    FillSpecBox(row);
    for (int other = 1; other <= 5; ++other) {
        if (other == row || !HasChoice(SpecBox(other)))
            continue;
        const int at = box->findText(BoxText(SpecBox(other)));
        if (at >= 0)
            box->removeItem(at);
    }
    box->setCurrentIndex(-1);
    SelectText(box, kept);
}

void TApplicationPanel::FilterSpecAll(int row) {
    // The changed row first, so that a specialty it gave up is offered again in the others.
    FilterSpecRow(row);
    for (int other = 1; other <= 5; ++other)
        if (other != row)
            FilterSpecRow(other);
}

void TApplicationPanel::FakBySpec(int row) {
    QComboBox* fak = FakBox(row);
    QComboBox* spec = SpecBox(row);
    if (!fak || !spec || HasChoice(fak))
        return;
    const QString text = BoxText(spec);
    SelectText(fak, Q(FakOfSpec(FromQ(text))));
    FillSpecBox(row);
    SelectText(spec, text);
    FilterSpecAll(row);
}

void TApplicationPanel::FakChange(QObject* sender) {
    ColorMyReset();
    const int row = FakRow(sender);
    if (row == 0)
        return;
    // The list now belongs to the new faculty, so the row's specialty goes.
    FillSpecBox(row);
    FilterSpecAll(row);
    ColorEkz();
}

void TApplicationPanel::SpecChange(QObject* sender) {
    ColorMyReset();
    const int row = SpecRow(sender);
    if (row == 0)
        return;
    FilterSpecAll(row);
    FakBySpec(row);
    ColorEkz();
}

void TApplicationPanel::sbDelSpecClick(QObject* sender) {
    ColorMyReset();
    for (int row = 1; row <= 5; ++row) {
        if (Rows_[size_t(row - 1)].Delete != sender)
            continue;
        FakBox(row)->setCurrentIndex(-1);
        SpecBox(row)->setCurrentIndex(-1);
        FilterSpecAll(row);
    }
    ColorEkz();
}

void TApplicationPanel::DelSpaceSpec() {
    // A faculty without a specialty is dropped.
    for (int row = 1; row <= 5; ++row) {
        if (HasChoice(SpecBox(row)))
            continue;
        FakBox(row)->setCurrentIndex(-1);
        FillSpecBox(row);
        FilterSpecAll(row);
    }
    // Each gap takes the next chosen row below it; the others wait for the later gaps.
    for (int j = 1; j <= 4; ++j) {
        if (HasChoice(SpecBox(j)))
            continue;
        int k = j + 1;
        while (k <= 5 && !HasChoice(SpecBox(k)))
            ++k;
        if (k > 5)
            continue;
        FakBox(j)->setCurrentIndex(FakBox(k)->currentIndex());
        FakBox(k)->setCurrentIndex(-1);
        CopyItems(SpecBox(j), SpecBox(k));
        SpecBox(j)->setCurrentIndex(SpecBox(k)->currentIndex());
        SpecBox(k)->setCurrentIndex(-1);
        FillSpecBox(k);
        FilterSpecAll(k);
    }
}
