/*
 * Finds the boxes of a priority row, fills a specialty box to suit the row's faculty, and looks up
 * the faculty of a specialty. The catalogue is read through a cursor and a link-following switch
 * that the store's calls share, so the code here sets the switch before a walk and puts the cursor
 * back after a nested one. Filling or copying leaves a box without a choice, and callers select
 * again.
 */
#include "gui/panels/application/rows.h"

#include "conf/names.h"
#include "conf/store.h"
#include "gui/panels/application/apppanel.h"
#include "gui/widgets/comboitems.h"
#include "gui/widgets/dropdownlist.h"
#include "gui/widgets/qtext.h"

#include <QComboBox>
#include <QStringList>

// Rows count from 1, so row 1 is Rows_[0]; a number outside the range gives null.
QComboBox* TApplicationPanel::FakBox(int row) const {
    return row >= 1 && row <= int(Rows_.size()) ? Rows_[size_t(row - 1)].Fak : nullptr;
}

QComboBox* TApplicationPanel::SpecBox(int row) const {
    return row >= 1 && row <= int(Rows_.size()) ? Rows_[size_t(row - 1)].Spec : nullptr;
}

// Returns 0 when the box belongs to no row. The test for null matters because unbuilt rows hold
// null too and would match.
int TApplicationPanel::FakRow(const QObject* box) const {
    for (int row = 1; box && row <= 5; ++row)
        if (FakBox(row) == box)
            return row;
    return 0;
}

int TApplicationPanel::SpecRow(const QObject* box) const {
    for (int row = 1; box && row <= 5; ++row)
        if (SpecBox(row) == box)
            return row;
    return 0;
}

QString BoxText(const QComboBox* box) {
    return HasChoice(box) ? box->itemText(box->currentIndex()) : QString();
}

bool HasChoice(const QComboBox* box) {
    return box && box->currentIndex() >= 0;
}

void TApplicationPanel::FillSpecBox(int row) {
    QComboBox* spec = SpecBox(row);
    if (!spec)
        return;
    const std::string fak = FromQ(BoxText(FakBox(row)));
    TComboBoxItems items(spec);
    if (!fak.empty()) {
        // Only the faculty's own items: its list ends in a link to the next faculty's list.
        SetFollowLinks(0);
        FillBox(items, CatalogueNames().SpecialtiesPath + Sep + fak);
        // The switch outlasts this call, so it is turned on again at once for later walks.
        SetFollowLinks(1);
    } else {
        // The field rule links into the chain of all faculty lists.
        SetFollowLinks(1);
        ResetFieldBox(items);
    }
    items.SetItemIndex(-1);
}

std::string FakOfSpec(const std::string& t) {
    if (t.empty())
        return std::string();
    const std::string groups = CatalogueNames().SpecialtiesPath;
    std::string result;
    // A faculty's walk runs on through the later faculties' lists, so the last faculty noted is
    // the one that lists t itself.
    for (std::string fak = FirstValue(groups); CurNode(); fak = NextValue()) {
        // The inner walk moves the same cursor. Without the restore below, NextValue would go on
        // from the end of the inner list instead of to the next faculty.
        const TConfNode* saved = CurNode();
        SetFollowLinks(1);
        for (std::string v = FirstValue(groups + Sep + fak); CurNode(); v = NextValue())
            if (v == t)
                result = fak;
        SetNode(saved);
    }
    return result;
}

void CopyItems(QComboBox* destination, const QComboBox* source) {
    if (!destination || !source || destination == source)
        return;
    QStringList texts;
    texts.reserve(source->count());
    for (int i = 0; i < source->count(); ++i)
        texts << source->itemText(i);
    destination->clear();
    destination->addItems(texts);
    // The item order matches the source, so DelSpaceSpec can then select by the source's index.
    destination->setCurrentIndex(-1);
    destination->setMaxVisibleItems(source->maxVisibleItems());
}
