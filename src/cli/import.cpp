#include "cli/import.h"

#include "cli/csv_in.h"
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

namespace {

constexpr size_t kMaxFaultsPerFile = 10;
// Larger files would not fit the memory a run may take; indices are 32-bit anyway.
constexpr size_t kMaxFileBytes = size_t{2} << 30;
constexpr int64_t kMaxRows = std::numeric_limits<int32_t>::max();
constexpr int64_t kMax16 = std::numeric_limits<uint16_t>::max();

// A field's value as it may be quoted in a message: short, on one line, readable UTF-8. Line
// breaks become blanks; other control bytes and broken UTF-8 show as \xNN (a NUL would end
// the message there).
std::string Shown(const std::string& v) {
    constexpr size_t kShown = 40;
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
bool Number(const TCsvIn& in, size_t k, const char* name, int64_t lo, int64_t hi, int64_t& v,
            TFaults& faults) {
    const std::string& s = in.Field(k);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ptr != s.data() + s.size() ||
        (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        faults.At(in.Line(), std::string(name) + " is not a whole number: " + Shown(s));
        return false;
    }
    if (r.ec == std::errc::result_out_of_range || v < lo || v > hi) {
        faults.At(in.Line(), std::string(name) + " " + s + " is outside " + std::to_string(lo) +
                                 ".." + std::to_string(hi));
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
    std::string found;
    for (size_t k = 0; k < std::min(in.Count(), TCsvIn::kKeptFields); ++k)
        found += (k ? "," : "") + in.Field(k);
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
    if (in.Count() == 1 && in.Field(0).empty()) {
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

// A text field in UTF-8 that Windows-1251 must be able to hold; converted into out.
bool Text1251(const TCsvIn& in, size_t k, const char* name, std::string& out, TFaults& faults) {
    const std::string& s = in.Field(k);
    // Representable refuses what is not well-formed UTF-8 too: an overlong C0 AC is no comma.
    if (!cp::Representable(s)) {
        faults.At(in.Line(), std::string(name) + " " + Shown(s) +
                                 " is not valid UTF-8 or holds a character that Windows-1251 "
                                 "cannot encode");
        return false;
    }
    out = cp::FromUtf8(s);
    return true;
}

// rows: the data rows the file holds, good or bad; -1 when it cannot be read to its end.
void ReadApplicants(std::string_view data, TFaults& faults, std::vector<TMA>& out, int64_t& rows) {
    TCsvIn in(data);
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
            faults.At(in.Line(), "regnom " + Shown(in.Field(1)) + " has " +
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
void ReadApplications(std::string_view data, TFaults& faults, int64_t applicants,
                      std::vector<TMB>& out) {
    TCsvIn in(data);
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
            faults.At(in.Line(), "spec " + Shown(in.Field(3)) + ": the catalogue has no lists");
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

} // namespace

bool ReadWholeFile(const std::string& path, std::string& data, std::string& error) {
    data.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    std::vector<char> block(1 << 20);
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), f.get());
        if (got > 0) {
            if (data.size() + got > kMaxFileBytes) {
                error = path + ": the file is larger than " + std::to_string(kMaxFileBytes >> 20) +
                        " MiB";
                data.clear();
                return false;
            }
            data.append(block.data(), got);
        }
        if (got < block.size()) {
            if (std::ferror(f.get())) {
                error = path + ": cannot read: " + std::strerror(errno);
                data.clear();
                return false;
            }
            break;
        }
    }
    return true;
}

bool ImportDatasetText(const std::string& applicantsName, std::string_view applicants,
                       const std::string& applicationsName, std::string_view applications,
                       std::vector<std::string>& errors) {
    std::vector<TMA> newA;
    std::vector<TMB> newB;
    newA.reserve(RowsToReserve(applicants, 14)); // "0,1001,,0,0,0"
    newB.reserve(RowsToReserve(applications, 12));

    TFaults faultsA(applicantsName, errors);
    int64_t rowsA = 0;
    ReadApplicants(applicants, faultsA, newA, rowsA);
    // The applications are checked against the rows the applicants file holds, good or bad,
    // so that one bad applicant row does not make every application of his fault too.
    TFaults faultsB(applicationsName, errors);
    ReadApplications(applications, faultsB, rowsA, newB);
    if (faultsA.Count() || faultsB.Count())
        return false;
    MA = std::move(newA);
    MB = std::move(newB);
    return true;
}

bool ImportDataset(const std::string& applicantsPath, const std::string& applicationsPath,
                   std::vector<std::string>& errors) {
    std::string a, b, error;
    if (!ReadWholeFile(applicantsPath, a, error))
        errors.push_back(error);
    if (!ReadWholeFile(applicationsPath, b, error))
        errors.push_back(error);
    if (!errors.empty())
        return false;
    return ImportDatasetText(applicantsPath, a, applicationsPath, b, errors);
}
