/*
 * Compares two days of a campaign by group id and applicant code, since an index of one day means
 * nothing in the other. Both comparisons first walk the new day and look up the old counterpart,
 * then add what only the old day has. The ranking and enrolment of a TDay must come from its own
 * Data, because their arrays are indexed by its groups, applicants and applications.
 */
#include "today/answers.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace today {

namespace {

// The keys are views into the group ids, so data must outlive the index and its groups must stay
// unchanged. Of two equal ids the first one wins.
std::unordered_map<std::string_view, int32_t> GroupIndex(const TData& data) {
    std::unordered_map<std::string_view, int32_t> index;
    for (size_t g = 0; g < data.Groups.size(); ++g)
        index.emplace(data.Groups[g].Id, int32_t(g));
    return index;
}

int32_t FindCode(const TData& data, const std::string& code) {
    for (size_t a = 0; a < data.Applicants.size(); ++a)
        if (data.Applicants[a].Code == code)
            return int32_t(a);
    return -1;
}

// Gives -1 for a group without an edge, that is, one with free places or with nobody in.
int32_t PassingTotal(const TDay& day, size_t g) {
    const int32_t edge = day.Enrolment->Edge[g];
    return edge < 0 ? -1 : int32_t(day.Data->Applications[size_t(edge)].Total);
}

// The applicant's application to group g, or -1.
int32_t ApplicationTo(const TDay& day, int32_t applicant, int32_t g) {
    // Accepting -1 for either lets DiffCode pass on the results of lookups that found nothing.
    if (applicant < 0 || g < 0)
        return -1;
    const TRanking& r = *day.Ranking;
    for (uint32_t i = r.ApplicantStart[size_t(applicant)];
         i < r.ApplicantStart[size_t(applicant) + 1]; ++i)
        if (day.Data->Applications[size_t(r.ByApplicant[i])].Group == g)
            return r.ByApplicant[i];
    return -1;
}

std::string_view CodeOf(const TData& data, int32_t app) {
    return data.Applicants[size_t(data.Applications[size_t(app)].Applicant)].Code;
}

} // namespace

// A group that one of the days lacks keeps the -1 defaults on that day's side.
std::vector<TGroupChange> DiffGroups(const TDay& oldDay, const TDay& newDay) {
    std::vector<TGroupChange> rows;
    const auto oldIndex = GroupIndex(*oldDay.Data);
    const auto newIndex = GroupIndex(*newDay.Data);
    for (size_t g = 0; g < newDay.Data->Groups.size(); ++g) {
        TGroupChange c;
        c.Group = newDay.Data->Groups[g].Id;
        c.PlanFinalNew = newDay.Enrolment->FinalPlan[g];
        c.CountNew = newDay.Enrolment->Count[g];
        c.PassingTotalNew = PassingTotal(newDay, g);
        if (const auto it = oldIndex.find(c.Group); it != oldIndex.end()) {
            // The same group may stand at another index in the old day, so the old arrays are read
            // at o, not g.
            const size_t o = size_t(it->second);
            c.PlanFinalOld = oldDay.Enrolment->FinalPlan[o];
            c.CountOld = oldDay.Enrolment->Count[o];
            c.PassingTotalOld = PassingTotal(oldDay, o);
        }
        rows.push_back(std::move(c));
    }
    for (size_t o = 0; o < oldDay.Data->Groups.size(); ++o) {
        if (newIndex.count(oldDay.Data->Groups[o].Id))
            continue;
        TGroupChange c;
        c.Group = oldDay.Data->Groups[o].Id;
        c.PlanFinalOld = oldDay.Enrolment->FinalPlan[o];
        c.CountOld = oldDay.Enrolment->Count[o];
        c.PassingTotalOld = PassingTotal(oldDay, o);
        rows.push_back(std::move(c));
    }
    return rows;
}

// A code found in neither day gives an empty result.
std::vector<TCodeChange> DiffCode(const TDay& oldDay, const TDay& newDay, const std::string& code) {
    std::vector<TCodeChange> rows;
    const int32_t oldWho = FindCode(*oldDay.Data, code);
    const int32_t newWho = FindCode(*newDay.Data, code);
    const auto oldIndex = GroupIndex(*oldDay.Data);
    std::unordered_set<int32_t> oldSeen; // his old applications already reported
    if (newWho >= 0) {
        const TRanking& r = *newDay.Ranking;
        // ByApplicant lists his applications by priority, which gives the rows their order.
        for (uint32_t i = r.ApplicantStart[size_t(newWho)];
             i < r.ApplicantStart[size_t(newWho) + 1]; ++i) {
            const int32_t app = r.ByApplicant[i];
            const int32_t g = newDay.Data->Applications[size_t(app)].Group;
            TCodeChange c;
            c.Group = newDay.Data->Groups[size_t(g)].Id;
            c.PositionNew = r.Position[size_t(app)];
            c.StatusNew = int8_t(newDay.Enrolment->Status[size_t(app)]);
            const auto it = oldIndex.find(c.Group);
            const int32_t og = it == oldIndex.end() ? -1 : it->second;
            const int32_t oldApp = ApplicationTo(oldDay, oldWho, og);
            // The codes ranked above him on the old day. Without an old application it stays
            // empty, and everyone above him now counts as having come above.
            std::unordered_set<std::string_view> before;
            if (oldApp >= 0) {
                oldSeen.insert(oldApp);
                const TRanking& q = *oldDay.Ranking;
                c.PositionOld = q.Position[size_t(oldApp)];
                c.StatusOld = int8_t(oldDay.Enrolment->Status[size_t(oldApp)]);
                // Positions count from 1, so the loop ends just before his own entry: position 4
                // visits three entries, position 1 none.
                for (uint32_t j = q.Start[size_t(og)]; j < q.Start[size_t(og)] + c.PositionOld - 1;
                     ++j)
                    before.insert(CodeOf(*oldDay.Data, q.Order[j]));
            }
            // Collects both newcomers and those who stood below him before. Matching is by code,
            // and walking the new order from the top keeps the result best first.
            for (uint32_t j = r.Start[size_t(g)]; j < r.Start[size_t(g)] + c.PositionNew - 1; ++j) {
                const std::string_view above = CodeOf(*newDay.Data, r.Order[j]);
                if (!before.count(above))
                    c.CameAbove.emplace_back(above);
            }
            rows.push_back(std::move(c));
        }
    }
    if (oldWho >= 0) {
        const TRanking& q = *oldDay.Ranking;
        for (uint32_t i = q.ApplicantStart[size_t(oldWho)];
             i < q.ApplicantStart[size_t(oldWho) + 1]; ++i) {
            const int32_t app = q.ByApplicant[i];
            // Already reported in the first loop together with its new counterpart.
            if (oldSeen.count(app))
                continue;
            // The new position and status stay -1 and CameAbove stays empty, as he has no
            // application to this group in the new day.
            TCodeChange c;
            c.Group = oldDay.Data->Groups[size_t(oldDay.Data->Applications[size_t(app)].Group)].Id;
            c.PositionOld = q.Position[size_t(app)];
            c.StatusOld = int8_t(oldDay.Enrolment->Status[size_t(app)]);
            rows.push_back(std::move(c));
        }
    }
    return rows;
}

} // namespace today
