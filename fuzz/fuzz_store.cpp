// The configuration store's path lookup and walks over the catalogue, with any path; the
// first byte chooses the link-following flag and how far a walk goes.
#include <string>

#include "conf/catalogue.h"
#include "conf/store.h"
#include "fuzz_check.h"

namespace {

bool InTree(const TConfNode* n) {
    const auto& nodes = ConfTree->Nodes;
    return n == nullptr || (n >= nodes.data() && n < nodes.data() + nodes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        ConfTree = &Catalogue();
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const std::string path(fz::View(data + 1, size - 1));
    SetFollowLinks(flags & 1);

    const TConfNode* node = FindPath(path);
    FUZZ_CHECK(InTree(node));
    FUZZ_CHECK(CurNode() == node);
    const int steps = 1 + (flags >> 1);
    for (int i = 0; i < steps && CurNode(); ++i)
        FUZZ_CHECK(InTree(NextNode()));

    std::string first = FirstValue(path);
    FUZZ_CHECK(first.size() <= 255);
    for (int i = 0; i < steps; ++i)
        FUZZ_CHECK(NextValue().size() <= 255);
    (void)ValueInt(path);
    FUZZ_CHECK(SubValue(path).size() <= 255);
    FindPath(path);
    for (int kind = 0; kind <= 12; ++kind)
        FUZZ_CHECK(ChildByKind(kind).size() <= 255);

    // Cutting the path into its parts: each part trimmed, the rest shorter every time.
    std::string rest = path;
    while (!rest.empty()) {
        const size_t before = rest.size();
        std::string part;
        SplitFirst(rest, part);
        FUZZ_CHECK(rest.size() < before);
        FUZZ_CHECK(part == Trim(part));
    }
    rest = path;
    while (!rest.empty()) {
        const size_t before = rest.size();
        const std::string part = SplitAt(rest, Sep);
        FUZZ_CHECK(rest.size() < before);
        FUZZ_CHECK(part.size() <= before);
    }
    SetFollowLinks(0);
    return 0;
}
