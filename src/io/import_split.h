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
// with both left empty, when they must be read in one piece.
bool ImportSplit(const TSplitInput& applicants, const TSplitInput& applications,
                 std::vector<TMA>& newA, std::vector<TMB>& newB);

// Imports the split way finished (tests see by it which way an import went).
size_t SplitImports();

// How the work is shared out: threads (0: one per processor, at most 16) and the least size
// of both files together worth it. Tests make it split small files.
struct TSplitTuning {
    unsigned Threads = 0;
    size_t MinBytes = size_t{1} << 20;
};
void SetSplitTuning(const TSplitTuning& tuning);
const TSplitTuning& SplitTuning();
