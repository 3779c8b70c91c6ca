/*
 * Turns a day's groups and their enrolment into the text rows of the groups grid. One pass over
 * the applications sums the ties of each group, then one row is made per group, in data order, so
 * that a row number is also a group index.
 */
#include "gui/today/groupsmodel.h"

#include "gui/today/todaytexts.h"
#include "today/transfers.h"

void FillGroups(TTextTable& table, const TTodayDay& day) {
    const today::TData& d = day.Data;
    const today::TEnrolment& e = day.Enrolment;
    std::vector<uint32_t> ties(d.Groups.size(), 0);
    for (size_t a = 0; a < d.Applications.size(); ++a)
        ties[size_t(d.Applications[a].Group)] += e.Tie[a];
    const std::vector<uint32_t> given = today::PlacesGiven(d, e);
    std::vector<TTextTable::TRow> rows;
    rows.reserve(d.Groups.size());
    for (size_t g = 0; g < d.Groups.size(); ++g) {
        const today::TGroup& group = d.Groups[g];
        QString plan = QString::number(group.Plan);
        // The plan shows both figures only when they differ, as "20 → 23".
        if (e.FinalPlan[g] != group.Plan)
            plan += QString::fromUtf8(" → ") + QString::number(e.FinalPlan[g]);
        QString programme = Ru(group.Program);
        if (!group.Name.empty())
            programme += ' ' + Ru(group.Name);
        const int32_t edge = e.Edge[g];
        TTextTable::TRow row;
        // The places left are counted in signed 64 bits, so 20 places with 22 enrolled give -2 and
        // don't wrap. Without an edge application the passing total stays blank.
        row.Cells = {Ru(group.Id),
                     programme,
                     CategoryText(group.Category),
                     plan,
                     QString::number(e.Count[g]),
                     QString::number(int64_t(e.FinalPlan[g]) - int64_t(e.Count[g])),
                     edge >= 0 ? QString::number(d.Applications[size_t(edge)].Total) : QString(),
                     QString::number(ties[g])};
        row.Tip = TransfersText(d, given, int32_t(g));
        rows.push_back(std::move(row));
    }
    table.Reset({Ru("Группа"), Ru("Направление"), Ru("Вид конкурса"), Ru("План"), Ru("Зачислено"),
                 Ru("Свободно"), Ru("Проходной"), Ru("Равные")},
                std::move(rows));
}
