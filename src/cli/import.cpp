#include "cli/import.h"

#include "cli/csv_in.h"
#include "cli/file_in.h"
#include "data/model.h"
#include "text/cp1251.h"
#include "text/utf8.h"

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

constexpr size_t kMaxFaultsPerFile = 10;
constexpr size_t kShownChars = 40; // bytes of a field that a message quotes
// Larger files would not fit the memory a run may take; indices are 32-bit anyway.
constexpr size_t kMaxFileBytes = size_t{2} << 30;
constexpr int64_t kMaxRows = std::numeric_limits<int32_t>::max();
constexpr int64_t kMax16 = std::numeric_limits<uint16_t>::max();

// A field's value as it may be quoted in a message: short, on one line, readable UTF-8. Line
// breaks become blanks; other control bytes and broken UTF-8 show as \xNN (a NUL would end
// the message there).
std::string Shown(std::string_view v) {
    constexpr size_t kShown = kShownChars;
    std::string s = "\"";
    size_t i = 0;
    while (i < v.size() && i < kShown) {
        const auto c = static_cast<unsigned char>(v[i]);
        const size_t n = utf8::SequenceLength(v, i);
        if (c == '\n' || c == '\r') {
            s += ' ';
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            s += "\\x";
            s += digits[c >> 4];
            s += digits[c & 15];
        } else {
            s.append(v, i, n);
            i += n;
            continue;
        }
        ++i;
    }
    if (i < v.size())
        s += "...";
    return s + '"';
}

// Collects the faults of one file, up to a limit.
class TFaults final {
public:
    TFaults(const std::string& file, std::vector<std::string>& out) : File_(file), Out_(out) {}

    void At(size_t line, const std::string& fault) {
        ++Count_;
        if (Count_ <= kMaxFaultsPerFile)
            Out_.push_back(File_ + ":" + std::to_string(line) + ": " + fault);
        else if (Count_ == kMaxFaultsPerFile + 1)
            Out_.push_back(File_ + ": further faults not shown");
    }
    size_t Count() const { return Count_; }
    bool Full() const { return Count_ > kMaxFaultsPerFile; }

private:
    const std::string& File_;
    std::vector<std::string>& Out_;
    size_t Count_ = 0;
};

// Reads a whole number of the range lo..hi from field `name`; reports the fault otherwise.
// Plain decimal digits only: from_chars would also take a minus sign, and "-0" is no plain
// whole number although it is in range.
bool Number(const TCsvIn& in, size_t k, const char* name, int64_t lo, int64_t hi, int64_t& v,
            TFaults& faults) {
    const std::string_view s = in.View(k);
    // Most fields are a few plain digits: read them at once.
    if (!s.empty() && s.size() <= 18) {
        int64_t x = 0;
        size_t i = 0;
        while (i < s.size() && static_cast<unsigned char>(s[i] - '0') < 10)
            x = x * 10 + (s[i++] - '0');
        if (i == s.size() && x >= lo && x <= hi) {
            v = x;
            return true;
        }
    }
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ptr != s.data() + s.size() ||
        (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) ||
        (r.ec == std::errc() && s[0] == '-' && v >= lo)) {
        faults.At(in.Line(), std::string(name) + " is not a whole number: " + Shown(s));
        return false;
    }
    if (r.ec == std::errc::result_out_of_range || v < lo || v > hi) {
        faults.At(in.Line(), std::string(name) + " " + std::string(s) + " is outside " +
                                 std::to_string(lo) + ".." + std::to_string(hi));
        return false;
    }
    return true;
}

