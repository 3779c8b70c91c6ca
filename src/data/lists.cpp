#include "data/lists.h"

#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "data/model.h"

namespace {

std::vector<std::string> gItems;

} // namespace

std::vector<std::string> ChainItems() {
    std::vector<std::string> items;
    const uint8_t follow = FollowLinks;
    const TConfNode* saved = CurNode();
    SetFollowLinks(1);
    for (const TConfNode* n = FindPath(CatalogueNames().ChainPath); n; n = NextNode()) {
        if (n->Kind >= 5)
            continue;
        // SpecPlan puts the cursor back, so the walk goes on from this item.
        if ((static_cast<uint32_t>(SpecPlan(n->Text)) & 0xFFFF) != 0)
            items.push_back(n->Text);
    }
    SetFollowLinks(follow);
    SetNode(saved);
    return items;
}

std::vector<std::string> CreateLists() {
    gItems = ChainItems();
    MC.clear();
    MC.reserve(gItems.size());
    for (const std::string& item : gItems) {
        TMC list;
        list.Code = SpecCode(item);
        list.Plan = static_cast<uint16_t>(SpecPlan(item));
        list.Count = 0;
        list.Items.assign(list.Plan, -1);
        MC.push_back(std::move(list));
    }
    return gItems;
}

const std::vector<std::string>& ListItems() {
    return gItems;
}
