/*
 * Reads and colours form fields through a plain QObject pointer, finding the kind of widget by
 * trying qobject_cast for one class after another. A null pointer fails each cast, so it needs no
 * special care when colouring. Marking an error goes through the same colouring and then raises
 * the caller's error level.
 */
#include "gui/widgets/fields.h"

#include "entry/textnorm.h"
#include "gui/widgets/colors.h"
#include "gui/widgets/qtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

std::string ControlValue(const QObject* control) {
    if (!control)
        return std::string();
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return FromQ(e->text());
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(control))
        return MemoLine(FromQ(m->toPlainText()));
    if (const auto* m = qobject_cast<const QTextEdit*>(control))
        return MemoLine(FromQ(m->toPlainText()));
    // The item's text is read, not the edit text, so without a selection the value is empty even
    // if the box shows other text.
    if (const auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentIndex() >= 0 ? FromQ(c->itemText(c->currentIndex())) : std::string();
    if (const auto* b = qobject_cast<const QCheckBox*>(control))
        return FromQ(b->text());
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return FromQ(l->text());
    return std::string();
}

void SetFieldColor(QObject* control, const QColor& color) {
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
        qobject_cast<QTextEdit*>(control) || qobject_cast<QComboBox*>(control) ||
        qobject_cast<QCheckBox*>(control) || qobject_cast<QLabel*>(control))
        SetControlColor(static_cast<QWidget*>(control), color);
}

void MarkFieldError(QObject* control, int level, uint8_t& errLevel) {
    if (level < 2)
        return;
    SetFieldColor(control, VclColor(clYellow));
    // The level is a byte; a rule can hold any integer.
    const int capped = std::min(level, 255);
    // The level can only rise: 3 after 5 leaves 5, though the field is still painted. Level 300
    // gives 255, where a bare cast would give 44.
    if (capped > errLevel)
        errLevel = static_cast<uint8_t>(capped);
}