// Checks the header line; false (with the fault reported) when the data cannot be read on.
bool Header(TCsvIn& in, std::string_view expected, TFaults& faults) {
    const auto r = in.Next();
    if (r == TCsvIn::TRead::End) {
        faults.At(1, "the file is empty; its first line must be the header \"" +
                         std::string(expected) + "\"");
        return false;
    }
    if (r == TCsvIn::TRead::Error) {
        faults.At(in.Line(), in.Fault());
        return false;
    }
    // Enough of the header to tell it from the expected one and to show it: a header of
    // gigabytes is not copied.
    const size_t enough = std::max<size_t>(expected.size(), kShownChars) + 1;
    std::string found;
    for (size_t k = 0; k < std::min(in.Count(), TCsvIn::kKeptFields) && found.size() < enough; ++k)
        found.append(k ? "," : "").append(in.View(k).substr(0, enough));
    if (found != expected) {
        faults.At(in.Line(),
                  "the header must be \"" + std::string(expected) + "\", not " + Shown(found));
        return false;
    }
    return true;
}

// Checks the shape of a data row: its field count and its index. False when the row cannot
// be read further.
bool RowShape(const TCsvIn& in, size_t fields, int64_t row, TFaults& faults) {
    if (in.Count() == 1 && in.View(0).empty()) {
        faults.At(in.Line(), "empty line");
        return false;
    }
    if (in.Count() != fields) {
        faults.At(in.Line(),
                  std::to_string(in.Count()) + " fields, expected " + std::to_string(fields));
        return false;
    }
    if (row >= kMaxRows) {
        faults.At(in.Line(), "too many rows (at most " + std::to_string(kMaxRows) + ")");
        return false;
    }
    int64_t index = 0;
    if (!Number(in, 0, "index", 0, kMaxRows, index, faults))
        return false;
    if (index != row) {
        faults.At(in.Line(), "index " + std::to_string(index) + ", expected " +
                                 std::to_string(row) + " (rows are numbered from 0 in order)");
        return false;
    }
    return true;
}

// UTF-8 to Windows-1251 in one pass over the text; false when it is not well-formed UTF-8
// (as the strict decoder judges it) or holds a character that Windows-1251 cannot encode. The text
// is made aside and then assigned, so that out takes exactly its length: a name of up to 15 bytes
// then lives inside the string itself, not in a heap block of the UTF-8 size.
bool Utf8To1251(std::string_view s, std::string& out) {
    char local[256];
    std::string big;
    char* const start = s.size() <= sizeof local ? local : (big.resize(s.size()), big.data());
    char* o = start;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t n = utf8::SequenceLength(s, i);
        if (n == 0)
            return false;
        char32_t u = c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k)
            u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        const int b = cp::FromUnicode(u);
        if (b < 0)
            return false;
        *o++ = static_cast<char>(b);
        i += n;
    }
    out.assign(start, static_cast<size_t>(o - start));
    return true;
}

// A text field in UTF-8 that Windows-1251 must be able to hold; converted into out.
bool Text1251(const TCsvIn& in, size_t k, const char* name, std::string& out, TFaults& faults) {
    const std::string_view s = in.View(k);
    if (!Utf8To1251(s, out)) {
        faults.At(in.Line(), std::string(name) + " " + Shown(s) +
                                 " is not valid UTF-8 or holds a character that Windows-1251 "
                                 "cannot encode");
        return false;
    }
    return true;
}

