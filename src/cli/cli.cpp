#include "cli/cli.h"

#include "abitron_version.h"
#include "cli/args.h"
#include "cli/explain_cmd.h"
#include "cli/pipe.h"
#include "cli/synth.h"
#include "cli/today_cli.h"
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/dataset.h"
#include "data/lists.h"
#include "data/loader.h"
#include "io/csv_out.h"
#include "io/import.h"
#include "io/tables.h"
#include "konk/mode.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

int OutputFault(std::FILE* err) {
    std::fprintf(err, "abitron-cli: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

int UsageFault(const std::string& fault, std::FILE* err) {
    std::fprintf(err, "abitron-cli: %s\n\n%s", fault.c_str(), UsageText());
    return 2;
}

// The lists from the catalogue, then the dataset: the embedded one or the files.
bool Prepare(const TArgs& args, std::FILE* err) {
    if (!ConfTree)
        ConfTree = &Catalogue();
    CreateLists();
    if (args.ApplicantsFile.empty()) {
        LoadData();
        return true;
    }
    std::vector<std::string> faults;
    if (ImportDataset(args.ApplicantsFile, args.ApplicationsFile, faults))
        return true;
    for (const std::string& f : faults)
        std::fprintf(err, "abitron-cli: %s\n", f.c_str());
    return false;
}

int RunCommand(const std::vector<std::string>& argv, std::FILE* outFile, std::FILE* err) {
    TArgs args;
    std::string fault;
    if (!ParseArgs(argv, args, fault))
        return UsageFault(fault, err);
    if (args.Command == TCommand::Today)
        return RunToday({argv.begin() + 1, argv.end()}, outFile, err);
    if (args.Command == TCommand::Help) {
        const bool written = std::fputs(UsageText(), outFile) >= 0;
        return std::fflush(outFile) == 0 && written ? 0 : OutputFault(err);
    }
    if (args.Command == TCommand::Version) {
        std::fprintf(outFile, "abitron-cli %s\n", kAbitronVersion);
        return std::fflush(outFile) == 0 ? 0 : 1;
    }
    if (args.Command == TCommand::Synth) {
        if (!ConfTree)
            ConfTree = &Catalogue();
        CreateLists();
        return Synth(static_cast<int>(args.Scale),
                     args.SeedGiven ? static_cast<uint32_t>(args.Seed) : DefaultSeed(), args.OutDir,
                     err);
    }
    if (!Prepare(args, err))
        return 2;

    WidenPipe(outFile);
    TCsvOut out(outFile);
    switch (args.Command) {
    case TCommand::Dataset:
        if (args.Raw)
            WriteRawLines(out, args.Applicants ? MemoA() : MemoB());
        else if (args.Applicants)
            WriteApplicants(out);
        else
            WriteApplications(out);
        break;
    case TCommand::Lists:
        ApplyMode(args.Mode);
        WriteLists(out);
        break;
    case TCommand::Reserve:
        FillMode(args.Mode); // these tables never read the order
        WriteReserve(out);
        break;
    case TCommand::Stats:
        FillMode(args.Mode); // these tables never read the order
        WriteStats(out);
        break;
    case TCommand::Passing:
        FillMode(args.Mode); // these tables never read the order
        WritePassing(out);
        break;
    case TCommand::Explain:
        if (const int code = WriteExplain(args, out, err); code != 0)
            return code;
        break;
    default:
        break;
    }
    return out.Flush() ? 0 : OutputFault(err);
}

} // namespace

// Memory that runs out (in the import, a run, a table's buffers) stops the command with a
// status of its own. A table goes out only after the run, so standard output then stays
// empty; synth's unfinished files are removed as the stack unwinds.
int RunCli(const std::vector<std::string>& argv, std::FILE* outFile, std::FILE* err) {
    try {
        return RunCommand(argv, outFile, err);
    } catch (const std::bad_alloc&) {
        std::fputs("abitron-cli: not enough memory\n", err);
        return 3;
    }
}
