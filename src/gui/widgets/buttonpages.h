#pragma once
// TButtonPages: a page control whose tabs are checkable buttons laid out in as many rows as the
// width needs (Qt's tab bar has a single row). The pages are direct children of the control, so
// a widget on a page has the page as parent and the control as grandparent, as with tab sheets.
// Only the page in front is visible; it fills the area below the rows of buttons.
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;

class TButtonPages final : public QWidget {
    Q_OBJECT
public:
    explicit TButtonPages(QWidget* parent = nullptr);

    int PageCount() const { return static_cast<int>(Pages_.size()); }
    QWidget* Page(int index) const;
    int IndexOf(const QWidget* page) const; // -1 when it is no page of this control
    // Appends a page with its tab caption and takes ownership of it. The first page comes to
    // the front; later ones stay behind.
    void AddPage(QWidget* page, const QString& caption);
    // Deletes the last page (with everything on it).
    void RemoveLastPage();

    QString Caption(int index) const;
    void SetCaption(int index, const QString& caption);

    QWidget* ActivePage() const;
    int ActivePageIndex() const { return Active_; }
    void SetActivePage(QWidget* page);
    void SetActivePageIndex(int index);

    QAbstractButton* TabButton(int index) const;

    // What the pages hold, made by prepare the first time a page is asked for (Page,
    // ActivePage) or brought to the front, if not before; it runs once.
    void SetPrepare(std::function<void()> prepare) { Prepare_ = std::move(prepare); }

    QSize sizeHint() const override;

signals:
    void CurrentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    void Prepare() const;

    struct TPage {
        QWidget* Widget;
        QAbstractButton* Button;
    };
    std::vector<TPage> Pages_;
    QButtonGroup* Group_;
    int Active_ = -1;
    mutable std::function<void()> Prepare_;
};
