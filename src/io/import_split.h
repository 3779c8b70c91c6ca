#pragma once
// The import of a large dataset with its files cut into parts that several threads parse at
// once. It is only a quicker way to the very result of reading each file in one piece: it
// gives up as soon as it cannot be sure of that (a quote anywhere, any fault, parts that do
// not add up), and the caller then reads the files in one piece, which also tells the faults.
#include "data/model.h"

#include <cstddef>
#include <string_view>
#include <vector>

class TFileIn;

// The text of one file: in memory, or a regular file read at offsets.
struct TSplitInput {
    std::string_view Text;
    const TFileIn* File = nullptr; // when set, the text is read from it
};

// True when both files were read without a fault into newA and newB (every Place -1); false,
// with both left empty, when they must be read in one piece (also when memory ran out on a
// thread: the read in one piece may need less). Any other failure of a thread is rethrown on
// the caller, both left empty.
bool ImportSplit(const TSplitInput& applicants, const TSplitInput& applications,
                 std::vector<TMA>& newA, std::vector<TMB>& newB);

// Imports the split way finished (tests see by it which way an import went).
size_t SplitImports();
