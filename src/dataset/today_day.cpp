/*
 * Turns a folder, or records already in memory, into a computed day: the head of groups.csv
 * decides which of two readers fills the records, then the groups are ranked and the applicants
 * enrolled from that ranking. Each step uses what the one before it left, so data, options,
 * ranking and enrolment have to be set in that order. The folder path works on local objects under
 * RunWatched; the other two entry points change the caller's day directly on the calling thread.
 */
#include "dataset/today_day.h"

#include "io/file_in.h"
#include "io/published/import.h"
#include "io/today_folder.h"

#include <utility>

using today::TData;
using today::TRunOptions;

namespace {

// The first line of groups.csv is enough to tell the two kinds of folder apart.
constexpr size_t kHeadBytes = 4096;
constexpr size_t kGroupsCap = size_t{64} << 20;

// The published tables of a groups.csv as a today folder in memory.
bool ReadPublished(const std::string& groupsPath, TData& data, std::vector<std::string>& faults) {
    published::TImported texts;
    published::TImportReport report;
    if (!published::ImportPublished(groupsPath, texts, report)) {
        faults = report.Faults;
        if (report.FaultsLeftOut > 0)
            faults.push_back(std::to_string(report.FaultsLeftOut) +
                             (report.FaultsLeftOut == 1 ? " more fault" : " more faults") +
                             " not shown");
        // The fault list is the only explanation that goes with Faulty, so a failed import must
        // not leave it empty.
        if (faults.empty())
            faults.push_back(groupsPath + ": cannot be imported");
        return false;
    }
    return published::ParseImported(groupsPath, texts, data, faults);
}

bool ReadData(const std::string& dir, TData& data, std::vector<std::string>& faults) {
    if (IsPublishedFolder(dir))
        return ReadPublished(dir + "/" + kTodayGroupsFile, data, faults);
    return ReadTodayFolder(dir, data, faults);
}

TRunOptions Fitting(const TData& data, TRunOptions options) {
    // AsConsent is an index into Applicants: with 5 applicants 0 to 4 stay and 5 becomes -1. The
    // size is cast to a signed type so that -1 compares as smaller and passes through unchanged.
    if (options.AsConsent >= static_cast<int32_t>(data.Applicants.size()))
        options.AsConsent = -1;
    return options;
}

} // namespace

// A groups.csv that cannot be opened gives false, which leaves the today reader to report the
// folder's faults. Without a line break in the head, find gives npos and the whole head is taken
// as the first line.
bool IsPublishedFolder(const std::string& dir) {
    TFileIn in;
    char head[kHeadBytes];
    if (!in.Open(dir + "/" + kTodayGroupsFile, kGroupsCap))
        return false;
    const size_t got = in.Read(head, sizeof head);
    const std::string_view text(head, got);
    return published::HasSourceColumn(text.substr(0, text.find('\n')));
}

TOutcome ReadTodayDay(const std::string& dir, const TRunOptions& options, TTodayDay& day,
                      std::vector<std::string>& faults, const TProgress& progress) {
    TTodayDay read;
    std::vector<std::string> found;
    bool ok = false;
    const bool finished = RunWatched(
        [&] {
            ok = ReadData(dir, read.Data, found);
            if (ok) {
                read.Options = Fitting(read.Data, options);
                read.Ranking = today::RankGroups(read.Data);
                read.Enrolment = today::Enrol(read.Data, read.Ranking, read.Options);
            }
        },
        progress, kShareUnknown);
    // RunWatched returns only after the work has ended, so the locals captured by reference
    // outlive it, and a cancel simply discards them.
    if (!finished)
        return TOutcome::Cancelled;
    if (!ok) {
        faults = std::move(found);
        return TOutcome::Faulty;
    }
    day = std::move(read);
    return TOutcome::Done;
}

void UseTodayData(TData&& data, const TRunOptions& options, TTodayDay& day) {
    day.Data = std::move(data);
    day.Options = Fitting(day.Data, options);
    day.Ranking = today::RankGroups(day.Data);
    day.Enrolment = today::Enrol(day.Data, day.Ranking, day.Options);
}

// Expects a day whose Data and Ranking are already filled; the ranking is used again as it stands.
void EnrolTodayDay(TTodayDay& day, const TRunOptions& options) {
    day.Options = Fitting(day.Data, options);
    day.Enrolment = today::Enrol(day.Data, day.Ranking, day.Options);
}
