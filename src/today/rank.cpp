#include "par/pages.h"
#include "par/parallel.h"
#include "par/threads.h"
#include "today/enrol.h"
#include "today/key.h"
#include "today/runs.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

namespace today {

namespace {

std::string_view CodeOf(const TData& data, int32_t app) {
    return data.Applicants[size_t(data.Applications[size_t(app)].Applicant)].Code;
}

struct TRanked {
    TKey Key;
    int32_t App;
};

} // namespace

bool RanksAbove(const TData& data, int32_t a, int32_t b) {
    const TKey ka = KeyOf(data, a), kb = KeyOf(data, b);
    if (!(ka == kb))
        return KeyAbove(ka, kb);
    return CodeOf(data, a) < CodeOf(data, b);
}

bool SameKey(const TData& data, int32_t a, int32_t b) {
    return KeyOf(data, a) == KeyOf(data, b);
}

namespace {

// Whether every key fits one word: at most 7 exams, values within the files' bounds.
bool NarrowFits(const TData& data, unsigned threads) {
    for (const TGroup& g : data.Groups)
        if (g.Exams.size() > 7)
            return false;
    const size_t n = data.Applications.size();
    std::vector<uint8_t> fits(threads, 1);
    par::ParallelFor(threads, threads, [&](size_t t) {
        for (size_t i = n * t / threads, end = n * (t + 1) / threads; i < end; ++i) {
            const TApplication& a = data.Applications[i];
            if (a.Total > 2047 || a.ScoreCount > data.Groups[size_t(a.Group)].Exams.size()) {
                fits[t] = 0;
                return;
            }
            for (size_t e = 0; e < a.ScoreCount; ++e)
                if (a.Scores[e] > 127) {
                    fits[t] = 0;
                    return;
                }
        }
    });
    return std::find(fits.begin(), fits.end(), 0) == fits.end();
}

// The key of an application in one word, sorted ascending: from the top the complement of bvi,
// total in 11 bits, the group's scores in 7 bits each and pp, packed tight; then, in the bits
// left, the first bytes of the code, so that the code decides most ties in the same sort.
uint64_t NarrowKey(const TData& data, const TApplication& a) {
    const size_t exams = data.Groups[size_t(a.Group)].Exams.size();
    uint64_t k = uint64_t(a.Bvi) << 11 | a.Total;
    for (size_t e = 0; e < exams; ++e)
        k = k << 7 | (e < a.ScoreCount ? a.Scores[e] : 0);
    const TApplicant& who = data.Applicants[size_t(a.Applicant)];
    k = k << 1 | (who.Pp ? 1 : 0);
    const int bits = int(13 + 7 * exams), spare = 64 - bits;
    uint64_t code = 0;
    for (size_t i = 0; i < 8; ++i)
        code = code << 8 | (i < who.Code.size() ? uint8_t(who.Code[i]) : 0);
    return (~k & ((uint64_t(1) << bits) - 1)) << spare | code >> (64 - spare);
}

// Pairs sorted by key, ascending, in place: pairs of equal keys in any order. Short runs by
// insertion.
void InsertionSort(uint64_t* key, int32_t* item, size_t n) {
    for (size_t i = 1; i < n; ++i) {
        const uint64_t k = key[i];
        const int32_t v = item[i];
        size_t j = i;
        for (; j > 0 && key[j - 1] > k; --j) {
            key[j] = key[j - 1];
            item[j] = item[j - 1];
        }
        key[j] = k;
        item[j] = v;
    }
}

// Long runs by an in-place radix sort from the top digit down, each run split on the 8 bits
// below the highest bit where its keys differ. It needs no room beside the pairs: many groups
// are sorted at once, each on its own thread, and room for each would cost as much as the keys.
void SortPairs(uint64_t* key, int32_t* item, size_t n) {
    constexpr size_t kShort = 48;
    if (n <= kShort) {
        InsertionSort(key, item, n);
        return;
    }
    uint64_t diff = 0;
    for (size_t i = 1; i < n; ++i)
        diff |= key[i] ^ key[0];
    if (diff == 0)
        return;
    const int shift = std::max(64 - __builtin_clzll(diff) - 8, 0);
    uint32_t count[256] = {};
    for (size_t i = 0; i < n; ++i)
        ++count[(key[i] >> shift) & 0xFF];
    size_t next[256], end[256], sum = 0;
    for (size_t d = 0; d < 256; ++d) {
        next[d] = sum;
        sum += count[d];
        end[d] = sum;
    }
    for (size_t d = 0; d < 256; ++d)
        while (next[d] < end[d]) {
            const size_t i = next[d];
            const size_t to = (key[i] >> shift) & 0xFF;
            if (to == d) {
                ++next[d];
                continue;
            }
            std::swap(key[i], key[next[to]]);
            std::swap(item[i], item[next[to]]);
            ++next[to];
        }
    if (shift == 0)
        return; // the digit was the whole key
    size_t from = 0;
    for (size_t d = 0; d < 256; ++d) {
        if (count[d] > 1)
            SortPairs(key + from, item + from, count[d]);
        from += count[d];
    }
}

} // namespace

TRanking RankGroups(const TData& data) {
    TRanking r;
    const size_t n = data.Applications.size();
    const size_t groups = data.Groups.size();
    // Every group's applications in row order, with their keys when one word holds them: the
    // rows are cut into spans, each counted and then placed on a thread of its own, each span's
    // rows of a group after those of the spans before it.
    const unsigned threads = par::ThreadsFor(n, size_t(1) << 18);
    const bool narrow = NarrowFits(data, threads);
    const size_t spans = threads;
    std::vector<uint32_t> at(spans * groups, 0); // per span and group: where its next row goes
    const auto span = [&](size_t t) { return std::pair{n * t / spans, n * (t + 1) / spans}; };
    par::ParallelFor(spans, threads, [&](size_t t) {
        uint32_t* const count = at.data() + t * groups;
        for (auto [i, end] = span(t); i < end; ++i)
            ++count[size_t(data.Applications[i].Group)];
    });
    r.Start.assign(groups + 1, 0);
    for (size_t g = 0, sum = 0; g < groups; ++g) {
        for (size_t t = 0; t < spans; ++t)
            sum += std::exchange(at[t * groups + g], uint32_t(sum));
        r.Start[g + 1] = uint32_t(sum);
    }
    par::ResizeTouched(r.Order, n);
    // Written whole below: the keys' room need not be cleared first.
    std::unique_ptr<uint64_t[]> keys;
    if (narrow) {
        keys = std::make_unique_for_overwrite<uint64_t[]>(n);
        par::TouchPages(keys.get(), n * sizeof(uint64_t));
    }
    par::ParallelFor(spans, threads, [&](size_t t) {
        uint32_t* const next = at.data() + t * groups;
        for (auto [i, end] = span(t); i < end; ++i) {
            const TApplication& a = data.Applications[i];
            const uint32_t to = next[size_t(a.Group)]++;
            r.Order[to] = int32_t(i);
            if (narrow)
                keys[to] = NarrowKey(data, a);
        }
    });
    std::vector<uint32_t>().swap(at);
    auto byCode = [&](int32_t a, int32_t b) { return CodeOf(data, a) < CodeOf(data, b); };
    // Groups are sorted apart, on several threads when they are large.
    par::ParallelFor(groups, threads, [&](size_t g) {
        const uint32_t from = r.Start[g], to = r.Start[g + 1];
        if (narrow) {
            SortPairs(keys.get() + from, r.Order.data() + from, to - from);
            // Equal words: the same key and the same first bytes of the code; the whole codes
            // decide.
            for (uint32_t i = from; i < to;) {
                uint32_t j = i + 1;
                while (j < to && keys[j] == keys[i])
                    ++j;
                if (j - i > 1)
                    std::sort(r.Order.begin() + i, r.Order.begin() + j, byCode);
                i = j;
            }
            return;
        }
        std::vector<TRanked> seg(to - from);
        for (uint32_t i = from; i < to; ++i)
            seg[i - from] = {KeyOf(data, r.Order[i]), r.Order[i]};
        // Codes are unique, so the order is strict and the sort need not be stable.
        std::sort(seg.begin(), seg.end(), [&](const TRanked& a, const TRanked& b) {
            if (!(a.Key == b.Key))
                return KeyAbove(a.Key, b.Key);
            return byCode(a.App, b.App);
        });
        for (uint32_t i = from; i < to; ++i)
            r.Order[i] = seg[i - from].App;
    });
    keys.reset(); // freed before the positions take room
    par::ResizeTouched(r.Position, n);
    par::ParallelFor(groups, threads, [&](size_t g) {
        for (uint32_t i = r.Start[g]; i < r.Start[g + 1]; ++i)
            r.Position[size_t(r.Order[i])] = i - r.Start[g] + 1;
    });

    const size_t applicants = data.Applicants.size();
    par::ResizeTouched(r.ByApplicant, n);
    if (ApplicantRuns(data, true, r.ApplicantStart)) {
        // The priority order is the row order.
        par::ParallelFor(threads, threads, [&](size_t t) {
            for (auto [i, end] = span(t); i < end; ++i)
                r.ByApplicant[i] = int32_t(i);
        });
        r.InRowOrder = true;
        return r;
    }
    r.ApplicantStart.assign(applicants + 1, 0);
    for (const TApplication& a : data.Applications)
        ++r.ApplicantStart[size_t(a.Applicant) + 1];
    for (size_t a = 0; a < applicants; ++a)
        r.ApplicantStart[a + 1] += r.ApplicantStart[a];
    std::vector<uint32_t> next(r.ApplicantStart.begin(), r.ApplicantStart.end() - 1);
    for (size_t i = 0; i < n; ++i)
        r.ByApplicant[next[size_t(data.Applications[i].Applicant)]++] = int32_t(i);
    for (size_t a = 0; a < applicants; ++a)
        std::sort(r.ByApplicant.begin() + r.ApplicantStart[a],
                  r.ByApplicant.begin() + r.ApplicantStart[a + 1], [&](int32_t x, int32_t y) {
                      return data.Applications[size_t(x)].Priority <
                             data.Applications[size_t(y)].Priority;
                  });
    return r;
}

} // namespace today
