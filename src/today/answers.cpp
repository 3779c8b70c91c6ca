#include "today/answers.h"
#include "today/key.h"
#include "today/whatif.h"

#include <algorithm>
#include <memory>

namespace today {

namespace {

inline constexpr uint16_t kMaxTotal = 1000;

// How many other applications of the group rank above the applicant's application app were
// its total total (above his own). The group's order is sorted, so they are a prefix of it.
uint32_t AboveWith(const TData& data, const TRanking& ranking, int32_t app, uint16_t total) {
    TApplication changed = data.Applications[size_t(app)];
    changed.Total = total;
    const TApplicant& who = data.Applicants[size_t(changed.Applicant)];
    const TKey key = KeyOf(changed, who.Pp);
    const auto from = ranking.Order.begin() + ranking.Start[size_t(changed.Group)];
    const auto to = ranking.Order.begin() + ranking.Start[size_t(changed.Group) + 1];
    const auto end = std::partition_point(from, to, [&](int32_t other) {
        const TKey k = KeyOf(data, other);
        if (!(k == key))
            return KeyAbove(k, key);
        return data.Applicants[size_t(data.Applications[size_t(other)].Applicant)].Code < who.Code;
    });
    return uint32_t(end - from);
}

// The totals above his own at which his rank in the group may change: T and T + 1 for the
// total T of each other application, within the format's bound.
std::vector<uint16_t> Candidates(const TData& data, const TRanking& ranking, int32_t app) {
    const int32_t g = data.Applications[size_t(app)].Group;
    const uint16_t mine = data.Applications[size_t(app)].Total;
    std::vector<uint8_t> mark(kMaxTotal + 2, 0);
    for (uint32_t i = ranking.Start[size_t(g)]; i < ranking.Start[size_t(g) + 1]; ++i) {
        const int32_t other = ranking.Order[i];
        if (other == app)
            continue;
        const uint32_t t = data.Applications[size_t(other)].Total;
        if (t <= kMaxTotal)
            mark[t] = mark[t + 1] = 1;
    }
    std::vector<uint16_t> out;
    for (uint32_t t = uint32_t(mine) + 1; t <= kMaxTotal; ++t)
        if (mark[t])
            out.push_back(uint16_t(t));
    return out;
}

} // namespace

std::vector<TStanding> Explain(const TData& data, const TRanking& ranking,
                               const TEnrolment& enrolment, const TRunOptions& options,
                               int32_t applicant) {
    std::vector<TStanding> rows;
    const bool part = TakesPart(data, options, applicant);
    std::unique_ptr<detail::TWhatIf> whatIf; // built at the first question that needs it
    const uint32_t first = ranking.ApplicantStart[size_t(applicant)];
    for (uint32_t i = first; i < ranking.ApplicantStart[size_t(applicant) + 1]; ++i) {
        const int32_t app = ranking.ByApplicant[i];
        const TApplication& a = data.Applications[size_t(app)];
        const size_t g = size_t(a.Group);
        TStanding s;
        s.Application = app;
        s.Status = enrolment.Status[size_t(app)];
        s.Position = ranking.Position[size_t(app)];
        s.EffectivePosition = 1;
        for (uint32_t j = ranking.Start[g]; j < ranking.Start[g] + s.Position - 1; ++j) {
            const TStatus above = enrolment.Status[size_t(ranking.Order[j])];
            if (above == TStatus::In)
                ++s.EffectivePosition;
            else if (above == TStatus::Higher || above == TStatus::NoConsent)
                ++s.AboveLeaving;
        }
        s.PlanFinal = enrolment.FinalPlan[g];
        s.Count = enrolment.Count[g];
        s.Edge = enrolment.Edge[g];
        if (s.Edge >= 0) {
            s.HasMargin = true;
            s.Margin = int32_t(a.Total) - int32_t(data.Applications[size_t(s.Edge)].Total);
        }
        if (part) {
            // Out: the least total that places him here or higher, then the least above it
            // that fails again. Placed: the least total above his own that fails. Both run
            // once per distinct rank the totals give.
            const bool placedNow = s.Status == TStatus::In || s.Status == TStatus::Higher;
            const uint32_t choice = i - first;
            bool placed = placedNow;
            uint32_t lastAbove = s.Position - 1;
            for (uint16_t t : Candidates(data, ranking, app)) {
                const uint32_t above = AboveWith(data, ranking, app, t);
                if (above == lastAbove)
                    continue;
                lastAbove = above;
                if (!whatIf)
                    whatIf = std::make_unique<detail::TWhatIf>(data, ranking, options, applicant);
                const int32_t at = whatIf->EndsAt(choice, above);
                const bool now = at >= 0 && uint32_t(at) <= choice;
                if (!placed && now) {
                    s.NeededTotal = t;
                    placed = true;
                } else if (placed && !now) {
                    s.FailsAgainAt = t;
                    break;
                }
            }
        }
        rows.push_back(s);
    }
    return rows;
}

std::vector<TAbove> Above(const TData& data, const TRanking& ranking, const TEnrolment& enrolment,
                          int32_t applicant, int32_t group) {
    std::vector<TAbove> rows;
    for (uint32_t i = ranking.ApplicantStart[size_t(applicant)];
         i < ranking.ApplicantStart[size_t(applicant) + 1]; ++i) {
        const int32_t app = ranking.ByApplicant[i];
        if (data.Applications[size_t(app)].Group != group)
            continue;
        const uint32_t from = ranking.Start[size_t(group)];
        for (uint32_t j = from; j < from + ranking.Position[size_t(app)] - 1; ++j) {
            const int32_t above = ranking.Order[j];
            rows.push_back(
                {above, enrolment.Status[size_t(above)],
                 enrolment.Enrolled[size_t(data.Applications[size_t(above)].Applicant)]});
        }
    }
    return rows;
}

} // namespace today
