#pragma once
// TComboBoxItems: the item side of a QComboBox as the catalogue's fill operations see it.
// Changes made through it never raise the box's `activated` signal, from which the handlers'
// signal (TDropDownList::SelectionChanged) comes: choices of the user alone reach them.
#include "conf/store.h"

class QComboBox;

class TComboBoxItems final : public TComboItems {
public:
    explicit TComboBoxItems(QComboBox* box) : Box_(box) {}

    void Clear() override;
    void SetItemIndex(int index) override;
    // Keeps the selection as it was: adding to a box without selection selects nothing.
    void AddItem(const std::string& text) override;
    int ItemCount() const override;
    void SetDropDownCount(int count) override;
    std::string Name() const override;

private:
    QComboBox* Box_;
};

// Adds an item the same way (no selection appears in a box that had none).
void AddComboItem(QComboBox* box, const std::string& text);
