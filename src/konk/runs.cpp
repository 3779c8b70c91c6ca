// The competition runs as plain scans: placement pass by pass, listing, selection sort.
// These define the results; the fast routines must reproduce them exactly.
#include <algorithm>
#include <utility>
#include <vector>

#include "data/hugepages.h"
#include "data/model.h"
#include "konk/konk.h"

namespace {

// An application that placement or listing may touch without reading outside the arrays.
bool Indexable(const TMB& b) {
    return b.Spec >= 0 && static_cast<size_t>(b.Spec) < MC.size() && b.Abit >= 0 &&
           static_cast<size_t>(b.Abit) < MA.size();
}

// Entries in use, never beyond the slots that exist.

} // namespace

void ResetLists() {
    for (TMC& l : MC) {
        l.Count = 0;
        l.Items.assign(l.Plan, -1);
    }
    for (TMA& a : MA)
        a.Place = -1;
}

uint32_t WorstInList(int k) {
    const TMC& l = MC[k];
    const uint32_t n = l.InUse();
    if (n < 2)
        return 0;
    uint32_t w = 0;
    for (uint32_t j = 1; j < n; ++j)
        if (RanksBelow(l.Items[j], l.Items[w]))
            w = j;
    return w;
}

int PlacePass(int p) {
    int result = -1;
    for (size_t i = 0; i < MB.size(); ++i) {
        const TMB& b = MB[i];
        if (b.Prior != p || !Indexable(b))
            continue;
        TMA& a = MA[b.Abit];
        if ((OnlyOrig && a.Orig != 1) || a.Place >= 0)
            continue;
        const int k = b.Spec;
        TMC& l = MC[k];
        // A list without places admits nobody (there is no entry to displace).
        if (l.Plan == 0)
            continue;
        if (l.Count >= l.Plan) {
            const uint32_t w = WorstInList(k);
            const int32_t e = l.Items[w];
            if (RanksBelow(e, static_cast<int32_t>(i))) {
                result = MB[e].Prior;
                MA[MB[e].Abit].Place = -1;
                l.Items[w] = static_cast<int32_t>(i);
                a.Place = k;
                if (p > 1)
                    return result;
            }
        } else {
            ++l.Count;
            if (l.Items.size() < l.Count)
                l.Items.resize(l.Count, -1);
            l.Items[l.Count - 1] = static_cast<int32_t>(i);
            a.Place = k;
        }
    }
    return result;
}

void PlaceAll() {
    int p = 1;
    // Only priorities 1..5 are ever placed, so a pass returns -1 or 1..5 and p ends at 6;
    // the bound also stops a run started over lists that hold other priorities.
    while (p >= 1 && p <= 5) {
        const int r = PlacePass(p);
        p = r == -1 ? p + 1 : r;
    }
}

namespace {

// Every application into its list, of the lists wanted (all when none is given).
void ListWanted(const std::vector<char>* wanted) {
    const auto listed = [&](const TMB& b) {
        return Indexable(b) && (!wanted || (static_cast<size_t>(b.Spec) < wanted->size() &&
                                            (*wanted)[static_cast<size_t>(b.Spec)]));
    };
    // Room for each list's entries at once: grown by doubling, a large dataset's lists would
    // hold up to twice the memory they need, and be copied on the way.
    std::vector<uint32_t> adds(MC.size(), 0);
    for (const TMB& b : MB)
        if (listed(b))
            ++adds[b.Spec];
    for (size_t k = 0; k < MC.size(); ++k)
        if (adds[k] != 0) {
            std::vector<int32_t>& items = MC[k].Items;
            if (items.capacity() < static_cast<size_t>(MC[k].Count) + adds[k]) {
                std::vector<int32_t> room;
                room.reserve(static_cast<size_t>(MC[k].Count) + adds[k]);
                HugePages(room); // the sort and the output read the lists all over
                room.assign(items.begin(), items.end());
                items.swap(room);
            }
        }
    for (size_t i = 0; i < MB.size(); ++i) {
        const TMB& b = MB[i];
        if (!listed(b))
            continue;
        const int k = b.Spec;
        MA[b.Abit].Place = k;
        TMC& l = MC[k];
        ++l.Count;
        l.Items.resize(l.Count);
        l.Items[l.Count - 1] = static_cast<int32_t>(i);
    }
}

} // namespace

void ListAll() {
    ListWanted(nullptr);
}

void ListSome(const std::vector<char>& wanted) {
    ListWanted(&wanted);
}

void SortList(int k) {
    TMC& l = MC[k];
    const uint32_t n = l.InUse();
    if (n < 2)
        return;
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t best = i;
        for (uint32_t j = i + 1; j < n; ++j)
            if (RanksBelow(l.Items[best], l.Items[j]))
                best = j;
        std::swap(l.Items[i], l.Items[best]);
    }
}

void SortAll() {
    for (size_t k = 0; k < MC.size(); ++k)
        SortList(static_cast<int>(k));
}
