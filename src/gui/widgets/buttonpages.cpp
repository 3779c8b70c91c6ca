/*
 * A set of pages switched by exclusive buttons, with one index shared by Pages_ and the button
 * group's ids. The two stay in step because pages are added and removed only at the end. Clicks
 * and calls from code both reach SetActivePageIndex, which checks the button, swaps the visible
 * page and emits CurrentChanged. Relayout places the buttons and then the front page, and runs
 * again after whatever can move them: a resize, a new caption, a page added or removed.
 */
#include "gui/widgets/buttonpages.h"

#include "gui/widgets/pendingjob.h"

#include <QButtonGroup>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kMinButtonWidth = 48;
constexpr int kGap = 2;

} // namespace

TButtonPages::TButtonPages(QWidget* parent) : QWidget(parent), Group_(new QButtonGroup(this)) {
    Group_->setExclusive(true);
    connect(Group_, &QButtonGroup::idClicked, this, [this](int id) { SetActivePageIndex(id); });
}

void TButtonPages::Prepare() const {
    RunPendingJob(Prepare_);
}

QWidget* TButtonPages::Page(int index) const {
    Prepare();
    if (index < 0 || index >= PageCount())
        return nullptr;
    return Pages_[static_cast<size_t>(index)].Widget;
}

int TButtonPages::IndexOf(const QWidget* page) const {
    for (int i = 0; i < PageCount(); ++i)
        if (Pages_[static_cast<size_t>(i)].Widget == page)
            return i;
    return -1;
}

void TButtonPages::AddPage(QWidget* page, const QString& caption) {
    if (!page || IndexOf(page) >= 0)
        return;
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->show();
    Group_->addButton(button, PageCount());
    page->setParent(this);
    page->hide();
    Pages_.push_back({page, button});
    // Active_ is negative only when there was no page before, so index 0 is the page just added.
    // Bringing it to the front also runs the prepare job if one is already set.
    if (Active_ < 0)
        SetActivePageIndex(0);
    Relayout();
}

void TButtonPages::RemoveLastPage() {
    if (Pages_.empty())
        return;
    // A copy, because the entry leaves Pages_ before its widgets are deleted; PageCount is then
    // already right for the code below.
    const TPage last = Pages_.back();
    Pages_.pop_back();
    Group_->removeButton(last.Button);
    delete last.Button;
    delete last.Widget;
    if (Active_ >= PageCount()) {
        // Cleared first, so that SetActivePageIndex does not look up the page just deleted as the
        // previous one. With no page left, it stays -1 and the signal carries -1.
        Active_ = -1;
        if (PageCount() > 0)
            SetActivePageIndex(PageCount() - 1);
        else
            emit CurrentChanged(-1);
    }
    Relayout();
}

QString TButtonPages::Caption(int index) const {
    if (index < 0 || index >= PageCount())
        return {};
    return Pages_[static_cast<size_t>(index)].Button->text();
}

void TButtonPages::SetCaption(int index, const QString& caption) {
    if (index < 0 || index >= PageCount())
        return;
    Pages_[static_cast<size_t>(index)].Button->setText(caption);
    Relayout();
}

QWidget* TButtonPages::ActivePage() const {
    Prepare();
    return Page(Active_);
}

void TButtonPages::SetActivePage(QWidget* page) {
    const int index = IndexOf(page);
    if (index >= 0)
        SetActivePageIndex(index);
}

void TButtonPages::SetActivePageIndex(int index) {
    Prepare();
    if (index < 0 || index >= PageCount())
        return;
    // Taken after Prepare, since a job that added pages could move the vector's storage.
    TPage& next = Pages_[static_cast<size_t>(index)];
    // Checking from code does not raise idClicked, so this does not call itself again.
    next.Button->setChecked(true);
    if (index == Active_)
        return;
    QWidget* previous = Active_ >= 0 ? Pages_[static_cast<size_t>(Active_)].Widget : nullptr;
    Active_ = index;
    // Relayout sizes only the page in front, so it has to follow the change of Active_ and precede
    // show, or the page would appear at an old size.
    Relayout();
    next.Widget->show();
    next.Widget->raise();
    if (previous)
        previous->hide();
    emit CurrentChanged(index);
}

QAbstractButton* TButtonPages::TabButton(int index) const {
    if (index < 0 || index >= PageCount())
        return nullptr;
    return Pages_[static_cast<size_t>(index)].Button;
}

QSize TButtonPages::sizeHint() const {
    return {400, 300};
}

void TButtonPages::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

// Buttons flow left to right in rows; the page in front fills the rest.
void TButtonPages::Relayout() {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const TPage& p : Pages_) {
        const QSize hint = p.Button->sizeHint();
        const int w = std::max(hint.width(), kMinButtonWidth);
        // A button that is first in its row never wraps, even if wider than the control. At width
        // 200 with three buttons of 90 by 24, they start at x 0 and 92, the third would end at 274
        // and goes to x 0, y 26, and the page begins at 52.
        if (x > 0 && x + w > width()) {
            x = 0;
            y += rowHeight + kGap;
        }
        p.Button->setGeometry(x, y, w, hint.height());
        rowHeight = std::max(rowHeight, hint.height());
        x += w + kGap;
    }
    const int top = Pages_.empty() ? 0 : y + rowHeight + kGap;
    if (Active_ >= 0)
        Pages_[static_cast<size_t>(Active_)].Widget->setGeometry(0, top, width(),
                                                                 std::max(0, height() - top));
}
