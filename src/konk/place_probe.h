#pragma once
// A fast placement that keeps its state at the first trial of a few applications, so that the
// rest of the run can be made again with another total of one of them. The runs are identical
// up to that trial whatever the total, since nothing before it reads the application's key.
#include <cstdint>
#include <memory>
#include <vector>

#include "konk/konk.h"

// A trial of a list while it is full, met after the pinned application entered it.
struct TListTrial {
    TRankKey Key;          // of the application tried
    bool HasLowest = true; // false: the pinned application was the list's only entry
    TRankKey Lowest;       // the lowest entry but the pinned one, and its slot
    uint32_t LowestSlot = 0;
};

class TPlaceProbe final {
public:
    // Empties the lists (ResetLists) and runs PlaceAllFast with the run flags as they stand,
    // keeping a checkpoint at the first trial of each application of watch. Leaves the lists
    // and places of the run, in fill order. ceilings, when given, holds for each of watch the
    // highest key it will be run again at: an application that its full list refuses at that
    // key at its first trial keeps only what the run met there (FirstTrial), not a state to
    // run again from.
    explicit TPlaceProbe(const std::vector<int32_t>& watch,
                         const std::vector<TRankKey>* ceilings = nullptr);
    ~TPlaceProbe();
    TPlaceProbe(const TPlaceProbe&) = delete;
    TPlaceProbe& operator=(const TPlaceProbe&) = delete;

    // What the run met at the first trial of app (watched).
    struct TFirstTrial {
        bool Tried = false; // the run tried app at all
        bool Full = false;  // its list was full then
        TRankKey Lowest;    // with Full: the key of the list's lowest entry
    };
    TFirstTrial FirstTrial(int32_t app) const;
    // Whether RunFrom and RunPinned may start from app's first trial.
    bool Resumable(int32_t app) const;

    // Runs again from the checkpoint of app (tried) to the end, with MB as it stands now; the
    // lists and places are then those of a whole run at these totals.
    void RunFrom(int32_t app);
    // The same with app ranking above every other entry of its list: trials then holds each
    // trial of that list while full after app entered it by an application ranking above
    // floor (and perhaps others), and pinnedSlot the slot app took. The run ends early at
    // the first such trial that would put out app at key stop (app the lowest entry, the
    // newcomer above it): trials then ends with it.
    void RunPinned(int32_t app, TRankKey floor, TRankKey stop, std::vector<TListTrial>& trials,
                   uint32_t& pinnedSlot);
    // The lists and places of the first run back, after RunFrom.
    void PutBack();

    class TImpl;

private:
    std::unique_ptr<TImpl> Impl_;
};
