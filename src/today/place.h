#pragma once
// The placement under the enrolment and its what-if runs: deferred acceptance over the ranking's
// arrays into a heap per group whose root is the lowest entry it holds, and the transfers of
// unfilled places between placements.
#include "today/enrol.h"

#include <cstdint>
#include <vector>

namespace today::detail {

// A held entry: the rank above the choice, so that the larger entry is the lower one. A rank
// is 2 × the 0-based position in the group + 1: odd, so that a changed total can be ranked
// between two others with an even value. A choice indexes the ranking's ByApplicant.
inline uint64_t Entry(uint32_t rank, uint32_t choice) {
    return uint64_t(rank) << 32 | choice;
}
inline uint32_t ChoiceOf(uint64_t entry) {
    return uint32_t(entry);
}
inline uint32_t RankOf(uint64_t entry) {
    return uint32_t(entry >> 32);
}

inline constexpr uint32_t kNoChoice = UINT32_MAX;

// What a placement reads: the campaign, its ranking, the applicants taking part, and the
// transfer graph.
struct TChoices {
    const TData* Data = nullptr;
    const TRanking* Ranking = nullptr;
    std::vector<uint8_t> Part;        // per applicant: takes part
    std::vector<int32_t> VacanciesTo; // per group, cycles dropped
    // One choice may rank otherwise than its application's position says (the what-if runs).
    uint32_t Changed = kNoChoice;
    uint32_t ChangedRank = 0;

    // The application of choice k. In a placement's rejection chains the next choice is
    // anyone's, far from the last in memory; without the lookup it costs one wait for memory
    // rather than two in turn.
    size_t AppOf(uint32_t k) const {
        return Ranking->InRowOrder ? size_t(k) : size_t(Ranking->ByApplicant[k]);
    }
    uint32_t GroupOf(uint32_t k) const { return uint32_t(Data->Applications[AppOf(k)].Group); }
    uint32_t RankAt(uint32_t k) const {
        return k == Changed ? ChangedRank : 2 * Ranking->Position[AppOf(k)] - 1;
    }
    // The end of the list of the applicant whose choice k is.
    uint32_t EndOf(uint32_t k) const {
        const int32_t a = Data->Applications[AppOf(k)].Applicant;
        return Ranking->ApplicantStart[size_t(a) + 1];
    }
    uint32_t Size(size_t g) const { return Ranking->Start[g + 1] - Ranking->Start[g]; }
};
TChoices BuildChoices(const TData& data, const TRanking& ranking, const TRunOptions& options,
                      int32_t without = -1);

// The application of a held entry of group g.
inline int32_t ApplicationOf(const TRanking& ranking, uint32_t g, uint64_t entry) {
    return ranking.Order[ranking.Start[g] + RankOf(entry) / 2];
}

// One placement: the plans it ran with, and what every group holds after it.
struct TPlacement {
    std::vector<uint64_t> Plan;    // per group
    std::vector<uint32_t> Off;     // per group + 1: the group's heap is Heap[Off[g] ..]
    std::vector<uint32_t> Count;   // per group: entries held
    std::vector<uint64_t> Heap;    // max-heaps of entries
    std::vector<uint8_t> Rejected; // per group: 1 when it turned a proposal away
};

// Deferred acceptance of the applicants taking part, with p.Plan.
void Place(const TChoices& c, TPlacement& p);

// Every group with unfilled places and a receiver, in groups order, gives them away to it.
// False when no place moves.
bool Transfer(const std::vector<int32_t>& vacanciesTo, const std::vector<uint32_t>& count,
              std::vector<uint64_t>& plan);

// Placements and transfers until no place moves, from p.Plan; after each placement
// onRound(p) sees it. The number of placements.
template <class OnRound> uint32_t PlaceRounds(const TChoices& c, TPlacement& p, OnRound onRound) {
    uint32_t rounds = 0;
    for (;;) {
        Place(c, p);
        ++rounds;
        onRound(p);
        std::vector<uint64_t> next = p.Plan;
        if (!Transfer(c.VacanciesTo, p.Count, next))
            return rounds;
        p.Plan = std::move(next);
    }
}

// Max-heap steps over any storage with Get(i) and Set(i, v).
template <class H> void HeapPush(H& h, uint32_t n, uint64_t e) {
    uint32_t i = n;
    while (i > 0) {
        const uint32_t up = (i - 1) / 2;
        const uint64_t v = h.Get(up);
        if (v >= e)
            break;
        h.Set(i, v);
        i = up;
    }
    h.Set(i, e);
}
template <class H> void HeapSiftDown(H& h, uint32_t n, uint32_t i) {
    const uint64_t e = h.Get(i);
    for (;;) {
        uint32_t c = 2 * i + 1;
        if (c >= n)
            break;
        uint64_t v = h.Get(c);
        if (c + 1 < n) {
            const uint64_t w = h.Get(c + 1);
            if (w > v) {
                v = w;
                ++c;
            }
        }
        if (v <= e)
            break;
        h.Set(i, v);
        i = c;
    }
    h.Set(i, e);
}

struct TRawHeap {
    uint64_t* P;
    uint64_t Get(uint32_t i) const { return P[i]; }
    void Set(uint32_t i, uint64_t v) { P[i] = v; }
};

} // namespace today::detail
