/*
 * Keeps up to three texts for each field and joins them into its one tooltip. Each setter stores
 * its text in the field's entry and calls Show, which composes the result. The event filter,
 * installed with the entry, drops the fault once a palette change leaves the field no longer
 * yellow.
 */
#include "gui/panels/application/tips.h"

#include "gui/widgets/colors.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

bool IsMarked(const QWidget* field) {
    return ControlColor(field) == VclColor(clYellow);
}

} // namespace

// The reference holds only until another field is inserted, since QHash may then move its entries.
TFieldTips::TTip& TFieldTips::Of(QWidget* field) {
    auto it = Tips_.find(field);
    if (it == Tips_.end()) {
        // The mark is the field's colour: a repaint is what takes it away.
        field->installEventFilter(this);
        it = Tips_.insert(field, TTip{});
    }
    return *it;
}

void TFieldTips::Watch(QWidget* field) {
    if (field)
        Of(field);
}

void TFieldTips::SetRest(QWidget* field, const QString& text) {
    if (!field)
        return;
    Of(field).Rest = text;
    Show(field);
}

void TFieldTips::SetFault(QWidget* field, const QString& text) {
    if (!field)
        return;
    // The text is kept only on a field that is yellow already, so the mark has to be set before
    // this call; on an unmarked field the call clears the fault.
    Of(field).Fault = IsMarked(field) ? text : QString();
    Show(field);
}

void TFieldTips::SetNote(QLineEdit* field, const QString& text) {
    if (!field)
        return;
    TTip& tip = Of(field);
    // A note that replaces another one finds its connection still waiting, so none is added.
    if (tip.Note.isEmpty() && !text.isEmpty())
        connect(
            field, &QLineEdit::textChanged, this,
            [this, field] {
                Of(field).Note.clear();
                Show(field);
            },
            Qt::SingleShotConnection);
    tip.Note = text;
    Show(field);
}

QString TFieldTips::Fault(const QWidget* field) const {
    const auto it = Tips_.find(field);
    return it == Tips_.end() ? QString() : it->Fault;
}

QString TFieldTips::Note(const QWidget* field) const {
    const auto it = Tips_.find(field);
    return it == Tips_.end() ? QString() : it->Note;
}

void TFieldTips::Show(QWidget* field) {
    const TTip& tip = Of(field);
    QString text = tip.Fault.isEmpty() ? tip.Rest : tip.Fault;
    // The blank line comes only between two texts: fault "A" with note "B" gives "A", an empty
    // line, "B"; a note alone starts at once.
    if (!tip.Note.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + tip.Note;
    if (field->toolTip() != text)
        field->setToolTip(text);
}

bool TFieldTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        auto* field = static_cast<QWidget*>(watched);
        const auto it = Tips_.find(field);
        if (it != Tips_.end() && !it->Fault.isEmpty() && !IsMarked(field)) {
            it->Fault.clear();
            Show(field);
        }
    }
    return QObject::eventFilter(watched, event);
}
