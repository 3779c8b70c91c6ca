#include "io/import_split.h"

#include "io/csv_in.h"
#include "io/file_in.h"
#include "io/import_rows.h"
#include "par/pages.h"
#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

// Why cutting at line breaks is safe: with no quote in a file, every line break ends a record,
// so each part holds whole records, and the line breaks before a part tell the index its
// first row must have. Every part is read by the same row reader as a whole file, which checks
// each row's index against that number; whatever does not add up then shows as a fault, and a
// fault makes the whole import fall back to one piece.

namespace {

std::atomic<size_t> Splits{0};

constexpr size_t kBytesPerThread = size_t{512} << 10; // less is quicker read in one piece
constexpr size_t kBlock = size_t{256} << 10;          // bytes a part is parsed in
constexpr size_t kScanBlock = size_t{64} << 10;       // bytes a part is scanned in
constexpr size_t kPartsPerThread = 4;                 // parts differ in cost; many even that out
constexpr size_t kNone = SIZE_MAX;

size_t Size(const TSplitInput& in) {
    return in.File ? in.File->SizeHint() : in.Text.size();
}

// Hands the bytes [from, to) of the input to f block by block; false when they cannot all be
// read. The block lives on the thread's stack: a scan that finds the file unfit to split then
// leaves no memory behind on the threads (each would keep a heap of its own).
template <typename F> bool EachBlock(const TSplitInput& in, size_t from, size_t to, F f) {
    if (!in.File) {
        f(in.Text.data() + from, to - from, from);
        return true;
    }
    char block[kScanBlock];
    for (size_t at = from; at < to;) {
        const size_t want = std::min(sizeof block, to - at);
        if (in.File->ReadAt(block, want, at) != static_cast<long long>(want))
            return false;
        f(block, want, at);
        at += want;
    }
    return true;
}

// One cut of a file: first the range scanned for line breaks, then the records parsed.
struct TPart {
    size_t Lo = 0, Hi = 0;
    size_t Breaks = 0;         // line breaks in [Lo, Hi)
    size_t FirstBreak = kNone; // where the first of them stands
    size_t LastBreak = kNone;  // and the last
    size_t Longest = 0;        // the longest line between two of them, without its break
    char Last = 0;             // the byte at Hi - 1
    bool Quote = false;
    bool Failed = false;

