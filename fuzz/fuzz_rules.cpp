// The field rule check: a rule of five parts and a value, cut from the input at NUL bytes,
// and the same value against every field rule of the catalogue, whose levels are 1 to 3.
#include <string>
#include <vector>

#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "entry/rules.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    // The path's node gives its first child: the first field.
    for (const TConfNode* n = FindPath(CatalogueNames().Fields); n; n = n->Next)
        names.push_back(n->Text);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> fields = [] {
        ConfTree = &Catalogue();
        return FieldNames();
    }();
    FUZZ_CHECK(fields.size() > 10);
    const std::vector<std::string> p = fz::Parts(fz::View(data, size), 6);
    auto part = [&](size_t i) { return i < p.size() ? p[i] : std::string(); };
    const std::string value = p.back();

    TTest rule{part(0), part(1), part(2), part(3), part(4)};
    if (p.size() < 6)
        rule = {};
    const int level = TestValue(rule, value);
    if (rule.Level.empty())
        FUZZ_CHECK(level == 1);

    for (const std::string& name : fields) {
        const int l = TestField(name, value);
        FUZZ_CHECK(l >= 1 && l <= 3);
        FUZZ_CHECK(l == TestValue(ReadTest(name), value));
    }
    // A name that is no field (or no plain node text) has no rule.
    const TTest none = ReadTest(value);
    if (value.empty() || value.find(Sep) != std::string::npos ||
        value.find('[') != std::string::npos)
        FUZZ_CHECK(none.Level.empty() && none.Chars.empty() && none.Mask.empty() &&
                   none.Min.empty() && none.Max.empty());
    FUZZ_CHECK(FollowLinks == 0 || FollowLinks == 1);
    return 0;
}
