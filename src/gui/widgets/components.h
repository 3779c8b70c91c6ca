#pragma once
// The ordered list of a window's components: designed components first, in design order, then
// those created at run time, in creation order. Walks that must meet the components in that
// order (grids, form fields) go through this list, never through Qt's child lists.
// A component that is destroyed leaves the list by itself.
#include <QObject>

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
    int Count() const { return static_cast<int>(Items_.size()); }
    QObject* At(int index) const;
    const std::vector<QObject*>& Items() const { return Items_; }
    // The first component with this name (Windows-1251), or none.
    QObject* Find(const std::string& name) const;

private:
    std::vector<QObject*> Items_;
    std::vector<QMetaObject::Connection> Watches_; // parallel to Items_
};

// A component's name (its objectName) in Windows-1251.
std::string ComponentName(const QObject* component);