    size_t Begin = 0, End = 0; // whole lines [Begin, End)
    int64_t FirstRow = 0;
    int64_t Rows = 0; // rows it must hold
};

void Scan(const TSplitInput& in, TPart& p) {
    p.Failed = !EachBlock(in, p.Lo, p.Hi, [&](const char* d, size_t n, size_t at) {
        if (std::memchr(d, '"', n))
            p.Quote = true;
        for (const char *c = d, *e = d + n;
             (c = static_cast<const char*>(std::memchr(c, '\n', e - c))) != nullptr; ++c) {
            const size_t where = at + static_cast<size_t>(c - d);
            if (p.FirstBreak == kNone)
                p.FirstBreak = where;
            else
                p.Longest = std::max(p.Longest, where - p.LastBreak - 1);
            p.LastBreak = where;
            ++p.Breaks;
        }
        if (n)
            p.Last = d[n - 1];
    });
}

// Whether a line of the file is surely longer than any record may be (a record holds its
// lines whole): the read in one piece then refuses it at once, while the split way would first
// give every thread memory of its own.
bool Overlong(const std::vector<TPart>& parts) {
    // Beyond the bound, room for a carriage return and a byte order mark.
    constexpr size_t kSurely = TCsvIn::kMaxRecordBytes + 4;
    size_t run = 0; // bytes since the last line break before the part
    for (const TPart& p : parts) {
        if (p.FirstBreak == kNone) {
            run += p.Hi - p.Lo;
        } else {
            if (run + (p.FirstBreak - p.Lo) > kSurely || p.Longest > kSurely)
                return true;
            run = p.Hi - p.LastBreak - 1;
        }
        if (run > kSurely)
            return true;
    }
    return false;
}

// Sets each part's whole lines and rows from the scan; false when the file cannot be split.
bool Cut(std::vector<TPart>& parts, size_t size) {
    size_t before = 0; // line breaks before the part
    std::vector<size_t> begin(parts.size() + 1, size), lines(parts.size() + 1, 0);
    size_t total = 0;
    for (const TPart& p : parts) {
        if (p.Quote || p.Failed)
            return false;
        total += p.Breaks;
    }
    if (Overlong(parts))
        return false;
    begin[0] = 0;
    lines[parts.size()] = total;
    for (size_t t = 1; t < parts.size(); ++t) {
        before += parts[t - 1].Breaks;
        // A part begins after the first line break at or behind its range's start.
        size_t u = t;
        while (u < parts.size() && parts[u].FirstBreak == kNone)
            ++u;
        begin[t] = u < parts.size() ? parts[u].FirstBreak + 1 : size;
        lines[t] = u < parts.size() ? before + 1 : total;
    }
    const bool openEnd = size > 0 && parts.back().Last != '\n'; // a last line without a break
    for (size_t t = 0; t < parts.size(); ++t) {
        TPart& p = parts[t];
        p.Begin = begin[t];
        p.End = begin[t + 1];
        int64_t n = static_cast<int64_t>(lines[t + 1] - lines[t]);
        if (p.End == size && p.Begin < size && openEnd)
            ++n;
        if (t == 0)
            --n; // the header
        p.Rows = n;
        p.FirstRow = t == 0 || p.Begin == p.End ? 0 : static_cast<int64_t>(lines[t]) - 1;
        if (n < 0 || p.FirstRow < 0)
            return false;
    }
    return true;
}

std::vector<TPart> Ranges(size_t size, size_t count) {
    std::vector<TPart> parts(std::max<size_t>(count, 1));
    for (size_t t = 0; t < parts.size(); ++t) {
        parts[t].Lo = size * t / parts.size();
        parts[t].Hi = size * (t + 1) / parts.size();
    }
    return parts;
}

// The records of one part through the row reader of its file; true when they are exactly the
// rows the part must hold, without a fault.
template <typename T, typename Read>
bool ParsePart(const TSplitInput& in, const TPart& p, bool first, T* rows, Read read) {
    if (p.Begin == p.End)
        return p.Rows == 0;
    std::vector<std::string> faultTexts;
    static const std::string name;
    TFaults faults(name, faultTexts);
    TRowSink<T> sink(rows, static_cast<size_t>(p.Rows));
    const TRowsPart part{.Header = first, .FirstRow = p.FirstRow, .StopAtFault = true};
    bool readFault = false;
    auto run = [&](TCsvIn& csv) {
        if (!first)
            csv.KeepBom();
        read(csv, faults, sink, part);
    };
    if (in.File) {
        size_t at = p.Begin;
        TCsvIn csv(
            [&](char* to, size_t room) -> size_t {
                const size_t want = std::min(room, p.End - at);
                if (want == 0)
                    return 0;
                if (in.File->ReadAt(to, want, at) != static_cast<long long>(want)) {
                    readFault = true;
                    return 0;
                }
                at += want;
                return want;
            },
            std::min(kBlock, p.End - p.Begin + 1), kMaxFileBytes + 1);
        run(csv);
    } else {
        TCsvIn csv(in.Text.substr(p.Begin, p.End - p.Begin));
        run(csv);
    }
    return !readFault && faults.Count() == 0 && sink.Count() == static_cast<size_t>(p.Rows);
}

int64_t RowsOf(const std::vector<TPart>& parts) {
    int64_t n = 0;
    for (const TPart& p : parts)
        n += p.Rows;
    return n;
}

template <typename T> void MakeRows(std::vector<T>& v, int64_t n) {
    v.clear();
    par::ResizeTouched(v, static_cast<size_t>(n)); // on huge pages
}

template <typename T> void Release(std::vector<T>& v) {
    v.clear();
    v.shrink_to_fit();
}

} // namespace

