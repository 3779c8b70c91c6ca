#include "data/lists.h"

#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "conf/walk.h"
#include "data/model.h"

std::vector<std::string> ChainItems() {
    std::vector<std::string> items;
    // The chain is walked with links followed, whatever mode the caller walks in.
    const TWalkGuard guard(1);
    for (const TConfNode* n = FindPath(CatalogueNames().ChainPath); n; n = NextNode()) {
        if (n->Kind >= 5)
            continue;
        // SpecPlan puts the cursor back, so the walk goes on from this item.
        if ((static_cast<uint32_t>(SpecPlan(n->Text)) & 0xFFFF) != 0)
            items.push_back(n->Text);
    }
    return items;
}

std::vector<std::string> CreateLists() {
    std::vector<std::string> items = ChainItems();
    MC.clear();
    MC.reserve(items.size());
    for (const std::string& item : items) {
        TMC list;
        list.Code = SpecCode(item);
        list.Plan = static_cast<uint16_t>(SpecPlan(item));
        list.Count = 0;
        list.Items.assign(list.Plan, -1);
        MC.push_back(std::move(list));
    }
    return items;
}
