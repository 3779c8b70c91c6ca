/*
 * Turns the data of an admission day and the results computed over it into CSV tables, row by row,
 * through a TCsvOut given by the caller. Records refer to one another by index: a row usually
 * starts from an application, then takes the code from its applicant and the id from its group,
 * and a negative index or value stands for "none" and becomes an empty field. The ranked lists are
 * the big table, so their rows are laid out by hand and may be formatted on several threads; the
 * other tables go field by field. The order of the calls in a row has to match its header, since
 * nothing here ties the two together.
 */
#include "io/today_tables.h"

#include "io/today_folder.h"
#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <string_view>

using namespace today;

namespace {

// Scores as the files hold them: numbers joined by ";", empty when there are none.
void ScoresField(TCsvOut& out, const TApplication& b) {
    // Four characters a score: up to three digits and a separator. Scores 80, 75 and 100 become
    // "80;75;100", 9 of the 12 characters three scores may take. A score of four digits would
    // break this bound, and the same one in ListRows.
    char text[today::kMaxExams * 4];
    char* o = text;
    for (uint8_t k = 0; k < b.ScoreCount; ++k) {
        if (k)
            *o++ = ';';
        o = TCsvOut::PutNum(o, b.Scores[k]);
    }
    out.Plain(std::string_view(text, static_cast<size_t>(o - text)));
}

// Zero is a real value and is written as 0; only a negative one leaves the field blank. The empty
// field still has to be put out, or the later columns would shift left.
void NumOrEmpty(TCsvOut& out, int64_t v) {
    if (v >= 0)
        out.Num(v);
    else
        out.Empty();
}

// The sign is tested before the cast, so a negative mark for "no status" never becomes a TStatus.
void StatusOrEmpty(TCsvOut& out, int8_t s) {
    if (s >= 0)
        out.Plain(StatusWord(static_cast<TStatus>(s)));
    else
        out.Empty();
}

} // namespace

// The words are literals, so the pointer stays valid for good and callers may view it without
// copying. ListRows reserves room by the longest of them: a new word of more than 11 characters
// needs a larger kStatus there.
const char* StatusWord(TStatus s) {
    switch (s) {
    case TStatus::In:
        return "in";
    case TStatus::Higher:
        return "higher";
    case TStatus::Out:
        return "out";
    case TStatus::NoConsent:
        return "no-consent";
    }
    return "";
}

