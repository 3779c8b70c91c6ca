#pragma once
// TDropDownList: a drop-down list box whose list drops down below it (or above, near the
// bottom of the screen) with as many lines as its drop-down count, and at least as wide as its
// longest item. It tells a change of the selection made by the user apart from a pick of the
// item it already shows, and it lets the mouse wheel change the selection only while it has
// the keyboard focus, so that scrolling over a form changes no choice by accident.
#include <QComboBox>

class TDropDownList final : public QComboBox {
    Q_OBJECT
public:
    explicit TDropDownList(QWidget* parent = nullptr);

    void showPopup() override;

    // A closed box shows its selected item's full text as its tooltip, ahead of any tooltip set
    // on it, for items too long for the box.
    void SetItemTextTip(bool on) { ItemTextTip_ = on; }
    // The tooltip the box shows now: the item's text (when asked for) and the box's own tip.
    QString ShownTip() const;

signals:
    // The user selected an item other than the one the box showed when he began (in the list,
    // by a key or by the wheel). Changes made from code and a pick of the shown item raise
    // nothing.
    void SelectionChanged(int index);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void Begin() { Before_ = currentIndex(); }
    void Activated(int index);

    static constexpr int kNoInput = -2;
    int Before_ = kNoInput; // the index shown when the user's input began
    bool ItemTextTip_ = false;
};
