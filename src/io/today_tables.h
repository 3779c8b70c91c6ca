#pragma once
// The CSV tables of `abitron-cli today` over one enrolment, as the window saves them too.
#include "io/csv_out.h"
#include "today/answers.h"

#include <string>

void WriteTodayLists(TCsvOut& out, const today::TData& data, const today::TRanking& ranking,
                     const today::TEnrolment& enrolment);
void WriteTodayPassing(TCsvOut& out, const today::TData& data, const today::TEnrolment& enrolment);
void WriteTodayEnrol(TCsvOut& out, const today::TData& data, const today::TEnrolment& enrolment);
void WriteTodayExplain(TCsvOut& out, const today::TData& data,
                       const std::vector<today::TStanding>& rows);
void WriteTodayAbove(TCsvOut& out, const today::TData& data, const today::TRanking& ranking,
                     const std::vector<today::TAbove>& rows);
void WriteTodayDiffGroups(TCsvOut& out, const std::vector<today::TGroupChange>& rows);
void WriteTodayDiffCode(TCsvOut& out, const std::vector<today::TCodeChange>& rows);
// The three files of a folder.
void WriteTodayGroups(TCsvOut& out, const today::TData& data);
void WriteTodayApplicants(TCsvOut& out, const today::TData& data);
void WriteTodayApplications(TCsvOut& out, const today::TData& data);
// The word of a status in the tables: "in", "higher", "out", "no-consent".
const char* StatusWord(today::TStatus s);
