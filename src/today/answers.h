#pragma once
// The questions an applicant asks of an enrolment: where he stands, who above him leaves, what
// total would place him; and what changed between two days of one campaign.
#include "today/enrol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace today {

struct TStanding {
    int32_t Application = -1;
    TStatus Status = TStatus::Out;
    uint32_t Position = 0;          // in the group's whole ranked list, from 1
    uint32_t EffectivePosition = 0; // 1 + the applications above that end `in` this group
    uint32_t PlanFinal = 0;
    uint32_t Count = 0;
    int32_t Edge = -1;         // application, or -1
    bool HasMargin = false;    // the group has an edge
    int32_t Margin = 0;        // total - the edge's total
    uint32_t AboveLeaving = 0; // above, ending `higher` or `no-consent`
    // For an `out` application of an applicant taking part: the least total above his own
    // (up to 1,000) that places him here or in a group of a higher priority; -1 when none does.
    int32_t NeededTotal = -1;
    // The least total above NeededTotal (above his own when he is placed here or higher
    // already) at which he is no longer placed here or higher; -1 when none is, as deferred
    // acceptance promises, and always for `no-consent` and for `out` without a NeededTotal.
    int32_t FailsAgainAt = -1;
};

// Every application of the applicant in priority order; enrolment must come from the same
// options. The totals are those of exact what-if enrolments in the same view with the same
// hypothetical consent, this application's total changed and everything else as it is, run
// once for each rank the other totals of the group give.
std::vector<TStanding> Explain(const TData& data, const TRanking& ranking,
                               const TEnrolment& enrolment, const TRunOptions& options,
                               int32_t applicant);

struct TAbove {
    int32_t Application = -1; // ranked above
    TStatus Status = TStatus::Out;
    int32_t EnrolledApplication = -1; // where its applicant ends, or -1
};

// The applications ranked above the applicant's application to group, best first.
std::vector<TAbove> Above(const TData& data, const TRanking& ranking, const TEnrolment& enrolment,
                          int32_t applicant, int32_t group);

// One day of a campaign with its enrolment, for the comparison.
struct TDay {
    const TData* Data = nullptr;
    const TRanking* Ranking = nullptr;
    const TEnrolment* Enrolment = nullptr;
};

struct TGroupChange {
    std::string Group;
    int64_t PlanFinalOld = -1, PlanFinalNew = -1; // -1: the group is not in that day
    int64_t CountOld = -1, CountNew = -1;
    int32_t PassingTotalOld = -1, PassingTotalNew = -1; // -1: no edge
};
struct TCodeChange {
    std::string Group;
    int64_t PositionOld = -1, PositionNew = -1; // -1: no application there that day
    int8_t StatusOld = -1, StatusNew = -1;      // a TStatus, or -1
    std::vector<std::string> CameAbove;         // codes, in today's rank order
};

// Per group (the new day's groups in order, then those only the old day has); and for a code,
// per application of his (the new day's order of priority, then those only the old day has).
std::vector<TGroupChange> DiffGroups(const TDay& oldDay, const TDay& newDay);
std::vector<TCodeChange> DiffCode(const TDay& oldDay, const TDay& newDay, const std::string& code);

} // namespace today
