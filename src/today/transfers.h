#pragma once
// Where the places of an enrolment's transfers went: per group, how many of its places (its
// own and those it received) it gave down its vacancies_to, read back from the final plans.
#include "today/enrol.h"

#include <cstdint>
#include <vector>

namespace today {

// Per group: the places it passed on (0 for a group without vacancies_to or without a gap).
std::vector<uint32_t> PlacesGiven(const TData& data, const TEnrolment& enrolment);

} // namespace today
