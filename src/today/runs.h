#pragma once
// Each applicant's rows of applications where they stand together, as the files are written:
// found in a pass over the rows on several threads instead of gathered.
#include "today/model.h"

#include <cstdint>
#include <vector>

namespace today {

// True when the applications run applicant by applicant in applicants order (with
// risingPriority, each one's rows also in rising priority); start then holds each applicant's
// first row, one where an applicant without rows begins where the next one does, and the row
// count last (Applicants.size() + 1 entries). False, start untouched, otherwise.
bool ApplicantRuns(const TData& data, bool risingPriority, std::vector<uint32_t>& start);

} // namespace today