namespace {

// The group's id, programme, category and final plan, which open every row of its list:
// written once, then copied.
std::string Lead(const TData& data, const TEnrolment& enrolment, size_t g) {
    // With no destination given, the writer serves as a buffer in memory whose text is read back
    // through View().
    TCsvOut head(nullptr);
    const TGroup& group = data.Groups[g];
    head.Field(group.Id);
    head.Field(group.Program);
    head.Plain(CategoryWord(group.Category));
    head.Num(enrolment.FinalPlan[g]);
    // The row is left open, without EndRow, and the comma is added by hand, because ListRows puts
    // the position directly after this text.
    return std::string(head.View()) + ',';
}

// A run of one group's entries, From included and To not. Both count from the start of the whole
// Order, not from the start of the group.
struct TListJob {
    size_t Group;
    uint32_t From, To; // in ranking.Order
};

void ListRows(TCsvOut& out, const TData& data, const TRanking& ranking, const TEnrolment& enrolment,
              const std::string& lead, const TListJob& job) {
    // Entries stand in rank order, so their applications and applicants lie scattered: they
    // are gathered a block at a time in loops of nothing but loads, so that the processor
    // waits for many of them at once rather than for each in turn while it writes a row.
    constexpr uint32_t kBlock = 256;
    // Pointers for one block only, refilled on each turn of the outer loop; the last block may use
    // fewer than kBlock of them, as m says.
    const TApplication* apps[kBlock];
    const TApplicant* who[kBlock];
    const uint32_t start = ranking.Start[job.Group];
    for (uint32_t from = job.From; from < job.To; from += kBlock) {
        const uint32_t m = std::min(kBlock, job.To - from);
        const int32_t* order = ranking.Order.data() + from;
        for (uint32_t j = 0; j < m; ++j)
            apps[j] = &data.Applications[order[j]];
        for (uint32_t j = 0; j < m; ++j) {
            who[j] = &data.Applicants[apps[j]->Applicant];
            __builtin_prefetch(who[j]);
            // A record may straddle two cache lines, so its last byte is asked for as well as its
            // first.
            __builtin_prefetch(reinterpret_cast<const char*>(who[j]) + sizeof(TApplicant) - 1);
        }
        // This needs a loop of its own: reading the data pointers touches the applicant records,
        // which the loop before has only just asked for.
        for (uint32_t j = 0; j < m; ++j) { // texts too long to live in their strings
            __builtin_prefetch(who[j]->Code.data());
            __builtin_prefetch(who[j]->Name.data());
        }
        // Each row laid out straight into the buffer.
        constexpr size_t kNum = TCsvOut::kNumRoom + 1; // a number and the separator after it
        constexpr size_t kScores = today::kMaxExams * 4;
        constexpr size_t kStatus = 12; // the longest status word and its separator
        for (uint32_t j = 0; j < m; ++j) {
            const TApplication& b = *apps[j];
            const TApplicant& a = *who[j];
            // The index of the application, which also finds its status and tie mark in the
            // enrolment.
            const int32_t k = order[j];
            // An upper bound for the whole row, since nothing below checks for space. The ten
            // number rooms cover position, priority and total, the four one-digit flags, and the
            // separators after code and name. A column added to the row must be added to this sum
            // too.
            char* o = out.RowRoom(lead.size() + TCsvOut::RoomUtf8(a.Code.size()) +
                                  TCsvOut::RoomUtf8(a.Name.size()) + 10 * kNum + kScores + kStatus);
            std::memcpy(o, lead.data(), lead.size()); // group, programme, category, plan
            o += lead.size();
            // The position counts from 1 within the group, whatever block the row is in: with
            // start 5000 and from 7048, the first row of the block gets 7048 + 0 - 5000 + 1 =
            // 2049.
            o = TCsvOut::PutNum(o, from + j - start + 1);
            *o++ = ',';
            o = TCsvOut::PutUtf8(o, a.Code);
            *o++ = ',';
            o = TCsvOut::PutUtf8(o, a.Name);
            *o++ = ',';
            o = TCsvOut::PutNum(o, b.Priority);
            *o++ = ',';
            *o++ = b.Bvi ? '1' : '0';
            *o++ = ',';
            o = TCsvOut::PutNum(o, b.Total);
            *o++ = ',';
            // With no scores the loop writes nothing and the comma after it closes an empty field.
            // With n scores of three digits, the field and that comma take exactly 4n characters.
            for (uint8_t e = 0; e < b.ScoreCount; ++e) {
                if (e)
                    *o++ = ';';
                o = TCsvOut::PutNum(o, b.Scores[e]);
            }
            *o++ = ',';
            *o++ = a.Pp ? '1' : '0';
            *o++ = ',';
            *o++ = a.Consent ? '1' : '0';
            *o++ = ',';
            const std::string_view status = StatusWord(enrolment.Status[k]);
            std::memcpy(o, status.data(), status.size());
            o += status.size();
            *o++ = ',';
            *o++ = enrolment.Tie[k] ? '1' : '0';
            *o++ = '\n';
            // Tells the buffer where the row really ended, as the room asked for is usually larger
            // than the row.
            out.RowEnd(o);
        }
    }
}

} // namespace

void WriteTodayLists(TCsvOut& out, const TData& data, const TRanking& ranking,
                     const TEnrolment& enrolment) {
    out.Header("group,program,category,plan,position,code,name,priority,bvi,total,scores,pp,"
               "consent,status,tie");
    // Blocks of rows small enough that the ring of them costs little memory, large enough that
    // handing them over costs little time.
    constexpr uint32_t kJobRows = 2048;
    constexpr size_t kRowsPerThread = size_t{1} << 15;
    std::vector<std::string> leads;
    std::vector<TListJob> jobs;
    for (size_t g = 0; g < data.Groups.size(); ++g) {
        // Added for a group without entries too, so that leads can be indexed by the group's
        // number. Such a group gets no job and so no rows.
        leads.push_back(Lead(data, enrolment, g));
        // Start holds one element more than there are groups, the last closing the last group. A
        // group of 5000 entries gives jobs of 2048, 2048 and 904 rows; a job never spans two
        // groups, so one lead serves all of it.
        for (uint32_t from = ranking.Start[g]; from < ranking.Start[g + 1]; from += kJobRows)
            jobs.push_back({g, from, std::min(ranking.Start[g + 1], from + kJobRows)});
    }
    // The rows go out in order: a ring of formatted blocks, two for each thread, a thread
    // beginning a block only once the block a ring before it has gone out.
    const unsigned threads = par::ThreadsFor(ranking.Order.size(), kRowsPerThread);
    if (threads < 2) {
        for (const TListJob& job : jobs)
            ListRows(out, data, ranking, enrolment, leads[job.Group], job);
        return;
    }
    const size_t ring = 2 * size_t{threads};
    std::vector<std::unique_ptr<TCsvOut>> texts;
    for (size_t s = 0; s < ring; ++s)
        texts.push_back(std::make_unique<TCsvOut>(nullptr));
    // The first function formats job j into the buffer of its slot, the second passes that buffer
    // on to out. Only the second touches out, and the shared data is only read.
    par::ParallelOrdered(
        jobs.size(), threads, ring,
        [&](size_t j, size_t slot) {
            TCsvOut& text = *texts[slot];
            // The slot still holds the rows of an earlier job, which would otherwise go out twice.
            text.Clear();
            ListRows(text, data, ranking, enrolment, leads[jobs[j].Group], jobs[j]);
        },
        [&](size_t, size_t slot) { out.Rows(texts[slot]->View()); });
}