// rows: the data rows the file holds, good or bad; -1 when it cannot be read to its end.
void ReadApplicants(TCsvIn& in, TFaults& faults, std::vector<TMA>& out, int64_t& rows) {
    rows = -1;
    if (!Header(in, kApplicantsHeader, faults))
        return;
    for (int64_t row = 0;; ++row) {
        const auto r = in.Next();
        if (r == TCsvIn::TRead::End) {
            rows = row;
            break;
        }
        if (r == TCsvIn::TRead::Error) {
            faults.At(in.Line(), in.Fault());
            return;
        }
        // Past the message limit the rows are only counted, for the checks of abit.
        if (faults.Full() || !RowShape(in, 6, row, faults))
            continue;
        TMA a;
        int64_t orig = 0, attbal = 0, lgota = 0;
        bool ok = Text1251(in, 1, "regnom", a.RegNom, faults);
        if (ok && a.RegNom.size() != 4) {
            faults.At(in.Line(), "regnom " + Shown(in.View(1)) + " has " +
                                     std::to_string(a.RegNom.size()) + " characters, expected 4");
            ok = false;
        }
        ok = Text1251(in, 2, "fio", a.FIO, faults) && ok;
        ok = Number(in, 3, "orig", 0, 1, orig, faults) && ok;
        ok = Number(in, 4, "attbal", 0, kMax16, attbal, faults) && ok;
        ok = Number(in, 5, "lgota", 0, 3, lgota, faults) && ok;
        if (!ok)
            continue;
        a.Orig = static_cast<uint8_t>(orig);
        a.AttBal = static_cast<uint16_t>(attbal);
        a.Lgota = static_cast<uint16_t>(lgota);
        a.Place = -1;
        out.push_back(std::move(a));
    }
}

// applicants: the rows of the applicants file; -1 when unknown, and then no abit is blamed for
// lacking an applicant.
void ReadApplications(TCsvIn& in, TFaults& faults, int64_t applicants, std::vector<TMB>& out) {
    if (!Header(in, kApplicationsHeader, faults))
        return;
    const int64_t lists = static_cast<int64_t>(MC.size());
    int64_t prevAbit = -1;
    for (int64_t row = 0; !faults.Full(); ++row) {
        const auto r = in.Next();
        if (r == TCsvIn::TRead::End)
            break;
        if (r == TCsvIn::TRead::Error) {
            faults.At(in.Line(), in.Fault());
            return;
        }
        if (!RowShape(in, 6, row, faults))
            continue;
        int64_t abit = 0, prior = 0, spec = 0, sumbal = 0, profbal = 0;
        bool ok = true;
        if (Number(in, 1, "abit", 0, kMaxRows, abit, faults)) {
            if (applicants >= 0 && abit >= applicants) {
                faults.At(in.Line(), "abit " + std::to_string(abit) + " has no applicant (" +
                                         (applicants ? "the applicants are 0.." +
                                                           std::to_string(applicants - 1)
                                                     : std::string("there are no applicants")) +
                                         ")");
                ok = false;
            } else if (abit < prevAbit) {
                faults.At(in.Line(), "abit " + std::to_string(abit) + " after abit " +
                                         std::to_string(prevAbit) +
                                         ": the applications of one applicant must stand "
                                         "together, in non-decreasing abit order");
                ok = false;
            } else {
                prevAbit = abit;
            }
        } else {
            ok = false;
        }
        ok = Number(in, 2, "prior", 0, 7, prior, faults) && ok;
        if (lists == 0) {
            faults.At(in.Line(), "spec " + Shown(in.View(3)) + ": the catalogue has no lists");
            ok = false;
        } else {
            ok = Number(in, 3, "spec", 0, lists - 1, spec, faults) && ok;
        }
        ok = Number(in, 4, "sumbal", 0, kMax16, sumbal, faults) && ok;
        ok = Number(in, 5, "profbal", 0, kMax16, profbal, faults) && ok;
        if (!ok)
            continue;
        TMB b;
        b.Abit = static_cast<int32_t>(abit);
        b.Prior = static_cast<uint16_t>(prior);
        b.Spec = static_cast<int32_t>(spec);
        b.SumBal = static_cast<uint16_t>(sumbal);
        b.ProfBal = static_cast<uint16_t>(profbal);
        out.push_back(b);
    }
}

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

// Bytes of the shortest valid row of each file, with its line break.
constexpr size_t kShortestApplicant = 14; // "0,1001,,0,0,0"
constexpr size_t kShortestApplication = 12;
// Blocks in which the files are read: large enough for few reads, small beside the arrays.
constexpr size_t kReadBlock = size_t{4} << 20;