size_t SplitImports() {
    return Splits;
}

bool ImportSplit(const TSplitInput& a, const TSplitInput& b, std::vector<TMA>& newA,
                 std::vector<TMB>& newB) {
    const size_t sizeA = Size(a), sizeB = Size(b);
    const unsigned threads = par::ThreadsFor(sizeA + sizeB, kBytesPerThread);
    if (threads < 2 || sizeA == 0 || sizeB == 0)
        return false;

    // Parts in proportion to the sizes, at least one each.
    const size_t parts = size_t{threads} * kPartsPerThread;
    const size_t partsA = std::clamp<size_t>(parts * sizeA / (sizeA + sizeB), 1, parts - 1);
    std::vector<TPart> cutA = Ranges(sizeA, partsA), cutB = Ranges(sizeB, parts - partsA);
    auto each = [&](size_t i) -> std::pair<const TSplitInput*, TPart*> {
        return i < cutA.size() ? std::pair{&a, &cutA[i]} : std::pair{&b, &cutB[i - cutA.size()]};
    };
    const size_t tasks = cutA.size() + cutB.size();
    par::ParallelFor(tasks, threads, [&](size_t i) {
        auto [in, p] = each(i);
        Scan(*in, *p);
    });
    if (!Cut(cutA, sizeA) || !Cut(cutB, sizeB))
        return false;

    // Rows are made before they are read: no more than valid rows could fill the bytes, so
    // that a file of empty lines does not claim many times its size in memory.
    const int64_t rowsA = RowsOf(cutA), rowsB = RowsOf(cutB);
    if (static_cast<size_t>(rowsA) > sizeA / kShortestApplicant ||
        static_cast<size_t>(rowsB) > sizeB / kShortestApplication)
        return false;
    try {
        MakeRows(newA, rowsA);
        MakeRows(newB, rowsB);
    } catch (const std::bad_alloc&) {
        Release(newA);
        Release(newB);
        return false;
    }
    std::vector<char> good(tasks, 0);
    auto parse = [&](size_t i) {
        if (i < cutA.size()) {
            const TPart& p = cutA[i];
            good[i] =
                ParsePart(a, p, i == 0, newA.data() + p.FirstRow,
                          [](TCsvIn& csv, TFaults& f, TRowSink<TMA>& out, const TRowsPart& part) {
                              int64_t rows = 0;
                              ReadApplicants(csv, f, out, part, rows);
                          });
        } else {
            const size_t t = i - cutA.size();
            const TPart& p = cutB[t];
            good[i] = ParsePart(
                b, p, t == 0, newB.data() + p.FirstRow,
                [rowsA](TCsvIn& csv, TFaults& f, TRowSink<TMB>& out, const TRowsPart& part) {
                    ReadApplications(csv, f, rowsA, out, part);
                });
        }
    };
    try {
        par::ParallelFor(tasks, threads, parse);
    } catch (const std::bad_alloc&) {
        // Parts side by side may need more than the whole in one piece (a file of one
        // enormous line): that read, on this thread, decides.
        Release(newA);
        Release(newB);
        return false;
    }
    bool ok = std::all_of(good.begin(), good.end(), [](char g) { return g != 0; });
    // Each part checked its own abit order; where two parts meet is checked here.
    for (size_t t = 1; ok && t < cutB.size(); ++t) {
        const TPart& p = cutB[t];
        if (p.Rows > 0 && p.FirstRow > 0 && newB[p.FirstRow - 1].Abit > newB[p.FirstRow].Abit)
            ok = false;
    }
    if (!ok) {
        Release(newA);
        Release(newB);
        return false;
    }
    ++Splits;
    return true;
}
