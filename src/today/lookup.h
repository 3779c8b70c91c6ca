#pragma once
// An applicant by his code and a group by its id, as a user types them.
#include "today/model.h"

#include <cstdint>
#include <string_view>

namespace today {

// -1 when there is none.
int32_t FindApplicant(const TData& data, std::string_view code);
int32_t FindGroup(const TData& data, std::string_view id);

} // namespace today
