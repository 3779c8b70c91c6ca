#include "conf/tree_build.h"

#include <algorithm>
#include <cassert>

TConfTree BuildTree(const std::vector<TConfRow>& rows) {
    TConfTree tree;
    // Sized once, so that the links between nodes stay valid.
    tree.Nodes.resize(rows.size());
    // The last node placed at each depth on the way down to the current row.
    std::vector<TConfNode*> last;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TConfRow& row = rows[i];
        TConfNode& node = tree.Nodes[i];
        node.Text = row.Text;
        node.Kind = row.Kind;
        assert(row.Depth >= 0 && static_cast<size_t>(row.Depth) <= last.size());
        // A row that skips a level hangs under the deepest node there is.
        const size_t depth = row.Depth < 0 ? 0 : std::min<size_t>(row.Depth, last.size());
        if (depth < last.size())
            last[depth]->Next = &node;
        else if (depth > 0)
            last[depth - 1]->Child = &node;
        last.resize(depth + 1);
        last[depth] = &node;
    }
    return tree;
}
