#include "io/import.h"

#include "data/hugepages.h"
#include "data/model.h"
#include "io/csv_in.h"
#include "io/file_in.h"
#include "io/import_rows.h"
#include "io/import_split.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/mman.h>

namespace {

// The rows worth reserving room for: one per line, but no more than rows of the shortest
// valid form (shortestRow bytes with the line break) would fill, so that a file of empty
// lines does not claim many times its size in memory.
size_t RowsToReserve(std::string_view data, size_t shortestRow) {
    size_t n = 0;
    for (const char *p = data.data(), *e = p + data.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', e - p))) != nullptr; ++p)
        ++n;
    return std::min(n, data.size() / shortestRow);
}

// Blocks in which the files are read: large enough for few reads, small beside the arrays.
constexpr size_t kReadBlock = size_t{4} << 20;

// Reads the rest of a file that parsing left unread (after a fault that ends it), when only
// reading shows whether it is too large or cannot be read: a regular file's size is known.
// The block to read f in: a small regular file whole, with the byte that shows its end.
size_t BlockFor(const TFileIn& f) {
    return f.Regular() ? std::min(kReadBlock, f.SizeHint() + 1) : kReadBlock;
}

void Drain(TFileIn& f) {
    if (f.Regular() || f.Failed())
        return;
    std::vector<char> sink(kReadBlock);
    while (f.Read(sink.data(), sink.size()) > 0) {
    }
}

} // namespace

bool ImportDatasetText(const std::string& applicantsName, std::string_view applicants,
                       const std::string& applicationsName, std::string_view applications,
                       std::vector<std::string>& errors) {
    std::vector<TMA> newA;
    std::vector<TMB> newB;
    if (ImportSplit({.Text = applicants}, {.Text = applications}, newA, newB)) {
        MA = std::move(newA);
        MB = std::move(newB);
        return true;
    }
    newA.reserve(RowsToReserve(applicants, kShortestApplicant));
    newB.reserve(RowsToReserve(applications, kShortestApplication));

    TFaults faultsA(applicantsName, errors);
    int64_t rowsA = 0;
    TCsvIn inA(applicants);
    TRowSink<TMA> sinkA(newA);
    ReadApplicants(inA, faultsA, sinkA, {}, rowsA);
    // The applications are checked against the rows the applicants file holds, good or bad,
    // so that one bad applicant row does not make every application of his fault too.
    TFaults faultsB(applicationsName, errors);
    TCsvIn inB(applications);
    TRowSink<TMB> sinkB(newB);
    ReadApplications(inB, faultsB, rowsA, sinkB, {});
    if (faultsA.Count() || faultsB.Count())
        return false;
    MA = std::move(newA);
    MB = std::move(newB);
    return true;
}

// The files are parsed as they are read, one block at a time, so that neither is ever held
// whole. Both are opened (and a regular file's size checked) before either is parsed; a file
// that then fails to read to its end is the only fault reported.
bool ImportDataset(const std::string& applicantsPath, const std::string& applicationsPath,
                   std::vector<std::string>& errors) {
    TFileIn fileA, fileB;
    if (!fileA.Open(applicantsPath, kMaxFileBytes)) {
        errors.push_back(fileA.Error());
        return false;
    }
    if (!fileB.Open(applicationsPath, kMaxFileBytes)) {
        errors.push_back(fileB.Error());
        return false;
    }
    std::vector<TMA> newA;
    std::vector<TMB> newB;
    if (!ImportDatasetFiles(fileA, fileB, newA, newB, errors))
        return false;
    MA = std::move(newA);
    MB = std::move(newB);
    return true;
}

bool ImportDatasetFiles(TFileIn& fileA, TFileIn& fileB, std::vector<TMA>& newA,
                        std::vector<TMB>& newB, std::vector<std::string>& errors) {
    newA.clear();
    newB.clear();
    const size_t before = errors.size();
    auto refused = [&](const TFileIn& f) {
        errors.resize(before);
        errors.push_back(f.Error());
        newA = {};
        newB = {};
        return false;
    };
    if (fileA.Regular() && fileB.Regular() &&
        ImportSplit({.Text = {}, .File = &fileA}, {.Text = {}, .File = &fileB}, newA, newB))
        return true;

    // Room for every row the size allows; the pages never filled are never touched.
    newA.reserve(fileA.SizeHint() / kShortestApplicant);
    HugePages(newA);
    TFaults faultsA(fileA.Name(), errors);
    int64_t rowsA = 0;
    {
        TCsvIn in([&](char* to, size_t room) { return fileA.Read(to, room); }, BlockFor(fileA),
                  kMaxFileBytes + 1);
        TRowSink<TMA> sink(newA);
        ReadApplicants(in, faultsA, sink, {}, rowsA);
        // A line past the bound is a fault of its own: the rest is not worth reading.
        if (!in.Overlong())
            Drain(fileA);
    }
    if (fileA.Failed())
        return refused(fileA);

    newB.reserve(fileB.SizeHint() / kShortestApplication);
    HugePages(newB);
    TFaults faultsB(fileB.Name(), errors);
    {
        TCsvIn in([&](char* to, size_t room) { return fileB.Read(to, room); }, BlockFor(fileB),
                  kMaxFileBytes + 1);
        TRowSink<TMB> sink(newB);
        ReadApplications(in, faultsB, rowsA, sink, {});
        if (!in.Overlong())
            Drain(fileB);
    }
    if (fileB.Failed())
        return refused(fileB);
    if (faultsA.Count() || faultsB.Count()) {
        newA = {};
        newB = {};
        return false;
    }
    return true;
}
