#include "gui/widgets/dropdownlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>

#include <algorithm>

namespace {

// Styles that open the list as a menu over the box (Fusion, for one) show every item the
// screen has room for and ignore the drop-down count; this one keeps the plain list.
class TDropDownStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// One style for every list box, drawn by the program's own style.
QStyle* DropDownStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new TDropDownStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TDropDownList::TDropDownList(QWidget* parent) : QComboBox(parent) {
    // Before the list exists, so that it is made for this style (with its scroll bar).
    setStyle(DropDownStyle());
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TDropDownList::showPopup() {
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(std::max(width, this->width()));
    QComboBox::showPopup();
}