void WriteTodayPassing(TCsvOut& out, const TData& data, const TEnrolment& enrolment) {
    // Tie marks per group, counted in one pass over the applications.
    std::vector<uint32_t> ties(data.Groups.size(), 0);
    for (size_t a = 0; a < data.Applications.size(); ++a)
        ties[data.Applications[a].Group] += enrolment.Tie[a];
    out.Header("group,program,category,plan,plan_final,count,vacant,passing_total,passing_code,"
               "ties");
    for (size_t g = 0; g < data.Groups.size(); ++g) {
        const TGroup& group = data.Groups[g];
        out.Field(group.Id);
        out.Field(group.Program);
        out.Plain(CategoryWord(group.Category));
        out.Num(group.Plan);
        out.Num(enrolment.FinalPlan[g]);
        out.Num(enrolment.Count[g]);
        // Widened to 64 bits before subtracting. A final plan of 25 with 23 enrolled leaves 2
        // vacant.
        out.Num(static_cast<int64_t>(enrolment.FinalPlan[g]) - enrolment.Count[g]);
        // Edge holds the index of an application, whose total and applicant's code fill the two
        // passing columns; a negative one leaves both blank.
        if (const int32_t e = enrolment.Edge[g]; e >= 0) {
            out.Num(data.Applications[e].Total);
            out.Field(data.Applicants[data.Applications[e].Applicant].Code);
        } else {
            out.Empty();
            out.Empty();
        }
        out.Num(ties[g]);
        out.EndRow();
    }
}

void WriteTodayEnrol(TCsvOut& out, const TData& data, const TEnrolment& enrolment) {
    out.Header("code,group,priority");
    for (size_t p = 0; p < data.Applicants.size(); ++p) {
        // Indexed by applicant, holding the index of the application enrolled on. Applicants with
        // none get no row, so the table may be shorter than the list of applicants, but keeps its
        // order.
        const int32_t a = enrolment.Enrolled[p];
        if (a < 0)
            continue;
        const TApplication& b = data.Applications[a];
        out.Field(data.Applicants[p].Code);
        out.Field(data.Groups[b.Group].Id);
        out.Num(b.Priority);
        out.EndRow();
    }
}

void WriteTodayExplain(TCsvOut& out, const TData& data, const std::vector<TStanding>& rows) {
    out.Header("code,group,priority,status,position,effective_position,plan_final,count,"
               "edge_code,edge_total,margin,above_leaving,needed_total,fails_again_at");
    for (const TStanding& s : rows) {
        const TApplication& b = data.Applications[s.Application];
        out.Field(data.Applicants[b.Applicant].Code);
        out.Field(data.Groups[b.Group].Id);
        out.Num(b.Priority);
        out.Plain(StatusWord(s.Status));
        out.Num(s.Position);
        out.Num(s.EffectivePosition);
        out.Num(s.PlanFinal);
        out.Num(s.Count);
        if (s.Edge >= 0) {
            const TApplication& e = data.Applications[s.Edge];
            out.Field(data.Applicants[e.Applicant].Code);
            out.Num(e.Total);
        } else {
            out.Empty();
            out.Empty();
        }
        // A flag decides here rather than the sign, so a negative margin is written as a number
        // and not taken for a missing one.
        if (s.HasMargin)
            out.Num(s.Margin);
        else
            out.Empty();
        out.Num(s.AboveLeaving);
        NumOrEmpty(out, s.NeededTotal);
        NumOrEmpty(out, s.FailsAgainAt);
        out.EndRow();
    }
}

