/*
 * Runs one today command from its arguments to its exit status. RunToday parses the command line
 * and hands over to a function per kind of command. The table commands load a day, rank its
 * groups, enrol its applicants and write CSV from the result; demo, convert and import only load a
 * day and write it out as a folder. Loaders and lookups tell their own faults on err, so callers
 * just pass the status on: 2 for bad input, 1 for failed output. Input is checked before the first
 * byte of a table is written.
 */
#include "cli/today_cli.h"

#include "cli/pipe.h"
#include "cli/today_args.h"
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "io/csv_out.h"
#include "io/file_in.h"
#include "io/import.h"
#include "io/published/import.h"
#include "io/today_folder.h"
#include "io/today_tables.h"
#include "today/answers.h"
#include "today/convert.h"

#include <cerrno>
#include <cstring>

using namespace today;

namespace {

int UsageFault(const std::string& fault, std::FILE* err) {
    std::fprintf(err, "abitron-cli: %s\n\n%s", fault.c_str(), TodayUsageText());
    return 2;
}

// Reads errno as the failed call left it, so it has to be called straight after the failure, with
// no other library call in between.
int OutputFault(std::FILE* err) {
    std::fprintf(err, "abitron-cli: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

void TellFaults(const std::vector<std::string>& faults, std::FILE* err) {
    for (const std::string& f : faults)
        std::fprintf(err, "abitron-cli: %s\n", f.c_str());
}

// The 2009 day converted: the embedded dataset, or a dataset in the two 2009 files.
bool Convert2009(const std::string& applicants, const std::string& applications, TData& data,
                 std::FILE* err) {
    // The 2009 code works on shared state: neither the loaders nor ConvertFrom2009 are handed the
    // dataset here. The order therefore matters: catalogue first, then the lists, then the data,
    // and the conversion last. A catalogue that is already set is kept.
    if (!ConfTree)
        ConfTree = &Catalogue();
    CreateLists();
    // Only the first path is tested, so callers pass both or neither. The parser ensures this for
    // convert, which requires both options with values.
    if (applicants.empty()) {
        LoadData();
    } else {
        std::vector<std::string> faults;
        if (!ImportDataset(applicants, applications, faults)) {
            TellFaults(faults, err);
            return false;
        }
    }
    data = ConvertFrom2009();
    return true;
}

// The published tables a groups.csv with a `source` column names, as a today folder in memory;
// the report on err (all of it when faulty, else nothing).
bool ImportDay(const std::string& groupsPath, TData& data, std::FILE* err, bool report) {
    published::TImported texts;
    published::TImportReport rep;
    const bool ok = published::ImportPublished(groupsPath, texts, rep);
    // The import command asks for the report even on success. LoadDay does not, so reading a
    // folder with published tables stays quiet unless it fails.
    if (report || !ok)
        std::fputs(published::FormatReport(rep, "abitron-cli: ").c_str(), err);
    if (!ok)
        return false;
    std::vector<std::string> faults;
    // The second stage: the texts were gathered without a fault, but their contents can still be
    // refused, and those faults are told one per line.
    if (published::ParseImported(groupsPath, texts, data, faults))
        return true;
    TellFaults(faults, err);
    return false;
}

// True when the folder's groups.csv names the published tables of its groups.
bool PublishedFolder(const std::string& dir) {
    TFileIn in;
    char head[4096];
    // A file that cannot be opened counts as "not published", which leaves it to ReadTodayFolder
    // to deal with the folder.
    if (!in.Open(dir + "/" + kTodayGroupsFile, size_t{64} << 20))
        return false;
    const size_t got = in.Read(head, sizeof head);
    const std::string_view text(head, got);
    // Only the header line matters. If the block holds no line break, find gives npos and substr
    // keeps all that was read, so a header line is seen only up to the size of the buffer.
    return published::HasSourceColumn(text.substr(0, text.find('\n')));
}

// A today folder, or without one the built-in day.
bool LoadDay(const std::string& dir, TData& data, std::FILE* err) {
    if (dir.empty())
        return Convert2009({}, {}, data, err);
    // Asked before the plain reading, because both kinds of folder have a groups.csv and only its
    // header tells them apart.
    if (PublishedFolder(dir))
        return ImportDay(dir + "/" + kTodayGroupsFile, data, err, false);
    std::vector<std::string> faults;
    if (ReadTodayFolder(dir, data, faults))
        return true;
    TellFaults(faults, err);
    return false;
}

// Index of the first applicant with exactly this code, or -1. The index holds for this TData only:
// the same code may stand elsewhere in another day.
int32_t ApplicantOf(const TData& data, const std::string& code) {
    for (size_t a = 0; a < data.Applicants.size(); ++a)
        if (data.Applicants[a].Code == code)
            return static_cast<int32_t>(a);
    return -1;
}

int32_t GroupOf(const TData& data, const std::string& id) {
    for (size_t g = 0; g < data.Groups.size(); ++g)
        if (data.Groups[g].Id == id)
            return static_cast<int32_t>(g);
    return -1;
}

// The day where it is read from, for the messages.
std::string DayName(const std::string& dir) {
    return dir.empty() ? std::string("the built-in day") : dir;
}

// Returns the exit status as well as telling the fault, so a caller can end with a single return.
int UnknownCode(const std::string& code, const std::string& dir, std::FILE* err) {
    std::fprintf(err, "abitron-cli: no applicant with code %s in %s\n", code.c_str(),
                 DayName(dir).c_str());
    return 2;
}

// One day enrolled as the command line asks.
struct TDayRun {
    TData Data;
    TRanking Ranking;
    TEnrolment Enrolment;
    // Kept with the results because Explain needs the same options that the enrolment was made
    // with.
    TRunOptions Options;
};

// 0, or the exit status of a fault already told.
int RunDay(const std::string& dir, const TTodayArgs& args, TDayRun& day, std::FILE* err) {
    if (!LoadDay(dir, day.Data, err))
        return 2;
    day.Options.View = args.View;
    // The code is turned into an index for each day on its own. In diff it must therefore exist in
    // both days, while --code may be missing from one of them.
    if (!args.AsConsent.empty()) {
        day.Options.AsConsent = ApplicantOf(day.Data, args.AsConsent);
        if (day.Options.AsConsent < 0)
            return UnknownCode(args.AsConsent, dir, err);
    }
    // Enrolment works on the ranking, so the groups are ranked first; both need the data fully
    // loaded.
    day.Ranking = RankGroups(day.Data);
    day.Enrolment = Enrol(day.Data, day.Ranking, day.Options);
    return 0;
}

int WriteFolder(const std::string& dir, const TData& data, std::FILE* err) {
    return WriteTodayFolder(dir, data, err) ? 0 : 1;
}

// Today's tables of one day.
int Tables(const TTodayArgs& args, std::FILE* outFile, std::FILE* err) {
    TDayRun day;
    if (const int status = RunDay(args.DataDir, args, day, err); status != 0)
        return status;
    // -1 stays where the option was not given. Explain and Above use these indexes unchecked,
    // which holds because the parser requires --code for both and --group for above.
    int32_t applicant = -1, group = -1;
    if (!args.Code.empty() && (applicant = ApplicantOf(day.Data, args.Code)) < 0)
        return UnknownCode(args.Code, args.DataDir, err);
    if (!args.Group.empty() && (group = GroupOf(day.Data, args.Group)) < 0) {
        std::fprintf(err, "abitron-cli: no group %s in %s\n", args.Group.c_str(),
                     DayName(args.DataDir).c_str());
        return 2;
    }
    // From here on only writing can fail: an unknown code or group has already returned, with
    // nothing sent to outFile.
    WidenPipe(outFile);
    TCsvOut out(outFile);
    switch (args.Command) {
    case TTodayCommand::Lists:
        WriteTodayLists(out, day.Data, day.Ranking, day.Enrolment);
        break;
    case TTodayCommand::Passing:
        WriteTodayPassing(out, day.Data, day.Enrolment);
        break;
    case TTodayCommand::Enrol:
        WriteTodayEnrol(out, day.Data, day.Enrolment);
        break;
    case TTodayCommand::Explain:
        WriteTodayExplain(out, day.Data,
                          Explain(day.Data, day.Ranking, day.Enrolment, day.Options, applicant));
        break;
    case TTodayCommand::Above:
        WriteTodayAbove(out, day.Data, day.Ranking,
                        Above(day.Data, day.Ranking, day.Enrolment, applicant, group));
        break;
    // Commands that are not tables are taken by RunToday and do not come here.
    default:
        break;
    }
    // The result of the final flush decides the status, so a table that could not be written out
    // ends with 1 and not 0.
    return out.Flush() ? 0 : OutputFault(err);
}

int Diff(const TTodayArgs& args, std::FILE* outFile, std::FILE* err) {
    TDayRun oldDay, newDay;
    if (const int status = RunDay(args.OldDir, args, oldDay, err); status != 0)
        return status;
    if (const int status = RunDay(args.NewDir, args, newDay, err); status != 0)
        return status;
    // A fault only when the code is in neither day, so an applicant who joined or left between the
    // two can still be compared.
    if (!args.Code.empty() && ApplicantOf(oldDay.Data, args.Code) < 0 &&
        ApplicantOf(newDay.Data, args.Code) < 0) {
        std::fprintf(err, "abitron-cli: no applicant with code %s in %s nor in %s\n",
                     args.Code.c_str(), args.OldDir.c_str(), args.NewDir.c_str());
        return 2;
    }
    // TDay holds pointers into oldDay and newDay, which must outlive both comparisons.
    const TDay before{&oldDay.Data, &oldDay.Ranking, &oldDay.Enrolment};
    const TDay after{&newDay.Data, &newDay.Ranking, &newDay.Enrolment};
    TCsvOut out(outFile);
    if (args.Code.empty())
        WriteTodayDiffGroups(out, DiffGroups(before, after));
    else
        WriteTodayDiffCode(out, DiffCode(before, after, args.Code));
    return out.Flush() ? 0 : OutputFault(err);
}

// The published tables of a university (a table of groups naming the tables of their lists)
// into a today folder, written only when every table reads without a fault.
int Import(const TTodayArgs& args, std::FILE* err) {
    TData data;
    if (!ImportDay(args.GroupsFile, data, err, true))
        return 2;
    return WriteFolder(args.OutDir, data, err);
}

} // namespace

int RunToday(const std::vector<std::string>& argv, std::FILE* outFile, std::FILE* err) {
    TTodayArgs args;
    std::string fault;
    if (!ParseTodayArgs(argv, args, fault))
        return UsageFault(fault, err);
    // Filled only by demo and convert; the other commands load their days in their own functions.
    TData data;
    switch (args.Command) {
    case TTodayCommand::Help: {
        const bool written = std::fputs(TodayUsageText(), outFile) >= 0;
        // fflush stands first so that it runs even when fputs failed. Buffered text may fail only
        // here, so both results must be good for status 0.
        return std::fflush(outFile) == 0 && written ? 0 : OutputFault(err);
    }
    case TTodayCommand::Demo:
        // A failed load gives 2 and skips WriteFolder, so a faulty dataset does not touch the
        // output folder.
        return Convert2009({}, {}, data, err) ? WriteFolder(args.OutDir, data, err) : 2;
    case TTodayCommand::Convert:
        return Convert2009(args.ApplicantsFile, args.ApplicationsFile, data, err)
                   ? WriteFolder(args.OutDir, data, err)
                   : 2;
    case TTodayCommand::Diff:
        return Diff(args, outFile, err);
    case TTodayCommand::Import:
        return Import(args, err);
    default:
        return Tables(args, outFile, err);
    }
}
