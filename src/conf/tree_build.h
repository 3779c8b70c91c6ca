#pragma once
// Builds a configuration tree from rows written in document order (parent before children).
#include "conf/store.h"

#include <string>
#include <vector>

struct TConfRow {
    int Depth = 0; // 0 for a root; a child is one deeper than its parent
    int Kind = 0;
    std::string Text;
};

// The rows must start at depth 0 and go at most one level deeper from row to row.
// The nodes point into the tree's own array: move the result, never copy it.
TConfTree BuildTree(const std::vector<TConfRow>& rows);