void WriteTodayAbove(TCsvOut& out, const TData& data, const TRanking& ranking,
                     const std::vector<TAbove>& rows) {
    out.Header("position,code,priority,status,enrolled_group,enrolled_priority");
    for (const TAbove& r : rows) {
        const TApplication& b = data.Applications[r.Application];
        out.Num(ranking.Position[r.Application]);
        out.Field(data.Applicants[b.Applicant].Code);
        out.Num(b.Priority);
        out.Plain(StatusWord(r.Status));
        // Group and priority come from the application this applicant is enrolled on, which may
        // differ from the one the row is about.
        if (r.EnrolledApplication >= 0) {
            const TApplication& e = data.Applications[r.EnrolledApplication];
            out.Field(data.Groups[e.Group].Id);
            out.Num(e.Priority);
        } else {
            out.Empty();
            out.Empty();
        }
        out.EndRow();
    }
}

void WriteTodayDiffGroups(TCsvOut& out, const std::vector<TGroupChange>& rows) {
    out.Header("group,plan_final_old,plan_final_new,count_old,count_new,passing_total_old,"
               "passing_total_new");
    for (const TGroupChange& r : rows) {
        out.Field(r.Group);
        // An old or new value that is negative leaves its own column blank, so a group present on
        // one side only still gives a full row, and a count that fell to 0 shows as 0.
        NumOrEmpty(out, r.PlanFinalOld);
        NumOrEmpty(out, r.PlanFinalNew);
        NumOrEmpty(out, r.CountOld);
        NumOrEmpty(out, r.CountNew);
        NumOrEmpty(out, r.PassingTotalOld);
        NumOrEmpty(out, r.PassingTotalNew);
        out.EndRow();
    }
}

void WriteTodayDiffCode(TCsvOut& out, const std::vector<TCodeChange>& rows) {
    out.Header("group,position_old,position_new,status_old,status_new,came_above");
    std::string joined;
    for (const TCodeChange& r : rows) {
        out.Field(r.Group);
        NumOrEmpty(out, r.PositionOld);
        NumOrEmpty(out, r.PositionNew);
        StatusOrEmpty(out, r.StatusOld);
        StatusOrEmpty(out, r.StatusNew);
        // One string serves all rows to save allocations, so it must be emptied before each. Two
        // names "A" and "B" give "A/B", none gives an empty field.
        joined.clear();
        for (size_t k = 0; k < r.CameAbove.size(); ++k)
            joined.append(k ? "/" : "").append(r.CameAbove[k]);
        out.Field(joined);
        out.EndRow();
    }
}

void WriteTodayGroups(TCsvOut& out, const TData& data) {
    out.Header(kTodayGroupsHeader);
    std::string exams;
    for (const TGroup& g : data.Groups) {
        out.Field(g.Id);
        out.Field(g.Program);
        out.Field(g.Name);
        out.Plain(CategoryWord(g.Category));
        out.Num(g.Plan);
        exams.clear();
        for (size_t k = 0; k < g.Exams.size(); ++k)
            exams.append(k ? ";" : "").append(g.Exams[k]);
        out.Field(exams);
        // Kept in memory as an index into Groups, written as that group's id.
        if (g.VacanciesTo >= 0)
            out.Field(data.Groups[g.VacanciesTo].Id);
        else
            out.Empty();
        out.EndRow();
    }
}

void WriteTodayApplicants(TCsvOut& out, const TData& data) {
    out.Header(kTodayApplicantsHeader);
    for (const TApplicant& a : data.Applicants) {
        out.Field(a.Code);
        out.Field(a.Name);
        // Consent comes before Pp here, the reverse of their order in the ranked lists.
        out.Num(a.Consent);
        out.Num(a.Pp);
        out.EndRow();
    }
}

void WriteTodayApplications(TCsvOut& out, const TData& data) {
    out.Header(kTodayApplicationsHeader);
    for (const TApplication& b : data.Applications) {
        // The indices are turned back into the code and the id, so the rows do not depend on the
        // order of the other two files.
        out.Field(data.Applicants[b.Applicant].Code);
        out.Field(data.Groups[b.Group].Id);
        out.Num(b.Priority);
        out.Num(b.Bvi);
        out.Num(b.Total);
        ScoresField(out, b);
        out.EndRow();
    }
}
