#include "today/place.h"

#include <algorithm>

namespace today::detail {

namespace {

// The files' check keeps the transfer graph free of cycles; should one reach here all the same,
// its edges are dropped so that the transfers still end.
void DropCycles(std::vector<int32_t>& to) {
    // 0 unseen, 1 on the current path, 2 done.
    std::vector<uint8_t> state(to.size(), 0);
    std::vector<int32_t> path;
    for (size_t s = 0; s < to.size(); ++s) {
        int32_t g = int32_t(s);
        while (g >= 0 && state[size_t(g)] == 0) {
            state[size_t(g)] = 1;
            path.push_back(g);
            g = to[size_t(g)];
        }
        if (g >= 0 && state[size_t(g)] == 1) { // a cycle through g
            int32_t h = g;
            do {
                const int32_t next = to[size_t(h)];
                to[size_t(h)] = -1;
                h = next;
            } while (h != g);
        }
        for (int32_t p : path)
            state[size_t(p)] = 2;
        path.clear();
    }
}

} // namespace

TChoices BuildChoices(const TData& data, const TRanking& ranking) {
    TChoices c;
    const size_t applicants = data.Applicants.size();
    c.List.resize(ranking.ByApplicant.size() + applicants);
    c.First.resize(applicants);
    for (size_t a = 0; a < applicants; ++a) {
        uint32_t k = uint32_t(ranking.ApplicantStart[a] + a);
        c.First[a] = k;
        for (uint32_t i = ranking.ApplicantStart[a]; i < ranking.ApplicantStart[a + 1]; ++i) {
            const int32_t app = ranking.ByApplicant[i];
            c.List[k++] = {uint32_t(data.Applications[size_t(app)].Group),
                           2 * (ranking.Position[size_t(app)] - 1) + 1};
        }
        c.List[k] = {};
    }
    c.Size.resize(data.Groups.size());
    c.VacanciesTo.resize(data.Groups.size());
    for (size_t g = 0; g < data.Groups.size(); ++g) {
        c.Size[g] = ranking.Start[g + 1] - ranking.Start[g];
        const int32_t to = data.Groups[g].VacanciesTo;
        c.VacanciesTo[g] = to >= 0 && size_t(to) < data.Groups.size() ? to : -1;
    }
    DropCycles(c.VacanciesTo);
    return c;
}

std::vector<uint32_t> Starts(const TData& data, const TChoices& c, const TRunOptions& options,
                             int32_t without) {
    std::vector<uint32_t> starts;
    starts.reserve(data.Applicants.size());
    for (size_t a = 0; a < data.Applicants.size(); ++a)
        if (int32_t(a) != without && TakesPart(data, options, int32_t(a)))
            starts.push_back(c.First[a]);
    return starts;
}

void Place(const TChoices& c, const std::vector<uint32_t>& starts, TPlacement& p) {
    const size_t groups = p.Plan.size();
    p.Off.resize(groups + 1);
    p.Off[0] = 0;
    for (size_t g = 0; g < groups; ++g)
        p.Off[g + 1] = p.Off[g] + uint32_t(std::min<uint64_t>(p.Plan[g], c.Size[g]));
    p.Heap.resize(p.Off[groups]);
    p.Count.assign(groups, 0);
    p.Rejected.assign(groups, 0);
    const TChoice* list = c.List.data();
    uint32_t* count = p.Count.data();
    const uint64_t* plan = p.Plan.data();
    for (uint32_t k : starts) {
        // The rejection chain of one applicant: whoever is displaced proposes on at once.
        for (;;) {
            const TChoice ch = list[k];
            if (ch.Group == kEnd)
                break;
            const uint32_t g = ch.Group;
            const uint64_t e = Entry(ch.Rank, k);
            TRawHeap h{p.Heap.data() + p.Off[g]};
            uint32_t& n = count[g];
            // A group receives each of its applications at most once, so n stays below its
            // heap's size.
            if (n < plan[g]) {
                HeapPush(h, n, e);
                ++n;
                break;
            }
            p.Rejected[g] = 1;
            if (n > 0 && e < h.P[0]) {
                k = ChoiceOf(h.P[0]) + 1;
                h.P[0] = e;
                HeapSiftDown(h, n, 0);
                continue;
            }
            ++k;
        }
    }
}

bool Transfer(const std::vector<int32_t>& vacanciesTo, const std::vector<uint32_t>& count,
              std::vector<uint64_t>& plan) {
    bool moved = false;
    for (size_t g = 0; g < plan.size(); ++g) {
        const int32_t to = vacanciesTo[g];
        if (to >= 0 && count[g] < plan[g]) {
            plan[size_t(to)] += plan[g] - count[g];
            plan[g] = count[g];
            moved = true;
        }
    }
    return moved;
}

} // namespace today::detail
