#pragma once
// The window's export into a folder: the dataset as it is now (applicants.csv,
// applications.csv) and, after a run, the run's tables (lists.csv, reserve.csv, stats.csv,
// passing.csv). Each file is written by the writer abitron-cli prints it with, so it is byte
// for byte that command's output for the same data and mode.
#include "dataset/folder.h"
#include "dataset/progress.h"

#include <string>
#include <vector>

// The names of the files an export writes, in the order it writes them: the dataset's two,
// then with a run its four tables.
std::vector<std::string> ExportNames(bool withRun);
// Those of them that already stand in dir.
std::vector<std::string> ExistingExports(const std::string& dir, bool withRun);

struct TExportResult {
    TOutcome Outcome = TOutcome::Done;
    // Faulty: "PATH: reason".
    std::string Fault;
    // The files now in place (all of them when Done; those replaced before a rename failed).
    std::vector<std::string> Written;
};

// Writes every file under a temporary name in dir, then renames each into place. A fault or a
// cancel before the renames leaves no new file behind and the files there as they were.
// The tables are those of MA, MB, MC and the run flags as they are now.
TExportResult WriteExports(const std::string& dir, bool withRun, const TProgress& progress = {});

// For tests: a stream to write file `name` to instead of its temporary file (a descriptor of
// /dev/full, say), or -1 for the file itself. The descriptor is duplicated, not taken.
using TExportStreamHook = std::function<int(const std::string& name)>;
void SetExportStreamHook(TExportStreamHook hook);
