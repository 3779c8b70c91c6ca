/*
 * Keeps components in the order they were added and drops each one when it is destroyed. Every
 * reader and Add first run the pending job, so its components take their places before anything
 * added later. Items_ and Watches_ change together, one connection for each component.
 */
#include "gui/widgets/components.h"

#include "gui/widgets/pendingjob.h"
#include "gui/widgets/qtext.h"

#include <algorithm>

TComponentList::~TComponentList() {
    // The handlers capture this, so a component that outlives the list must not call them.
    for (const QMetaObject::Connection& c : Watches_)
        QObject::disconnect(c);
}

void TComponentList::MakePending() const {
    // The job itself adds to the list and reads it.
    RunPendingJob(Pending_);
}

void TComponentList::Add(QObject* component) {
    MakePending();
    if (!component || std::find(Items_.begin(), Items_.end(), component) != Items_.end())
        return;
    Items_.push_back(component);
    Watches_.push_back(QObject::connect(component, &QObject::destroyed, [this](QObject* gone) {
        // The object is already being destroyed here, so only its address is compared.
        const auto it = std::find(Items_.begin(), Items_.end(), gone);
        if (it == Items_.end())
            return;
        // The position is taken before the erase, which invalidates the iterator.
        const auto at = it - Items_.begin();
        Items_.erase(it);
        Watches_.erase(Watches_.begin() + at);
    }));
}

int TComponentList::Count() const {
    MakePending();
    return static_cast<int>(Items_.size());
}

const std::vector<QObject*>& TComponentList::Items() const {
    MakePending();
    return Items_;
}

QObject* TComponentList::At(int index) const {
    MakePending();
    if (index < 0 || index >= Count())
        return nullptr;
    return Items_[static_cast<size_t>(index)];
}

QObject* TComponentList::Find(const std::string& name) const {
    const QString wanted = Q(name);
    MakePending();
    for (QObject* c : Items_)
        if (c->objectName() == wanted)
            return c;
    return nullptr;
}

std::string ComponentName(const QObject* component) {
    return component ? FromQ(component->objectName()) : std::string();
}
