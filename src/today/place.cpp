#include "today/place.h"

#include "par/parallel.h"
#include "par/threads.h"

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

TChoices BuildChoices(const TData& data, const TRanking& ranking, const TRunOptions& options,
                      int32_t without) {
    TChoices c;
    c.Data = &data;
    c.Ranking = &ranking;
    const size_t n = data.Applicants.size();
    c.Part.resize(n);
    const unsigned threads = par::ThreadsFor(n, size_t{1} << 17);
    par::ParallelFor(threads, threads, [&](size_t t) {
        for (size_t a = n * t / threads, end = n * (t + 1) / threads; a < end; ++a)
            c.Part[a] = int32_t(a) != without && TakesPart(data, options, int32_t(a));
    });
    c.VacanciesTo.resize(data.Groups.size());
    for (size_t g = 0; g < data.Groups.size(); ++g) {
        const int32_t to = data.Groups[g].VacanciesTo;
        c.VacanciesTo[g] = to >= 0 && size_t(to) < data.Groups.size() ? to : -1;
    }
    DropCycles(c.VacanciesTo);
    return c;
}

void Place(const TChoices& c, TPlacement& p) {
    const size_t groups = p.Plan.size();
    p.Off.resize(groups + 1);
    p.Off[0] = 0;
    for (size_t g = 0; g < groups; ++g)
        p.Off[g + 1] = p.Off[g] + uint32_t(std::min<uint64_t>(p.Plan[g], c.Size(g)));
    p.Heap.resize(p.Off[groups]);
    p.Count.assign(groups, 0);
    p.Rejected.assign(groups, 0);
    const TRanking& r = *c.Ranking;
    uint32_t* count = p.Count.data();
    const uint64_t* plan = p.Plan.data();
    const size_t applicants = c.Part.size();
    const uint32_t choices = r.ApplicantStart[applicants];
    // Every choice is looked at in turn, and all but a few are turned away at once: the loop
    // waits on memory unless the rows come in ahead of it, which the processor's own guess
    // does not bring about.
    constexpr size_t kAhead = 16;
    for (size_t a = 0; a < applicants; ++a) {
        if (a + kAhead < applicants && r.ApplicantStart[a + kAhead] < choices) {
            const size_t ahead = c.AppOf(r.ApplicantStart[a + kAhead]);
            __builtin_prefetch(&c.Data->Applications[ahead]);
            __builtin_prefetch(&r.Position[ahead]);
        }
        if (!c.Part[a])
            continue;
        uint32_t k = r.ApplicantStart[a], end = r.ApplicantStart[a + 1];
        // The rejection chain of one applicant: whoever is displaced proposes on at once.
        while (k < end) {
            const uint32_t g = c.GroupOf(k);
            const uint64_t e = Entry(c.RankAt(k), k);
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
                k = ChoiceOf(h.P[0]);
                end = c.EndOf(k);
                ++k;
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
