#include "dataset/folder.h"

#include "data/loader.h"
#include "io/import.h"
#include "konk/konk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The importer's own bound: indices are 32-bit, and a larger file would not fit a run's memory.
constexpr uintmax_t kMaxFileBytes = uintmax_t{2} << 30;
constexpr size_t kChunk = size_t{4} << 20;
// Reading the bytes is about this share of a load; checking them is the rest.
constexpr double kReadShare = 0.3;

struct TFile {
    const char* Name;
    std::string Data;
    uintmax_t Size = 0;
};

// Reads one file in chunks, telling progress the share of all bytes read so far.
// false with the fault when the file cannot be read; cancelled set when progress said so.
bool ReadFile(const fs::path& path, TFile& file, uintmax_t& read, uintmax_t total,
              const TProgress& progress, bool& cancelled, std::string& fault) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        fault = std::string(file.Name) + ": cannot open: " + std::strerror(errno);
        return false;
    }
    file.Data.reserve(static_cast<size_t>(file.Size));
    std::vector<char> block(kChunk);
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), f.get());
        file.Data.append(block.data(), got);
        read += got;
        if (file.Data.size() > kMaxFileBytes) {
            fault = std::string(file.Name) + ": the file is larger than " +
                    std::to_string(kMaxFileBytes >> 20) + " MiB";
            return false;
        }
        if (got < block.size()) {
            if (std::ferror(f.get())) {
                fault = std::string(file.Name) + ": cannot read: " + std::strerror(errno);
                return false;
            }
            return true;
        }
        if (progress && !progress(kReadShare * static_cast<double>(read) /
                                  static_cast<double>(std::max<uintmax_t>(total, 1)))) {
            cancelled = true;
            return false;
        }
    }
}

} // namespace

TOutcome ReadDatasetFolder(const std::string& dir, TDataset& data, std::vector<std::string>& faults,
                           const TProgress& progress) {
    data = {};
    faults.clear();
    if (progress && !progress(0))
        return TOutcome::Cancelled;

    const fs::path folder(dir);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        faults.push_back(dir + ": " + (fs::exists(folder, ec) ? "not a folder" : "no such folder"));
        return TOutcome::Faulty;
    }
    TFile files[] = {{kApplicantsFile, {}}, {kApplicationsFile, {}}};
    uintmax_t total = 0;
    for (TFile& f : files) {
        const fs::path path = folder / f.Name;
        if (!fs::exists(path, ec)) {
            faults.push_back(std::string(f.Name) + ": no such file in the folder");
            continue;
        }
        if (fs::is_directory(path, ec)) {
            faults.push_back(std::string(f.Name) + ": a folder, not a file");
            continue;
        }
        f.Size = fs::file_size(path, ec);
        if (ec)
            f.Size = 0;
        total += f.Size;
    }
    if (!faults.empty())
        return TOutcome::Faulty;

    uintmax_t read = 0;
    for (TFile& f : files) {
        bool cancelled = false;
        std::string fault;
        if (!ReadFile(folder / f.Name, f, read, total, progress, cancelled, fault)) {
            if (cancelled)
                return TOutcome::Cancelled;
            faults.push_back(fault);
        }
    }
    if (!faults.empty())
        return TOutcome::Faulty;

    // The importer fills MA and MB; the dataset in place waits aside meanwhile and comes back
    // whatever the outcome.
    std::vector<TMA> keptA = std::exchange(MA, {});
    std::vector<TMB> keptB = std::exchange(MB, {});
    bool ok = false;
    std::vector<std::string> found;
    const bool finished = RunWatched(
        [&] {
            ok = ImportDatasetText(kApplicantsFile, files[0].Data, kApplicationsFile, files[1].Data,
                                   found);
        },
        progress, kShareUnknown);
    if (finished && ok) {
        data.A = std::move(MA);
        data.B = std::move(MB);
    }
    MA = std::move(keptA);
    MB = std::move(keptB);
    if (!finished)
        return TOutcome::Cancelled;
    if (!ok) {
        faults = std::move(found);
        return TOutcome::Faulty;
    }
    if (progress)
        progress(1);
    return TOutcome::Done;
}

void UseDataset(TDataset&& data) {
    SetDataset(std::move(data.A), std::move(data.B));
    data = {};
    ResetLists();
}
