/*
 * Builds a row of label panels from a list of widths; texts are set and read by panel index and
 * converted to and from Qt strings here, and an index outside the panels writes nothing and reads
 * as empty.
 */
#include "gui/widgets/statusbar.h"

#include "gui/widgets/qtext.h"

#include <QLabel>

TStatusBar::TStatusBar(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        const bool last = i + 1 == widths.size();
        if (last)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        // Stretch 1 gives spare width to the last panel: widths 80, 50, 100 get stretches 0, 0, 1.
        addWidget(panel, last ? 1 : 0);
        Panels_.push_back(panel);
    }
}

QLabel* TStatusBar::Panel(int index) const {
    if (index < 0 || index >= PanelCount())
        return nullptr;
    return Panels_[static_cast<size_t>(index)];
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
    if (QLabel* p = Panel(index))
        p->setText(Q(text));
}

std::string TStatusBar::PanelText(int index) const {
    const QLabel* p = Panel(index);
    return p ? FromQ(p->text()) : std::string();
}
