/*
 * Finds an applicant by code or a group by id in a linear scan; the match is exact, letter case
 * included, and the first one wins.
 */
#include "today/lookup.h"

namespace today {

int32_t FindApplicant(const TData& data, std::string_view code) {
    for (size_t a = 0; a < data.Applicants.size(); ++a)
        if (data.Applicants[a].Code == code)
            return static_cast<int32_t>(a);
    return -1;
}

int32_t FindGroup(const TData& data, std::string_view id) {
    for (size_t g = 0; g < data.Groups.size(); ++g)
        if (data.Groups[g].Id == id)
            return static_cast<int32_t>(g);
    return -1;
}

} // namespace today
