/*
 * Computes a placement by letting applicants propose one at a time, without touching the global
 * arrays. The eligible applications are first laid out in one flat array, apps, where start marks
 * each applicant's slice and next his position in it. A stack of free applicants then drives the
 * proposals: whoever is pushed out of a list's heap returns to the stack and goes on from his next
 * application.
 */
#include "textbook.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/model.h"
#include "konk/konk.h"

std::vector<int32_t> TextbookPlaces() {
    // Each applicant's applications of priorities 1 to 5, by priority, then MB order.
    std::vector<uint32_t> start(MA.size() + 1, 0);
    // Both the counting and the filling pass use this test; if they differed, the slices would not
    // fit. Plan > 0 also guarantees that a full heap has a front to compare with.
    auto eligible = [](const TMB& b) {
        return b.Prior >= 1 && b.Prior <= 5 && b.Spec >= 0 &&
               static_cast<size_t>(b.Spec) < MC.size() && MC[b.Spec].Plan > 0 && b.Abit >= 0 &&
               static_cast<size_t>(b.Abit) < MA.size() && (!OnlyOrig || MA[b.Abit].Orig == 1);
    };
    for (const TMB& b : MB)
        if (eligible(b))
            ++start[b.Abit + 1];
    // Turns counts into offsets: counts 2, 0, 3 give start = 0, 2, 2, 5, so the second applicant's
    // slice is empty.
    for (size_t a = 0; a < MA.size(); ++a)
        start[a + 1] += start[a];
    std::vector<uint32_t> apps(start.back());
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < MB.size(); ++i)
        if (eligible(MB[i]))
            apps[next[MB[i].Abit]++] = static_cast<uint32_t>(i);
    // By priority, the earlier first among equal ones: an insertion sort, as each applicant
    // has a handful, mostly in order already.
    for (size_t a = 0; a < MA.size(); ++a) {
        for (uint32_t j = start[a] + 1; j < start[a + 1]; ++j)
            for (uint32_t m = j; m > start[a] && MB[apps[m]].Prior < MB[apps[m - 1]].Prior; --m)
                std::swap(apps[m], apps[m - 1]);
        // The filling pass left next at the slice's end; from here on it marks the next
        // application to propose.
        next[a] = start[a];
    }

    using TEntry = std::pair<TRankKey, int32_t>; // key, applicant
    std::vector<std::vector<TEntry>> heaps(MC.size());
    std::vector<int32_t> place(MA.size(), -1);
    std::vector<int32_t> free;
    for (size_t a = MA.size(); a-- > 0;)
        free.push_back(static_cast<int32_t>(a));
    while (!free.empty()) {
        const int32_t a = free.back();
        free.pop_back();
        while (next[a] < start[a + 1]) {
            const uint32_t i = apps[next[a]++];
            const int k = MB[i].Spec;
            std::vector<TEntry>& heap = heaps[k];
            const TRankKey key = RankKey(static_cast<int32_t>(i));
            if (heap.size() < MC[k].Plan) {
                heap.push_back({key, a});
                // With greater<> the smallest key sits at the front, which is the weakest proposal
                // held and the first to be replaced.
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
            } else if (heap.front().first < key) {
                const int32_t out = heap.front().second;
                std::pop_heap(heap.begin(), heap.end(), std::greater<>());
                heap.back() = {key, a};
                std::push_heap(heap.begin(), heap.end(), std::greater<>());
                // The one pushed out keeps his next, so he never proposes to this application
                // again.
                place[out] = -1;
                free.push_back(out);
            } else {
                continue;
            }
            place[a] = k;
            break;
        }
    }
    return place;
}
