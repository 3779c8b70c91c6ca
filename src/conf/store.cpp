#include "conf/store.h"

#include "conf/names.h"
#include "conf/number.h"
#include "conf/walk.h"

std::string Sep = "%";
const TConfTree* ConfTree = nullptr;
const TConfNode* ConfNode = nullptr;
uint8_t FollowLinks = 1;

namespace {

constexpr int kLink = 6;
constexpr int kLabel = 5;
constexpr int kDefault = 3;

// Links may form a cycle in a tree made by hand; the catalogue has none. A walk that takes more
// steps than the tree could need without a cycle ends as if its list had ended. The count starts
// afresh with every lookup and every SetNode.
int WalkSteps = 0;
// Depth of link lookups inside one another (a link to an indexed path steps through links again).
int LinkDepth = 0;
constexpr int kMaxLinkDepth = 32;

long StepLimit() {
    return ConfTree ? 4 * static_cast<long>(ConfTree->Nodes.size()) + 64 : 0;
}

bool IsValue(const TConfNode* node) {
    return node->Kind < kLabel;
}

// FindPath without starting a new walk count: used for the target of a link.
const TConfNode* Locate(std::string path) {
    ConfNode = nullptr;
    if (!ConfTree)
        return nullptr;
    int32_t n = 0;
    const size_t open = path.find('[');
    if (open != std::string::npos) {
        const std::string suffix = path.substr(open + 1);
        path.erase(open);
        const size_t close = suffix.find(']');
        // An index that is no integer addresses nothing.
        if (close != std::string::npos && !DecimalToInt32(Trim(suffix.substr(0, close)), n))
            return nullptr;
    }
    ConfNode = ConfTree->FirstRoot();
    while (!path.empty()) {
        std::string component;
        SplitFirst(path, component);
        while (ConfNode && ConfNode->Text != component)
            ConfNode = ConfNode->Next;
        if (!ConfNode)
            return nullptr;
        if (!path.empty()) {
            ConfNode = ConfNode->Child;
            if (!ConfNode)
                return nullptr;
        }
    }
    if (ConfNode)
        ConfNode = ConfNode->Child;
    for (; n > 0 && ConfNode; --n)
        NextNode();
    return ConfNode;
}

} // namespace

TWalkState SaveWalk() {
    return {ConfNode, WalkSteps};
}

void RestoreWalk(const TWalkState& state) {
    ConfNode = state.Node;
    WalkSteps = state.Steps;
}

std::string Trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

uint8_t SetFollowLinks(uint8_t flag) {
    FollowLinks = flag;
    return flag;
}

const TConfNode* SetNode(const TConfNode* node) {
    ConfNode = node;
    WalkSteps = 0;
    return node;
}

const TConfNode* CurNode() {
    return ConfNode;
}

void SplitFirst(std::string& path, std::string& part) {
    const size_t at = Sep.empty() ? std::string::npos : path.find(Sep);
    if (at == std::string::npos) {
        part = Trim(path);
        path.clear();
    } else {
        part = Trim(path.substr(0, at));
        path = Trim(path.substr(at + Sep.size()));
    }
}

std::string SplitAt(std::string& s, const std::string& sep) {
    // An empty separator occurs nowhere: the caller's loop over the parts then ends.
    const size_t at = sep.empty() ? std::string::npos : s.find(sep);
    std::string part;
    if (at == std::string::npos) {
        part = s;
        s.clear();
    } else {
        // Only the separator's first character goes, as the one-character separators need.
        part = s.substr(0, at);
        s.erase(0, at + 1);
    }
    return Trim(part);
}

const TConfNode* FindPath(const std::string& path) {
    WalkSteps = 0;
    return Locate(path);
}

const TConfNode* NextNode() {
    if (!ConfNode)
        return nullptr;
    if (++WalkSteps > StepLimit()) {
        ConfNode = nullptr;
        return nullptr;
    }
    if (ConfNode->Kind == kLink && FollowLinks != 0) {
        if (LinkDepth >= kMaxLinkDepth) {
            ConfNode = nullptr;
            return nullptr;
        }
        ++LinkDepth;
        Locate(ConfNode->Text);
        --LinkDepth;
    } else {
        ConfNode = ConfNode->Next;
    }
    return ConfNode;
}

std::string FirstValue(const std::string& path) {
    FindPath(path);
    while (ConfNode) {
        if (IsValue(ConfNode))
            return ConfNode->Text;
        NextNode();
    }
    return {};
}

std::string NextValue() {
    while (NextNode())
        if (IsValue(ConfNode))
            return ConfNode->Text;
    return {};
}

int32_t ValueInt(const std::string& path) {
    int32_t v = 0;
    return DecimalToInt32(FirstValue(path), v) ? v : 0;
}

std::string SubValue(const std::string& path) {
    const std::string v = FirstValue(path);
    return FirstValue(path + Sep + v);
}

std::string ChildByKind(int kind) {
    if (!ConfNode)
        return {};
    const TWalkState saved = SaveWalk();
    ConfNode = ConfNode->Child;
    WalkSteps = 0;
    while (ConfNode && ConfNode->Kind != kind)
        NextNode();
    const TConfNode* found = ConfNode;
    // A text with an index names the value elsewhere in the tree.
    if (found && found->Text.find('[') != std::string::npos)
        found = FindPath(found->Text);
    std::string result = found ? found->Text : std::string();
    RestoreWalk(saved);
    return result;
}

void FillItems(TComboItems& box, const std::string& path) {
    const TWalkState saved = SaveWalk();
    FindPath(path);
    while (ConfNode) {
        if (IsValue(ConfNode)) {
            box.AddItem(ConfNode->Text);
            if (ConfNode->Kind == kDefault)
                box.SetItemIndex(box.ItemCount() - 1);
        }
        NextNode();
    }
    RestoreWalk(saved);
    const int count = box.ItemCount();
    box.SetDropDownCount(count >= 20 ? 20 : count);
}

void FillBox(TComboItems& box, const std::string& path) {
    box.Clear();
    box.SetItemIndex(-1);
    FillItems(box, path);
}

void FillFieldBox(TComboItems& box) {
    FillItems(box, CatalogueNames().Fields + Sep + box.Name());
}

void ResetFieldBox(TComboItems& box) {
    box.Clear();
    box.SetItemIndex(-1);
    FillFieldBox(box);
}
