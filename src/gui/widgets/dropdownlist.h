#pragma once
// TDropDownList: a drop-down list box whose list drops down below it (or above, near the
// bottom of the screen) with as many lines as its drop-down count, and at least as wide as its
// longest item.
#include <QComboBox>

class TDropDownList final : public QComboBox {
    Q_OBJECT
public:
    explicit TDropDownList(QWidget* parent = nullptr);

    void showPopup() override;
};