// Reads the rest of a file that parsing left unread (after a fault that ends it), when only
// reading shows whether it is too large or cannot be read: a regular file's size is known.
void Drain(TFileIn& f) {
    if (f.Regular() || f.Failed())
        return;
    std::vector<char> sink(kReadBlock);
    while (f.Read(sink.data(), sink.size()) > 0) {
    }
}

// Asks for huge pages behind a large array not yet touched: the runs and the output read the
// applicants and applications in rank order, all over the arrays, and with small pages
// nearly every such read misses the address cache.
template <typename T> void HugePages(const std::vector<T>& v) {
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const auto from = (reinterpret_cast<uintptr_t>(v.data()) + kHuge - 1) & ~(kHuge - 1);
    const auto to = (reinterpret_cast<uintptr_t>(v.data() + v.capacity())) & ~(kHuge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& data, std::string& error) {
    data.clear();
    TFileIn f;
    if (!f.Open(path, kMaxFileBytes)) {
        error = f.Error();
        return false;
    }
    if (f.SizeHint())
        data.reserve(f.SizeHint() + 1); // the one byte more that shows the end
    for (;;) {
        if (data.capacity() - data.size() < kReadBlock)
            data.reserve(std::min(data.size() * 2 + kReadBlock, kMaxFileBytes + 1));
        const size_t at = data.size();
        data.resize(data.capacity());
        const size_t got = f.Read(data.data() + at, data.size() - at);
        data.resize(at + got);
        if (got == 0)
            break;
    }
    if (f.Failed()) {
        error = f.Error();
        data.clear();
        data.shrink_to_fit();
        return false;
    }
    return true;
}

bool ImportDatasetText(const std::string& applicantsName, std::string_view applicants,
                       const std::string& applicationsName, std::string_view applications,
                       std::vector<std::string>& errors) {
    std::vector<TMA> newA;
    std::vector<TMB> newB;
    newA.reserve(RowsToReserve(applicants, kShortestApplicant));
    newB.reserve(RowsToReserve(applications, kShortestApplication));

    TFaults faultsA(applicantsName, errors);
    int64_t rowsA = 0;
    TCsvIn inA(applicants);
    ReadApplicants(inA, faultsA, newA, rowsA);
    // The applications are checked against the rows the applicants file holds, good or bad,
    // so that one bad applicant row does not make every application of his fault too.
    TFaults faultsB(applicationsName, errors);
    TCsvIn inB(applications);
    ReadApplications(inB, faultsB, rowsA, newB);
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
    const size_t before = errors.size();
    auto refused = [&](const TFileIn& f) {
        errors.resize(before);
        errors.push_back(f.Error());
        return false;
    };

    // Room for every row the size allows; the pages never filled are never touched.
    std::vector<TMA> newA;
    newA.reserve(fileA.SizeHint() / kShortestApplicant);
    HugePages(newA);
    TFaults faultsA(applicantsPath, errors);
    int64_t rowsA = 0;
    {
        TCsvIn in([&](char* to, size_t room) { return fileA.Read(to, room); }, kReadBlock,
                  kMaxFileBytes + 1);
        ReadApplicants(in, faultsA, newA, rowsA);
    }
    Drain(fileA);
    if (fileA.Failed())
        return refused(fileA);

    std::vector<TMB> newB;
    newB.reserve(fileB.SizeHint() / kShortestApplication);
    HugePages(newB);
    TFaults faultsB(applicationsPath, errors);
    {
        TCsvIn in([&](char* to, size_t room) { return fileB.Read(to, room); }, kReadBlock,
                  kMaxFileBytes + 1);
        ReadApplications(in, faultsB, rowsA, newB);
    }
    Drain(fileB);
    if (fileB.Failed())
        return refused(fileB);
    if (faultsA.Count() || faultsB.Count())
        return false;
    MA = std::move(newA);
    MB = std::move(newB);
    return true;
}
