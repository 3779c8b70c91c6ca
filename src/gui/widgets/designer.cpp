// The kinds of designed controls the window is built from.
#include "gui/widgets/designer.h"

#include "gui/widgets/components.h"
#include "gui/widgets/dropdownlist.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/wrapbutton.h"
#include "text/cp1251.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kDropDownCount = 8; // lines a drop-down list shows unless its fill says otherwise

void SetBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

void TDesigner::Name(QObject* component, const char* name) {
    component->setObjectName(QString::fromLatin1(name));
    Components_.Add(component);
}

void FillWith(QWidget* parent, QWidget* child, int margin) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(child);
}

QLabel* TDesigner::MakeLabel(QWidget* parent, const char* name, const char* utf8, bool bold) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(Q(W(utf8)));
    if (bold)
        SetBold(label);
    return label;
}

QLineEdit* TDesigner::MakeEdit(QWidget* parent, const char* name, int width) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setFixedWidth(width);
    return edit;
}

// A drop-down list: no typing, nothing selected, a fixed width whatever the items' lengths
// (the list that drops down widens to its longest item).
TDropDownList* TDesigner::MakeCombo(QWidget* parent, const char* name, int width) {
    auto* box = Make<TDropDownList>(parent, name);
    box->setEditable(false);
    box->setMaxVisibleItems(kDropDownCount);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(1);
    box->setFixedWidth(width);
    return box;
}

// Buttons carry bold captions that wrap.
QPushButton* TDesigner::MakeButton(QWidget* parent, const char* name, const char* utf8) {
    auto* button = new TWrapButton(Q(W(utf8)), parent);
    Name(button, name);
    SetBold(button);
    return button;
}
