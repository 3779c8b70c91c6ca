#include "dataset/folder.h"

#include "data/loader.h"
#include "io/file_in.h"
#include "io/import.h"
#include "io/import_rows.h"
#include "konk/konk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Why a file or the folder cannot be opened: in words of our own for the reasons a user can
// mend (the window translates them), in the system's for the rest.
std::string SystemReason(int error) {
    switch (error) {
    case EACCES:
        return "permission denied";
    case ELOOP:
        return "too many levels of symbolic links";
    default:
        return std::string("cannot open: ") + std::strerror(error);
    }
}

// Why TFileIn refused a file of the folder.
std::string OpenFault(const TFileIn& f) {
    switch (f.OpenFault()) {
    case TOpenFault::System:
        return f.SystemError() == ENOENT ? "no such file in the folder"
                                         : SystemReason(f.SystemError());
    case TOpenFault::Folder:
        return "a folder, not a file";
    case TOpenFault::NotRegular:
        return "not a regular file";
    case TOpenFault::TooLarge:
        return "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    case TOpenFault::None:
        break;
    }
    return f.Error();
}

} // namespace

// Only the opening runs on the calling thread, and it cannot wait: anything but a regular
// file is refused before a byte is read, a regular file's size checked at once. Reading and
// checking run on a worker.
TOutcome ReadDatasetFolder(const std::string& dir, TDataset& data, std::vector<std::string>& faults,
                           const TProgress& progress) {
    data = {};
    faults.clear();
    if (progress && !progress(0))
        return TOutcome::Cancelled;

    const fs::path folder(dir);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        faults.push_back(dir + ": " + (errno == ENOENT ? "no such folder" : SystemReason(errno)));
        return TOutcome::Faulty;
    }
    if (!S_ISDIR(st.st_mode)) {
        faults.push_back(dir + ": not a folder");
        return TOutcome::Faulty;
    }
    const char* const names[] = {kApplicantsFile, kApplicationsFile};
    TFileIn files[2];
    size_t total = 0;
    for (int k = 0; k < 2; ++k) {
        if (!files[k].Open((folder / names[k]).string(), kMaxFileBytes,
                           {.RegularOnly = true, .Name = names[k]})) {
            faults.push_back(std::string(names[k]) + ": " + OpenFault(files[k]));
            continue;
        }
        total += files[k].SizeHint();
    }
    if (!faults.empty())
        return TOutcome::Faulty;

    bool ok = false;
    std::vector<std::string> found;
    TDataset read;
    // Bytes handed out over all there are, short of the end, which only the outcome reaches
    // (the split import reads them twice, scanning first, so its bar runs ahead).
    const auto share = [&] {
        const double taken = static_cast<double>(files[0].Taken() + files[1].Taken());
        return std::min(0.99, taken / static_cast<double>(std::max<size_t>(total, 1)));
    };
    const bool finished =
        RunWatched([&] { ok = ImportDatasetFiles(files[0], files[1], read.A, read.B, found); },
                   progress, share);
    if (!finished)
        return TOutcome::Cancelled;
    if (!ok) {
        faults = std::move(found);
        return TOutcome::Faulty;
    }
    data = std::move(read);
    if (progress)
        progress(1);
    return TOutcome::Done;
}

void UseDataset(TDataset&& data) {
    SetDataset(std::move(data.A), std::move(data.B));
    data = {};
    ResetLists();
}
