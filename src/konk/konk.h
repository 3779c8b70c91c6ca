#pragma once
// The competition engine over MA/MB/MC: ranking order, placement, listing, sorting.
//
// Every ranking decision goes through RankKey: RanksBelow is built from it, and the fast
// routines compare the same keys, so the literal and the fast code cannot disagree on order.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

// The ranking key of one application, compared from left to right:
// (K1, SumBal, K2, ProfBal, AttBal, Prior), K1 = Lgota when it is 2 or more (else 0),
// K2 = 1 when Lgota is 1 (else 0). A larger key ranks above.
struct TRankKey {
    uint64_t Hi = 0; // K1 (16 bits), SumBal (16), K2 (1), ProfBal (16)
    uint32_t Lo = 0; // AttBal (16), Prior (16)
    auto operator<=>(const TRankKey&) const = default;
};

// Key of application i (index into MB; its Abit must index MA).
TRankKey RankKey(int32_t i);
// The key of an application b of applicant a. "Вне конкурса" and "Без экзаменов" outrank
// everything, then the total; "Преимущество" only decides between equal totals.
template <typename TB, typename TA> inline TRankKey RankKeyOf(const TB& b, const TA& a) {
    const uint64_t k1 = a.Lgota >= 2 ? a.Lgota : 0;
    const uint64_t k2 = a.Lgota == 1 ? 1 : 0;
    TRankKey key;
    key.Hi = k1 << 33 | static_cast<uint64_t>(b.SumBal) << 17 | k2 << 16 | b.ProfBal;
    key.Lo = static_cast<uint32_t>(a.AttBal) << 16 | b.Prior;
    return key;
}
// The keys of the n applications items[0..n), into keys[0..n).
void RankKeys(const int32_t* items, size_t n, TRankKey* keys);

// True when application a (index into MB) ranks strictly below application b.
bool RanksBelow(int32_t a, int32_t b);

// The data half of a reset: every list empty with Plan slots of -1, every applicant unplaced.
void ResetLists();

// Placement by priorities 1 to 5 with restarts at the priority a pass returns.
// Only applications whose Spec indexes MC (a list with at least one place) and whose Abit
// indexes MA take part; with OnlyOrig only applicants holding the original.
void PlaceAll();
// One pass over MB for priority p; returns the priority of the (last) displaced entry or -1.
int PlacePass(int p);
// Position in list k's Items of its lowest-ranked entry; the front-most among equals.
uint32_t WorstInList(int k);
// Every application into its specialty's list, no filter, Count may exceed Plan.
// Applications whose Spec does not index MC or whose Abit does not index MA are skipped.
void ListAll();
// ListAll for the lists marked in wanted (one flag per list of MC) only: the same entries in
// the same order.
void ListSome(const std::vector<char>& wanted);
// Selection sort of list k, best first (the earlier entry kept on ties).
void SortList(int k);
void SortAll();

// What a placement did: the passes PlaceAll makes for it (each a scan of all of MB), the
// displacements among them, and the fast placement's steps (an application put forward for
// a pass, or taken up by one), which stay within a small multiple of the applications.
struct TPlaceStats {
    int64_t Passes = 0;
    int64_t Displacements = 0;
    int64_t Steps = 0;
};

// The same results as PlaceAll / SortList / SortAll (identical Items order, Count and Place),
// in O(n log n). Like PlaceAll, PlaceAllFast starts from the lists as they stand (normally
// right after ResetLists).
void PlaceAllFast(TPlaceStats* stats = nullptr);
void SortListFast(int k);
void SortAllFast();

// A whole run without the views: reset, fill, sort. The caller sets OnlyOrig (placement) and
// AllApps beforehand, as the mode requires.
void RunPlacement(bool fast);
void RunListing(bool fast);
