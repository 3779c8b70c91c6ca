#pragma once
// A day of today's campaign for the window: a today folder, or a folder whose groups.csv names
// the published tables of its groups, read, ranked and enrolled on a worker thread; and the
// same records enrolled again in another view.
#include "dataset/folder.h"
#include "dataset/progress.h"
#include "today/enrol.h"

#include <string>
#include <vector>

struct TTodayDay {
    today::TData Data;
    today::TRanking Ranking;
    today::TEnrolment Enrolment;
    today::TRunOptions Options;
};

// True when the groups.csv of dir has the `source` column of published tables.
bool IsPublishedFolder(const std::string& dir);

// Reads dir as abitron-cli's --data reads it, then ranks and enrols it with options (an
// AsConsent beyond the applicants is dropped). Done: day holds it. Faulty: faults holds one
// line per fault in the words of abitron-cli ("FILE:LINE: fault", "FILE: reason", or a
// published table's source, row and column). Cancelled: progress asked to stop. day is
// untouched unless Done.
TOutcome ReadTodayDay(const std::string& dir, const today::TRunOptions& options, TTodayDay& day,
                      std::vector<std::string>& faults, const TProgress& progress = {});

// Ranks and enrols data as they are, with options.
void UseTodayData(today::TData&& data, const today::TRunOptions& options, TTodayDay& day);

// The enrolment again with other options (the ranking does not depend on them).
void EnrolTodayDay(TTodayDay& day, const today::TRunOptions& options);
