#pragma once
// The search for the least total that makes a failing row pass, over repeated runs of a mode.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "konk/mode.h"
#include "konk/place_probe.h"

class TNeededSearch final {
public:
    // Keeps the lists that MC holds now, with the places of MA: a run of mode at the present
    // totals, which every search starts from and returns to. probe: a placement of the same
    // run that watched the applications asked about; without one, a placement mode makes its
    // own when first needed.
    explicit TNeededSearch(TMode mode, std::unique_ptr<TPlaceProbe> probe = nullptr,
                           std::vector<int32_t> watched = {});
    ~TNeededSearch();

    // The lists are sorted best first, as the listing's run leaves them, and hold only
    // entries that index an applicant: the entries ranking above are read off their fronts.
    void SortedBestFirst() { Sorted_ = true; }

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
    // On lists that do not depend on app's total: the key of the entry other than app that
    // stands Plan-th from the top; none when fewer others stand in the list.
    std::optional<TRankKey> Bar(int32_t app) const;
    // The outcome at total, on the lists MC holds.
    TOutcome At(int32_t app, uint16_t total);
    // The least total above present at which a tried application passes strictly;
    // maxSum + 1 when none does.
    int32_t StrictBoundary(int32_t app, uint16_t maxSum);
    // The first trial of the last pinned run at which app, at key, is put out of its list;
    // nullptr when none is.
    const TListTrial* PutOut(TRankKey key) const;
    // The outcome at total after the placement is run again at it.
    TOutcome Rerun(int32_t app, uint16_t total);
    // The probe that watched app; run: one that can also run again from its first trial.
    TPlaceProbe& Probe(int32_t app, bool run = false);
    // The applications of app's list with its profile score and priority (app among them):
    // the only ones that may share its whole key at some total.
    const std::vector<int32_t>& Alike(int32_t app);
    void PutBack();

    TMode Mode_;
    std::vector<uint32_t> Count_;
    std::vector<std::vector<int32_t>> Items_;
    std::unique_ptr<TPlaceProbe> Probe_;
    std::vector<int32_t> Watched_;
    bool Changed_ = false; // the lists are not those kept
    bool Sorted_ = false;
    // The trials of the last pinned run (StrictBoundary), and the slot app took.
    std::vector<TListTrial> Trials_;
    uint32_t Slot_ = 0;
    std::unordered_map<int32_t, std::vector<int32_t>> Alike_;
};
