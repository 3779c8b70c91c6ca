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
            n += l.InUse();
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

// The files of one export on their way: each table's temporary file in the folder, open until
// written, removed unless renamed into place.
class TExportFiles final {
public:
    explicit TExportFiles(fs::path folder) : Folder_(std::move(folder)) {}
    ~TExportFiles() { Discard(); }
    TExportFiles(const TExportFiles&) = delete;
    TExportFiles& operator=(const TExportFiles&) = delete;

    // A temporary file for each table; empty when done, else "PATH: reason" of the first that
    // could not be made.
    std::string Create(const std::vector<const TTable*>& tables) {
        // mkstemp makes a file private to its creator; the exports get the permissions of any
        // new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const mode_t mode = 0666 & ~mask;
        for (const TTable* t : tables) {
            TPending p;
            p.Table = t;
            p.Target = Folder_ / t->Name;
            std::string base(1, '.');
            base += t->Name;
            base += ".XXXXXX";
            std::string temp = (Folder_ / base).string();
            const int fd = ::mkstemp(temp.data());
            if (fd < 0) {
                const int e = errno;
                return p.Target.string() + ": cannot create a file in the folder: " + Reason(e);
            }
            p.Temp = temp;
            Pending_.push_back(p);
            Fds_.push_back(fd);
            ::fchmod(fd, mode);
            if (StreamHook()) {
                if (const int other = StreamHook()(t->Name); other >= 0)
                    ::dup2(other, fd);
            }
        }
        return {};
    }

    // Writes every table into its file, side by side (they only read the data, each its own
    // part of it), telling progress; false when progress cancelled. faults: for each table
    // empty, or the reason its writing failed.
    bool Write(const std::vector<double>& weights, const TProgress& progress,
               std::vector<std::string>& faults) {
        double total = 0;
        for (double w : weights)
            total += w;
        faults.assign(Pending_.size(), {});
        std::atomic<double> done{0};
        return RunWatched(
            [&] {
                par::ParallelFor(Pending_.size(),
                                 par::ThreadsFor(static_cast<size_t>(total), kRowsPerThread),
                                 [&](size_t k) {
                                     const int fd = Fds_[k];
                                     Fds_[k] = -1; // closed by WriteTable
                                     faults[k] = WriteTable(*Pending_[k].Table, fd);
                                     double d = done.load();
                                     while (!done.compare_exchange_weak(d, d + weights[k])) {
                                     }
                                 });
            },
            progress, [&] { return total > 0 ? done.load() / total : 0; });
    }

    // Renames each file into place, in order; empty when all are, else "PATH: reason" of the
    // first that failed. written: the tables now in place.
    std::string Rename(std::vector<std::string>& written) {
        for (TPending& p : Pending_) {
            if (::rename(p.Temp.c_str(), p.Target.c_str()) != 0) {
                const int e = errno;
                Discard();
                SyncFolder(Folder_);
                return p.Target.string() + ": cannot replace: " + Reason(e);
            }
            p.Renamed = true;
            written.emplace_back(p.Table->Name);
        }
        SyncFolder(Folder_);
        return {};
    }

    const fs::path& Target(size_t k) const { return Pending_[k].Target; }

    // Closes what is open and removes every temporary file not renamed.
    void Discard() {
        for (int& fd : Fds_)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
        for (const TPending& p : Pending_)
            if (!p.Renamed)
                ::unlink(p.Temp.c_str());
        Pending_.clear();
        Fds_.clear();
    }

private:
    fs::path Folder_;
    std::vector<TPending> Pending_;
    std::vector<int> Fds_;
};

// Empty when the folder can take the tables, else "PATH: reason".
std::string FolderFault(const fs::path& folder, const std::vector<const TTable*>& tables) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return folder.string() + ": " +
               (fs::exists(folder, ec) ? "not a folder" : "no such folder");
    // A name taken by a folder (or anything else than a file) could not be replaced at the end.
    for (const TTable* t : tables) {
        const fs::path target = folder / t->Name;
        if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
            return target.string() + ": exists and is not a file";
    }
    return {};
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
    auto fail = [&result](std::string fault) {
        result.Outcome = TOutcome::Faulty;
        result.Fault = std::move(fault);
        return result;
    };
    auto cancelled = [&result] {
        result.Outcome = TOutcome::Cancelled;
        return result;
    };
    if (progress && !progress(0))
        return cancelled();
    const fs::path folder(dir);
    const std::vector<const TTable*> tables = Tables(withRun);
    if (std::string fault = FolderFault(folder, tables); !fault.empty())
        return fail(std::move(fault));

    std::vector<double> weights;
    for (const TTable* t : tables)
        weights.push_back(Weight(*t) + 1);
    TExportFiles files(folder); // a fault, a cancel or an exception leaves none of them behind
    if (std::string fault = files.Create(tables); !fault.empty())
        return fail(std::move(fault));
    std::vector<std::string> faults;
    if (!files.Write(weights, progress, faults))
        return cancelled();
    for (size_t k = 0; k < tables.size(); ++k)
        if (!faults[k].empty())
            return fail(files.Target(k).string() + ": cannot write: " + faults[k]);
    if (std::string fault = files.Rename(result.Written); !fault.empty())
        return fail(std::move(fault));
    if (progress)
        progress(1);
    return result;
}
