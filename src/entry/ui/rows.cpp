/*
 * Maps the priority rows 1 to 5 to their faculty and specialty boxes and back, and fills the
 * specialty boxes from the catalogue. The lookups go through FormMain and give null without it or
 * for another row number, so callers test the pointer. The catalogue walks share a current node
 * and a link-following switch, which FillSpecBox and FakOfSpec must set and restore around their
 * own walks.
 */
#include "entry/ui/rows.h"

#include "app/comboitems.h"
#include "app/unitmain.h"
#include "conf/names.h"
#include "conf/store.h"
#include "text/qtext.h"

#include <QComboBox>
#include <QStringList>

QComboBox* FakBox(int row) {
    if (!FormMain)
        return nullptr;
    switch (row) {
    case 1:
        return FormMain->c116i;
    case 2:
        return FormMain->c117i;
    case 3:
        return FormMain->c118i;
    case 4:
        return FormMain->c119i;
    case 5:
        return FormMain->c120i;
    default:
        return nullptr;
    }
}

QComboBox* SpecBox(int row) {
    if (!FormMain)
        return nullptr;
    switch (row) {
    case 1:
        return FormMain->c121r;
    case 2:
        return FormMain->c122r;
    case 3:
        return FormMain->c123r;
    case 4:
        return FormMain->c124r;
    case 5:
        return FormMain->c125r;
    default:
        return nullptr;
    }
}

int FakRow(const QObject* box) {
    // The test of box matters: without a form FakBox returns null too, and a null box would match
    // row 1.
    for (int row = 1; box && row <= 5; ++row)
        if (FakBox(row) == box)
            return row;
    return 0;
}

int SpecRow(const QObject* box) {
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

void FillSpecBox(int row) {
    QComboBox* spec = SpecBox(row);
    if (!spec)
        return;
    const std::string fak = FromQ(BoxText(FakBox(row)));
    TComboBoxItems items(spec);
    if (!fak.empty()) {
        // Only the faculty's own items: its list ends in a link to the next faculty's list.
        SetFollowLinks(0);
        FillBox(items, CatalogueNames().SpecialtiesPath + Sep + fak);
        // The switch is shared by later walks, so following is turned on again as soon as the box
        // is filled.
        SetFollowLinks(1);
    } else {
        // The field rule links into the chain of all faculty lists.
        SetFollowLinks(1);
        ResetFieldBox(items);
    }
    // The refilled list starts without a choice, so no specialty of the former faculty stays
    // selected.
    items.SetItemIndex(-1);
}

// Example: faculty A lists s1 and links on to B, which lists s2. s2 is met in both walks, and B,
// noted last, wins; s1 is met only in A's. The result is empty when no list holds t.
std::string FakOfSpec(const std::string& t) {
    if (t.empty())
        return std::string();
    const std::string groups = CatalogueNames().SpecialtiesPath;
    std::string result;
    // A faculty's walk runs on through the later faculties' lists, so the last faculty noted is
    // the one that lists t itself.
    for (std::string fak = FirstValue(groups); CurNode(); fak = NextValue()) {
        // The inner walk moves the same current node the outer one stands on. Unless it is put
        // back, NextValue would go on from the end of the specialty list and not to the next
        // faculty.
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
    // Qt selects the first item when items are added to an empty box that is not editable, so the
    // choice is cleared after addItems. Only item texts are copied, not their data or the source's
    // selection.
    destination->setCurrentIndex(-1);
    destination->setMaxVisibleItems(source->maxVisibleItems());
}
