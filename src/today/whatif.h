#pragma once
// The enrolment with one applicant's rank in one group changed, for every rank asked, without
// re-running the whole enrolment each time.
//
// Deferred acceptance does not depend on the order of the proposals, so the placement with the
// applicant is the placement without him continued by his own rejection chain. Every placement
// round of the enrolment without him is kept; a what-if run continues each round from its copy,
// writing only into copies of the groups it touches. When the run's transfers give a round other
// plans than the kept one had, the kept placement still serves when each group given more places
// turned nobody away in it (more room changes nothing there) and each group given fewer rejects
// its lowest entries, who propose on. Otherwise that round and those after are placed from
// scratch.
#include "today/place.h"

namespace today::detail {

class TWhatIf {
public:
    // The applicant must take part under options.
    TWhatIf(const TData& data, const TRanking& ranking, const TRunOptions& options,
            int32_t applicant);

    // The index, in his priority order, of the application he ends in when his application at
    // index choice ranks below exactly above others of its group; -1 when he ends in none.
    int32_t EndsAt(uint32_t choice, uint32_t above);

    // Every round whose plans differ from the kept one's placed from scratch: the slow way,
    // which the kept rounds make rare, for checks.
    void AlwaysFromScratch() { ScratchOnChange = true; }

    uint32_t Rounds() const { return uint32_t(Kept.size()); }
    uint32_t FromScratch() const { return Scratches; } // runs that fell back

private:
    uint32_t CountOf(uint32_t g) const { return Stamp[g] == Gen ? OwnCount[g] : Base->Count[g]; }
    uint64_t RootOf(uint32_t g) const {
        return Stamp[g] == Gen ? Arena[OwnOff[g]] : Base->Heap[Base->Off[g]];
    }
    uint64_t* Own(uint32_t g);
    void Chain(uint32_t k, uint32_t end);
    int64_t PlaceFromScratch();

    TChoices C; // without him
    int32_t Applicant;
    std::vector<TPlacement> Kept;  // the rounds without him
    uint32_t XFirst = 0, XEnd = 0; // his choices

    // The run in progress: its plans, the kept round it continues and its own group copies.
    std::vector<uint64_t> Plan;
    const TPlacement* Base = nullptr;
    std::vector<uint32_t> Stamp, OwnOff, OwnCount;
    std::vector<uint64_t> Arena;
    std::vector<uint32_t> Counts;
    uint32_t Gen = 0;
    int64_t XAt = -1;
    uint32_t Scratches = 0;
    bool ScratchOnChange = false;
};

} // namespace today::detail
