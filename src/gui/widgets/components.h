#pragma once
// The ordered list of a window's components: designed components first, in design order, then
// those created at run time, in creation order. Walks that must meet the components in that
// order (grids, form fields) go through this list, never through Qt's child lists.
// A component that is destroyed leaves the list by itself.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class TComponentList final {
public:
    TComponentList() = default;
    TComponentList(const TComponentList&) = delete;
    TComponentList& operator=(const TComponentList&) = delete;
    ~TComponentList();

    // Appends a component (once; a second Add of the same object is ignored).
    void Add(QObject* component);
    int Count() const;
    QObject* At(int index) const;
    const std::vector<QObject*>& Items() const;
    // The first component with this name (Windows-1251), or none.
    QObject* Find(const std::string& name) const;

    // Components still to be made: make runs (once) before the list is next read or added to,
    // so that whoever looks at the list finds them in their places. A later call replaces a
    // job that has not run; Drop forgets it.
    void SetPending(std::function<void()> make) { Pending_ = std::move(make); }
    void DropPending() { Pending_ = nullptr; }
    // Runs the pending job now, if there is one.
    void MakePending() const;

private:
    // Mutable: the list is complete whenever it is looked at, also through a const view.
    mutable std::function<void()> Pending_;
    std::vector<QObject*> Items_;
    std::vector<QMetaObject::Connection> Watches_; // parallel to Items_
};

// A component's name (its objectName) in Windows-1251.
std::string ComponentName(const QObject* component);
