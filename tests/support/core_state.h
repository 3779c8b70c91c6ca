#pragma once
// The one way every core test puts the module state back before each test function, so that
// no test depends on the order the functions run in.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/model.h"

// The store as at program start with tree attached: separator "%", no cursor, links followed.
inline void ResetStore(const TConfTree* tree = &Catalogue()) {
    ConfTree = tree;
    Sep = std::string(1, '%');
    SetNode(nullptr);
    SetFollowLinks(1);
}

// No dataset, no lists, the run flags as at program start.
inline void ResetData() {
    MA.clear();
    MB.clear();
    MC.clear();
    OnlyOrig = true;
    AllApps = false;
}

inline void ResetCore() {
    ResetStore();
    ResetData();
}
