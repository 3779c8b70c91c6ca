/*
 * Builds the generator's view of the catalogue: the specialties in chain order, each with code,
 * plan, group and exams, and the minimum score of each exam field. ReadCatalogue first maps item
 * texts to faculty groups, because an item's exam list is looked up by a path that includes its
 * group. Both the exam lists and the minimums go through the same field-name table, so an exam's
 * index means the same in Exams, ExamMask and Minimum.
 */
#include "gen/specialty_table.h"

#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "conf/walk.h"
#include "data/lists.h"

#include <charconv>
#include <map>

namespace gen {

const std::array<const char*, kExamCount> kExamFields = {"e140n", "e143n", "e146n", "e149n",
                                                         "e152n", "e155n", "e158n", "e161n"};

namespace {

constexpr int kMinKind = 10;

int ExamIndex(const std::string& field) {
    // A linear search; -1 tells the caller that the name is none of the eight fields.
    for (int e = 0; e < kExamCount; ++e)
        if (field == kExamFields[e])
            return e;
    return -1;
}

// Item text -> faculty group, walking each group on its own (links off).
std::map<std::string, std::string> GroupsOfItems() {
    std::map<std::string, std::string> groups;
    const std::string& base = CatalogueNames().SpecialtiesPath;
    std::vector<std::string> names;
    SetFollowLinks(0);
    for (std::string g = FirstValue(base); !g.empty(); g = NextValue())
        names.push_back(g);
    // emplace keeps the first entry, so an item text found in several groups belongs to the
    // earliest one walked.
    for (const std::string& g : names)
        for (const TConfNode* n = FindPath(base + Sep + g); n; n = NextNode())
            if (n->Kind < 5)
                groups.emplace(n->Text, g);
    SetFollowLinks(1);
    return groups;
}

// The first node of the minimum kind decides. Text without a leading number leaves 0, the same
// result as a field without such a node.
int Minimum(const std::string& field) {
    for (const TConfNode* n = FindPath(CatalogueNames().Fields + Sep + field); n; n = NextNode())
        if (n->Kind == kMinKind) {
            int v = 0;
            std::from_chars(n->Text.data(), n->Text.data() + n->Text.size(), v);
            return v;
        }
    return 0;
}

} // namespace

TGenCatalogue ReadCatalogue() {
    if (!ConfTree)
        ConfTree = &Catalogue();
    const TWalkGuard guard(1);
    TGenCatalogue cat;
    const auto groups = GroupsOfItems();
    for (const std::string& item : ChainItems()) {
        TGenSpec s;
        s.Item = item;
        s.Code = SpecCode(item);
        s.Plan = SpecPlan(item) & 0xFFFF;
        const auto g = groups.find(item);
        if (g != groups.end())
            s.Group = g->second;
        // The exam list as the registration reads it: names joined by "+", profile first.
        std::string list =
            FirstValue(CatalogueNames().SpecialtiesPath + Sep + s.Group + Sep + item);
        // SplitAt has to take the leading name off the list, since nothing else here shortens it.
        // Unknown names are skipped, so Exams may end up empty.
        while (!list.empty()) {
            const int e = ExamIndex(SplitAt(list, "+"));
            if (e >= 0) {
                s.Exams.push_back(e);
                s.ExamMask |= static_cast<uint8_t>(1u << e);
            }
        }
        cat.Specs.push_back(std::move(s));
    }
    for (int e = 0; e < kExamCount; ++e)
        cat.Minimum[e] = Minimum(kExamFields[e]);
    return cat;
}

} // namespace gen
