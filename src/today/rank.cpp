#include "today/enrol.h"
#include "today/key.h"

#include <algorithm>

namespace today {

namespace {

const std::string& CodeOf(const TData& data, int32_t app) {
    return data.Applicants[size_t(data.Applications[size_t(app)].Applicant)].Code;
}

struct TRanked {
    TKey Key;
    int32_t App;
};

// Counting sort of 0 .. n - 1 by bucket, keeping their order inside a bucket; start gets
// buckets + 1 entries.
template <class BucketOf>
void Bucket(size_t n, size_t buckets, BucketOf bucketOf, std::vector<int32_t>& out,
            std::vector<uint32_t>& start) {
    start.assign(buckets + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++start[bucketOf(i) + 1];
    for (size_t b = 0; b < buckets; ++b)
        start[b + 1] += start[b];
    out.resize(n);
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i)
        out[next[bucketOf(i)]++] = int32_t(i);
}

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

TRanking RankGroups(const TData& data) {
    TRanking r;
    const size_t n = data.Applications.size();
    Bucket(
        n, data.Groups.size(), [&](size_t i) { return size_t(data.Applications[i].Group); },
        r.Order, r.Start);
    r.Position.assign(n, 0);
    std::vector<TRanked> seg;
    for (size_t g = 0; g < data.Groups.size(); ++g) {
        const uint32_t from = r.Start[g], to = r.Start[g + 1];
        seg.resize(to - from);
        for (uint32_t i = from; i < to; ++i)
            seg[i - from] = {KeyOf(data, r.Order[i]), r.Order[i]};
        // Codes are unique, so the order is strict and the sort need not be stable.
        std::sort(seg.begin(), seg.end(), [&](const TRanked& a, const TRanked& b) {
            if (!(a.Key == b.Key))
                return KeyAbove(a.Key, b.Key);
            return CodeOf(data, a.App) < CodeOf(data, b.App);
        });
        for (uint32_t i = from; i < to; ++i) {
            r.Order[i] = seg[i - from].App;
            r.Position[size_t(seg[i - from].App)] = i - from + 1;
        }
    }
    Bucket(
        n, data.Applicants.size(),
        [&](size_t i) { return size_t(data.Applications[i].Applicant); }, r.ByApplicant,
        r.ApplicantStart);
    for (size_t a = 0; a < data.Applicants.size(); ++a)
        std::sort(r.ByApplicant.begin() + r.ApplicantStart[a],
                  r.ByApplicant.begin() + r.ApplicantStart[a + 1], [&](int32_t x, int32_t y) {
                      return data.Applications[size_t(x)].Priority <
                             data.Applications[size_t(y)].Priority;
                  });
    return r;
}

} // namespace today
