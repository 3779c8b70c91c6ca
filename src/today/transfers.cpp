#include "today/transfers.h"

namespace today {

std::vector<uint32_t> PlacesGiven(const TData& data, const TEnrolment& enrolment) {
    const size_t n = data.Groups.size();
    // A group's final plan is its published one plus what it received minus what it gave;
    // places only move down an acyclic graph, so the givers of a group are settled first
    // when the groups are taken from the sources down.
    std::vector<int64_t> received(n, 0);
    std::vector<uint32_t> given(n, 0), pending(n, 0);
    for (size_t g = 0; g < n; ++g)
        if (const int32_t to = data.Groups[g].VacanciesTo; to >= 0)
            ++pending[size_t(to)];
    std::vector<size_t> ready;
    for (size_t g = 0; g < n; ++g)
        if (pending[g] == 0)
            ready.push_back(g);
    while (!ready.empty()) {
        const size_t g = ready.back();
        ready.pop_back();
        const int64_t had = int64_t(data.Groups[g].Plan) + received[g];
        const int64_t gave = had - int64_t(enrolment.FinalPlan[g]);
        const int32_t to = data.Groups[g].VacanciesTo;
        if (to >= 0 && gave > 0) {
            given[g] = uint32_t(gave);
            received[size_t(to)] += gave;
        }
        if (to >= 0 && --pending[size_t(to)] == 0)
            ready.push_back(size_t(to));
    }
    return given;
}

} // namespace today
