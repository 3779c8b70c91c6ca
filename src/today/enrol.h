#pragma once
// Ranking inside each group and enrolment by applicant-proposing deferred acceptance, with the
// transfers of unfilled places down the vacancies_to graph.
#include "today/model.h"

#include <cstdint>
#include <vector>

namespace today {

// Ranking of every group, whatever the view: larger ranks above by bvi, total, the scores in
// exam order (empty as zeros), pp, then the code in byte order, the smaller first.
struct TRanking {
    // Application indices of every group best first, groups one after another: group g holds
    // Order[Start[g] .. Start[g + 1]).
    std::vector<int32_t> Order;
    std::vector<uint32_t> Start;    // Groups.size() + 1 entries
    std::vector<uint32_t> Position; // per application: 1-based position in its group
    // Each applicant's applications in priority order, applicants one after another:
    // applicant a holds ByApplicant[ApplicantStart[a] .. ApplicantStart[a + 1]).
    std::vector<int32_t> ByApplicant;
    std::vector<uint32_t> ApplicantStart; // Applicants.size() + 1 entries
    // True when ByApplicant[k] == k for every k (the rows stand applicant by applicant, each
    // one's in priority order), so that a placement may skip the lookup.
    bool InRowOrder = false;
};
TRanking RankGroups(const TData& data);

// True when application a ranks above b (both of one group) in the order above.
bool RanksAbove(const TData& data, int32_t a, int32_t b);
// True when a and b are equal in everything before the code.
bool SameKey(const TData& data, int32_t a, int32_t b);

enum class TView : uint8_t { Consent, All };

struct TRunOptions {
    TView View = TView::Consent;
    int32_t AsConsent = -1; // an applicant taking part as if he had given consent
};

enum class TStatus : uint8_t { In, Higher, Out, NoConsent };

struct TEnrolment {
    std::vector<uint32_t> FinalPlan; // per group, after the transfers
    std::vector<uint32_t> Count;     // per group: entries `in`
    std::vector<int32_t> Edge;       // per group: the lowest `in` entry of a full group, or -1
    std::vector<int32_t> Enrolled;   // per applicant: his application that is `in`, or -1
    std::vector<TStatus> Status;     // per application
    std::vector<uint8_t> Tie;        // per application: 1 when it shares the edge's key
    uint32_t Rounds = 0;             // placements run (1 without transfers)
};

// Takes part: consent (or AsConsent) in the consent view, everyone in the all view.
bool TakesPart(const TData& data, const TRunOptions& options, int32_t applicant);

TEnrolment Enrol(const TData& data, const TRanking& ranking, const TRunOptions& options);

} // namespace today
