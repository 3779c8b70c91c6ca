#include "conf/catalogue.h"

#include "conf/catalogue_rows.h"
#include "conf/names.h"
#include "conf/number.h"
#include "conf/tree_build.h"
#include "conf/walk.h"

namespace {
constexpr int kPlanKind = 11; // under a specialty item: its admission plan
}

const TConfTree& Catalogue() {
    static const TConfTree tree = BuildTree(CatalogueRows());
    return tree;
}

std::string SpecCode(const std::string& item) {
    std::string rest = item;
    return SplitAt(rest, "-");
}

int32_t SpecPlan(const std::string& item) {
    // The plan is looked up along the whole chain, whatever mode the caller walks in.
    const TWalkGuard guard(1);
    int32_t plan = 0;
    std::string t = SubValue(CatalogueNames().SpecialtiesPath);
    while (!t.empty() && t != item)
        t = NextValue();
    if (!t.empty()) {
        int32_t v = 0;
        if (DecimalToInt32(ChildByKind(kPlanKind), v))
            plan = v;
    }
    return plan;
}
