#pragma once
// The search for the least total that makes a failing row pass, over repeated runs of a mode.
#include <cstdint>
#include <vector>

#include "konk/mode.h"

class TNeededSearch final {
public:
    // Keeps the lists and places that MA, MB, MC hold now: a run of mode at the present
    // totals, which every search starts from and returns to.
    explicit TNeededSearch(TMode mode);

    // The least total above MB[app].SumBal, up to maxSum, at which app's row passes; -1 when
    // none does. takesPart: whether the run considers app at all; when it does not, the lists
    // do not depend on its total and are not run again.
    // failsAgainTo, when given: where that total passes only by a key equal to the deciding
    // entry's and the totals after it fail again, the last of them (the next passing total
    // less one, maxSum when none passes); -1 otherwise.
    int32_t Find(int32_t app, uint16_t maxSum, bool takesPart, int32_t* failsAgainTo = nullptr);

private:
    struct TOutcome {
        bool Strict = false; // passes, and not only by a key equal to the deciding entry's
        bool Tie = false;    // passes only by such an equal key
        bool Pass() const { return Strict || Tie; }
    };
    TOutcome At(int32_t app, uint16_t total, bool rerun);
    void PutBack();

    TMode Mode_;
    std::vector<uint32_t> Count_;
    std::vector<std::vector<int32_t>> Items_;
    std::vector<int32_t> Place_;
};
