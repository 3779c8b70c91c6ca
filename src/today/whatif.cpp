/*
 * Places everyone but one applicant once, keeping each round, then replays those rounds under a
 * changed rank. In a round, groups whose plan shrank evict first, then he proposes down his list,
 * and the transfers set the next round's plans. A group is copied into Arena at its first write;
 * until then reads go to the kept round. Runs share this state, so one object serves one call at a
 * time.
 */
#include "today/whatif.h"

#include <algorithm>
#include <cstring>

namespace today::detail {

TWhatIf::TWhatIf(const TData& data, const TRanking& ranking, const TRunOptions& options,
                 int32_t applicant)
    : C(BuildChoices(data, ranking, options, applicant)), Applicant(applicant) {
    XFirst = ranking.ApplicantStart[size_t(applicant)];
    XEnd = ranking.ApplicantStart[size_t(applicant) + 1];
    TPlacement p;
    p.Plan.resize(data.Groups.size());
    for (size_t g = 0; g < data.Groups.size(); ++g)
        p.Plan[g] = data.Groups[g].Plan;
    // At least one round is reported, so Kept is not empty, which EndsAt relies on.
    PlaceRounds(C, p, [&](const TPlacement& round) { Kept.push_back(round); });
    Stamp.assign(data.Groups.size(), 0);
    OwnOff.resize(data.Groups.size());
    OwnCount.resize(data.Groups.size());
}

// The pointer holds until the next Own that copies a group, as Arena may move when it grows.
uint64_t* TWhatIf::Own(uint32_t g) {
    if (Stamp[g] != Gen) {
        const uint32_t n = Base->Count[g];
        // The kept count can exceed a reduced plan, and its entries stay until evicted: 5 held
        // under a plan of 3 need room for 5.
        const uint64_t room = std::max<uint64_t>(n, std::min<uint64_t>(Plan[g], C.Size(g)));
        OwnOff[g] = uint32_t(Arena.size());
        OwnCount[g] = n;
        Arena.resize(Arena.size() + room);
        if (n > 0)
            std::memcpy(Arena.data() + OwnOff[g], Base->Heap.data() + Base->Off[g],
                        n * sizeof(uint64_t));
        Stamp[g] = Gen;
    }
    return Arena.data() + OwnOff[g];
}

void TWhatIf::Chain(uint32_t k, uint32_t end) {
    auto his = [&](uint32_t choice) { return choice >= XFirst && choice < XEnd; };
    while (k < end) {
        const uint32_t g = C.GroupOf(k);
        const uint64_t e = Entry(C.RankAt(k), k);
        const uint32_t n = CountOf(g);
        if (n < Plan[g]) {
            TRawHeap h{Own(g)};
            HeapPush(h, n, e);
            OwnCount[g] = n + 1;
            if (his(k))
                XAt = k;
            return;
        }
        // The root is read without a copy, so a group that turns k away stays uncopied.
        if (n > 0 && e < RootOf(g)) {
            TRawHeap h{Own(g)};
            const uint64_t out = h.P[0];
            h.P[0] = e;
            HeapSiftDown(h, n, 0);
            if (his(k))
                XAt = k;
            k = ChoiceOf(out);
            if (his(k))
                XAt = -1;
            end = C.EndOf(k);
            ++k;
            continue;
        }
        ++k;
    }
}

int64_t TWhatIf::PlaceFromScratch() {
    ++Scratches;
    TPlacement p;
    p.Plan = Plan;
    // Set for this placement alone: later runs again continue rounds without him.
    C.Part[size_t(Applicant)] = 1;
    PlaceRounds(C, p, [](const TPlacement&) {});
    C.Part[size_t(Applicant)] = 0;
    for (uint32_t k = XFirst; k < XEnd; ++k) {
        const uint32_t g = C.GroupOf(k);
        for (uint32_t i = p.Off[g]; i < p.Off[g] + p.Count[g]; ++i)
            if (ChoiceOf(p.Heap[i]) == k)
                return k;
    }
    return -1;
}

int32_t TWhatIf::EndsAt(uint32_t choice, uint32_t above) {
    C.Changed = XFirst + choice;
    // Position 3 has rank 5 and position 4 rank 7, so above = 3 gives 6 between them; 0 comes
    // before rank 1.
    C.ChangedRank = 2 * above; // between the others' odd ranks
    Plan = Kept.front().Plan;
    const size_t groups = Plan.size();
    int64_t at = -1;
    for (size_t r = 0;; ++r) {
        // A run may outlast the kept rounds and then continues from the last one.
        Base = &Kept[std::min(r, Kept.size() - 1)];
        ++Gen;
        Arena.clear();
        bool scratch = false;
        for (size_t g = 0; g < groups && !scratch; ++g)
            scratch = (Plan[g] > Base->Plan[g] && Base->Rejected[g]) ||
                      (ScratchOnChange && Plan[g] != Base->Plan[g]);
        if (scratch) {
            at = PlaceFromScratch();
            break;
        }
        // A chain reaching a group still over its plan swaps an entry and leaves the count alone,
        // so one pass over the groups is enough.
        for (uint32_t g = 0; g < groups; ++g)
            while (Plan[g] < Base->Plan[g] && CountOf(g) > Plan[g]) {
                TRawHeap h{Own(g)};
                const uint32_t n = OwnCount[g] - 1;
                const uint64_t out = h.P[0];
                h.P[0] = h.P[n];
                OwnCount[g] = n;
                HeapSiftDown(h, n, 0);
                Chain(ChoiceOf(out) + 1, C.EndOf(ChoiceOf(out)));
            }
        XAt = -1;
        Chain(XFirst, XEnd);
        Counts.resize(groups);
        for (uint32_t g = 0; g < groups; ++g)
            Counts[g] = CountOf(g);
        std::vector<uint64_t> next = Plan;
        if (!Transfer(C.VacanciesTo, Counts, next)) {
            at = XAt;
            break;
        }
        Plan = std::move(next);
    }
    C.Changed = kNoChoice;
    return at < 0 ? -1 : int32_t(at - XFirst);
}

} // namespace today::detail
