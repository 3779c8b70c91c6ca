#pragma once
// The configuration tree store: read-only text nodes addressed by paths joined by Sep.
// One module state (tree, cursor, separator, link-following flag), as every reader shares it.
#include <cstdint>
#include <string>
#include <vector>

// One node of the configuration tree.
struct TConfNode {
    std::string Text;                 // at most 255 bytes, Windows-1251
    int Kind = 0;                     // 0..4 value (3 default), 5 label, 6 link, 7..11 rule parts
    const TConfNode* Next = nullptr;  // next sibling
    const TConfNode* Child = nullptr; // first child
};

// A whole tree: nodes owned in one array, linked by Next/Child.
struct TConfTree {
    std::vector<TConfNode> Nodes;
    const TConfNode* FirstRoot() const { return Nodes.empty() ? nullptr : &Nodes.front(); }
};

// The items side of a drop-down list box, as the fill operations need it.
class TComboItems {
public:
    virtual ~TComboItems() = default;
    virtual void Clear() = 0;                 // text and items
    virtual void SetItemIndex(int index) = 0; // -1: none
    virtual void AddItem(const std::string& text) = 0;
    virtual int ItemCount() const = 0;
    virtual void SetDropDownCount(int count) = 0;
    virtual std::string Name() const = 0; // component name
};

extern std::string Sep;           // "%"
extern const TConfTree* ConfTree; // the tree every lookup reads; none until attached
extern const TConfNode* ConfNode; // the cursor
extern uint8_t FollowLinks;       // non-zero: NextNode follows links

uint8_t SetFollowLinks(uint8_t flag);
const TConfNode* SetNode(const TConfNode* node);
const TConfNode* CurNode();
void SplitFirst(std::string& path, std::string& part);
std::string SplitAt(std::string& s, const std::string& sep);
const TConfNode* FindPath(const std::string& path);
const TConfNode* NextNode();
std::string FirstValue(const std::string& path);
std::string NextValue();
int32_t ValueInt(const std::string& path);
std::string SubValue(const std::string& path);
std::string ChildByKind(int kind);
void FillItems(TComboItems& box, const std::string& path);
void FillBox(TComboItems& box, const std::string& path);
void FillFieldBox(TComboItems& box);
void ResetFieldBox(TComboItems& box);

// Trims characters with codes up to 32 at both ends.
std::string Trim(const std::string& s);
