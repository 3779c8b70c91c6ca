/*
 * Fills and reads a combo box for code that knows only the TComboItems interface, holding the box
 * by a plain pointer that must outlive neither the box nor its use.
 */
#include "gui/widgets/comboitems.h"

#include "gui/widgets/qtext.h"

#include <QComboBox>

void AddComboItem(QComboBox* box, const std::string& text) {
    const int index = box->currentIndex();
    box->addItem(Q(text));
    if (index < 0) // Qt selects the first item added to an empty box
        box->setCurrentIndex(-1);
}

void TComboBoxItems::Clear() {
    Box_->clear();
}

void TComboBoxItems::SetItemIndex(int index) {
    // An index out of range clears the selection instead of being passed on.
    Box_->setCurrentIndex(index >= 0 && index < Box_->count() ? index : -1);
}

void TComboBoxItems::AddItem(const std::string& text) {
    AddComboItem(Box_, text);
}

int TComboBoxItems::ItemCount() const {
    return Box_->count();
}

void TComboBoxItems::SetDropDownCount(int count) {
    Box_->setMaxVisibleItems(count);
}

std::string TComboBoxItems::Name() const {
    return FromQ(Box_->objectName());
}
