#pragma once
// Creates the designed controls of a window: each one named and appended to the window's
// component list, so that the list keeps the design order whoever builds the control.
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TComponentList;
class TDropDownList;

class TDesigner final {
public:
    explicit TDesigner(TComponentList& components) : Components_(components) {}

    // Names the component and appends it to the list.
    void Name(QObject* component, const char* name);
    template <class T> T* Make(QWidget* parent, const char* name) {
        T* c = new T(parent);
        Name(c, name);
        return c;
    }
    QLabel* MakeLabel(QWidget* parent, const char* name, const char* utf8, bool bold = false);
    QLineEdit* MakeEdit(QWidget* parent, const char* name, int width);
    TDropDownList* MakeCombo(QWidget* parent, const char* name, int width);
    QPushButton* MakeButton(QWidget* parent, const char* name, const char* utf8);

private:
    TComponentList& Components_;
};

// A layout that makes the only child fill its parent, within a small margin.
void FillWith(QWidget* parent, QWidget* child, int margin);
