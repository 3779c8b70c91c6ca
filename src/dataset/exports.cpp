#include "dataset/exports.h"

#include "data/model.h"
#include "data/reserve.h"
#include "io/csv_out.h"
#include "io/tables.h"
#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TTable {
    const char* Name;
    void (*Write)(TCsvOut&);
    bool Run; // one of the run's tables
};

constexpr TTable kTables[] = {
    {kApplicantsFile, WriteApplicants, false}, {kApplicationsFile, WriteApplications, false},
    {"lists.csv", WriteLists, true},           {"reserve.csv", WriteReserve, true},
    {"stats.csv", WriteStats, true},           {"passing.csv", WritePassing, true},
};

TExportStreamHook& StreamHook() {
    static TExportStreamHook hook;
    return hook;
}

std::vector<const TTable*> Tables(bool withRun) {
    std::vector<const TTable*> out;
    for (const TTable& t : kTables)
        if (withRun || !t.Run)
            out.push_back(&t);
    return out;
}

// Rows of a table, as a measure of the time its writing takes.
double Weight(const TTable& t) {
    if (t.Write == WriteApplicants)
        return static_cast<double>(MA.size());
    if (t.Write == WriteApplications)
        return static_cast<double>(MB.size());
    if (t.Write == WriteLists) {
        double n = 0;
        for (const TMC& l : MC)
            n += std::min<size_t>(l.Count, l.Items.size());
        return n;
    }
    if (t.Write == WriteReserve)
        return static_cast<double>(ReserveCount());
    return static_cast<double>(MC.size());
}

// Rows below which a table is not worth a thread of its own.
constexpr size_t kRowsPerThread = size_t{1} << 15;

std::string Reason(int error) {
    return std::strerror(error);
}

// One file being written: its temporary file in the folder, removed unless renamed.
struct TPending {
    const TTable* Table = nullptr;
    fs::path Temp;
    fs::path Target;
    bool Renamed = false;
};

// Writes the table into the temporary file open at fd (closed here). Empty when done, else the
// reason.
std::string WriteTable(const TTable& t, int fd) {
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        const int e = errno;
        ::close(fd);
        return Reason(e);
    }
    int error = 0;
    try {
        TCsvOut out(f);
        t.Write(out);
        if (!out.Flush() || std::fflush(f) != 0)
            error = errno ? errno : EIO;
    } catch (...) {
        std::fclose(f);
        throw;
    }
    // The bytes are on the disk before the file takes its name.
    if (error == 0 && ::fsync(fileno(f)) != 0 && errno != EINVAL)
        error = errno;
    if (std::fclose(f) != 0 && error == 0)
        error = errno ? errno : EIO;
    return error ? Reason(error) : std::string();
}

void SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::vector<std::string> ExportNames(bool withRun) {
    std::vector<std::string> names;
    for (const TTable* t : Tables(withRun))
        names.emplace_back(t->Name);
    return names;
}

std::vector<std::string> ExistingExports(const std::string& dir, bool withRun) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const std::string& name : ExportNames(withRun))
        if (fs::exists(fs::path(dir) / name, ec))
            found.push_back(name);
    return found;
}

void SetExportStreamHook(TExportStreamHook hook) {
    StreamHook() = std::move(hook);
}

TExportResult WriteExports(const std::string& dir, bool withRun, const TProgress& progress) {
    TExportResult result;
    auto fail = [&result](const fs::path& path, const std::string& reason) {
        result.Outcome = TOutcome::Faulty;
        result.Fault = path.string() + ": " + reason;
        return result;
    };
    if (progress && !progress(0)) {
        result.Outcome = TOutcome::Cancelled;
        return result;
    }
    const fs::path folder(dir);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return fail(folder, fs::exists(folder, ec) ? "not a folder" : "no such folder");

    const std::vector<const TTable*> tables = Tables(withRun);
    // A name taken by a folder (or anything else than a file) could not be replaced at the end.
    for (const TTable* t : tables) {
        const fs::path target = folder / t->Name;
        if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
            return fail(target, "exists and is not a file");
    }

    std::vector<double> weights;
    double total = 0;
    for (const TTable* t : tables) {
        weights.push_back(Weight(*t) + 1);
        total += weights.back();
    }

    // mkstemp makes a file private to its creator; the exports get the permissions of any
    // new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;

    std::vector<TPending> pending;
    std::vector<int> fds;
    auto discard = [&pending, &fds] {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
        fds.clear();
        for (const TPending& p : pending)
            if (!p.Renamed)
                ::unlink(p.Temp.c_str());
    };
    for (const TTable* t : tables) {
        TPending p;
        p.Table = t;
        p.Target = folder / t->Name;
        std::string base(1, '.');
        base += t->Name;
        base += ".XXXXXX";
        std::string temp = (folder / base).string();
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) {
            const int e = errno;
            discard();
            return fail(p.Target, "cannot create a file in the folder: " + Reason(e));
        }
        p.Temp = temp;
        pending.push_back(p);
        fds.push_back(fd);
        ::fchmod(fd, mode);
        if (StreamHook()) {
            if (const int other = StreamHook()(t->Name); other >= 0)
                ::dup2(other, fd);
        }
    }

    // The tables only read the data, each its own part of it: they are written side by side.
    std::vector<std::string> faults(tables.size());
    std::atomic<double> done{0};
    bool finished = false;
    try {
        finished = RunWatched(
            [&] {
                par::ParallelFor(tables.size(),
                                 par::ThreadsFor(static_cast<size_t>(total), kRowsPerThread),
                                 [&](size_t k) {
                                     const int fd = fds[k];
                                     fds[k] = -1; // closed by WriteTable
                                     faults[k] = WriteTable(*tables[k], fd);
                                     double d = done.load();
                                     while (!done.compare_exchange_weak(d, d + weights[k])) {
                                     }
                                 });
            },
            progress, [&] { return total > 0 ? done.load() / total : 0; });
    } catch (...) {
        discard(); // no temporary file stays behind
        throw;
    }
    if (!finished) {
        discard();
        result.Outcome = TOutcome::Cancelled;
        return result;
    }
    for (size_t k = 0; k < tables.size(); ++k) {
        if (!faults[k].empty()) {
            discard();
            return fail(pending[k].Target, "cannot write: " + faults[k]);
        }
    }
    for (TPending& p : pending) {
        if (::rename(p.Temp.c_str(), p.Target.c_str()) != 0) {
            const int e = errno;
            discard();
            SyncFolder(folder);
            return fail(p.Target, "cannot replace: " + Reason(e));
        }
        p.Renamed = true;
        result.Written.emplace_back(p.Table->Name);
    }
    SyncFolder(folder);
    if (progress)
        progress(1);
    return result;
}
