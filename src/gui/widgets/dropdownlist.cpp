#include "gui/widgets/dropdownlist.h"

#include "gui/widgets/dropdownaccess.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStringList>
#include <QStyleFactory>
#include <QToolTip>
#include <QWheelEvent>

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
    connect(this, &QComboBox::activated, this, &TDropDownList::Activated);
    InstallDropDownAccessible();
}

void TDropDownList::showPopup() {
    Begin();
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(std::max(width, this->width()));
    QComboBox::showPopup();
}

// `activated` also comes for the item already shown (picked again in the list); only a
// different one is a change. An `activated` without any input seen (raised by a program
// driving the box) counts as a change.
void TDropDownList::Activated(int index) {
    const int before = Before_;
    Before_ = kNoInput;
    if (index != before)
        emit SelectionChanged(index);
}

void TDropDownList::keyPressEvent(QKeyEvent* e) {
    Begin();
    QComboBox::keyPressEvent(e);
}

void TDropDownList::wheelEvent(QWheelEvent* e) {
    if (!hasFocus()) {
        e->accept(); // nothing else on the form scrolls either
        return;
    }
    Begin();
    QComboBox::wheelEvent(e);
}

QString TDropDownList::ShownTip() const {
    QStringList parts;
    if (ItemTextTip_ && currentIndex() >= 0)
        parts << itemText(currentIndex());
    if (!toolTip().isEmpty())
        parts << toolTip();
    return parts.join(QStringLiteral("\n\n"));
}

bool TDropDownList::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && ItemTextTip_) {
        const QString tip = ShownTip();
        const auto* help = static_cast<QHelpEvent*>(e);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QComboBox::event(e);
}
