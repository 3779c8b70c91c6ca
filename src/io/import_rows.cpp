#include "io/import_rows.h"

#include "data/model.h"
#include "io/csv_in.h"
#include "io/shown.h"
#include "text/cp1251.h"
#include "text/utf8.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr size_t kMaxFaultsPerFile = 10;
constexpr size_t kShownChars = 40; // bytes of a header that a message quotes
constexpr int64_t kMaxRows = std::numeric_limits<int32_t>::max();
constexpr int64_t kMax16 = std::numeric_limits<uint16_t>::max();

// Reports why field `name` is no whole number of the range lo..hi, or reads it after all when
// it is one the quick reading below does not take (such as leading zeros beyond 18 digits).
// Plain decimal digits only: from_chars would also take a minus sign, and "-0" is no plain
// whole number although it is in range.
[[gnu::noinline]] bool NumberSlow(const TCsvIn& in, std::string_view s, const char* name,
                                  int64_t lo, int64_t hi, int64_t& v, TFaults& faults) {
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

// Reads a whole number of the range lo..hi from field `name`; reports the fault otherwise.
// Most fields are a few plain digits, read here at once; the rest, and every fault, go the
// long way, which is kept out of line so that this stays small enough to be inlined.
inline bool Number(const TCsvIn& in, size_t k, const char* name, int64_t lo, int64_t hi, int64_t& v,
                   TFaults& faults) {
    const std::string_view s = in.View(k);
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
    return NumberSlow(in, s, name, lo, hi, v, faults);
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

// The Windows-1251 byte of every code point below 0x800 (all that two UTF-8 bytes can hold),
// -1 where it has none: Cyrillic names are two-byte sequences, read here by one look-up.
struct TTwoByteTable {
    std::array<int16_t, 0x800> Byte{};
    TTwoByteTable() {
        for (char32_t u = 0; u < Byte.size(); ++u)
            Byte[u] = static_cast<int16_t>(cp::FromUnicode(u));
    }
};
const TTwoByteTable kTwoByte;

// UTF-8 to Windows-1251 in one pass over the text; false when it is not well-formed UTF-8
// (as the strict decoder judges it) or holds a character that Windows-1251 cannot encode. The text
// is made aside and then assigned, so that out takes exactly its length: a name of up to 15 bytes
// then lives inside the string itself, not in a heap block of the UTF-8 size.
bool Utf8To1251(std::string_view s, std::string& out) {
    char local[256];
    std::string big;
    char* const start = s.size() <= sizeof local ? local : (big.resize(s.size()), big.data());
    char* o = start;
    const auto* const d = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = d[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++i;
            continue;
        }
        // Two bytes: a lead byte 0xC2..0xDF (0xC0 and 0xC1 would only spell what one byte
        // does) and a continuation byte.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < s.size() && (d[i + 1] & 0xC0) == 0x80) {
            const int b = kTwoByte.Byte[(c & 0x1Fu) << 6 | (d[i + 1] & 0x3Fu)];
            if (b < 0)
                return false;
            *o++ = static_cast<char>(b);
            i += 2;
            continue;
        }
        const size_t n = utf8::SequenceLength(s, i);
        if (n == 0)
            return false;
        char32_t u = c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k)
            u = (u << 6) | (d[i + k] & 0x3F);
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

} // namespace

bool TRowsPart::Stop(const TFaults& faults) const {
    return StopAtFault && faults.Count() > 0;
}

// rows: the data rows the file holds, good or bad; -1 when it cannot be read to its end.
void ReadApplicants(TCsvIn& in, TFaults& faults, TRowSink<TMA>& out, const TRowsPart& part,
                    int64_t& rows) {
    rows = -1;
    if (part.Header && !Header(in, kApplicantsHeader, faults))
        return;
    for (int64_t row = part.FirstRow;; ++row) {
        if (part.Stop(faults))
            return;
        const auto r = in.Next();
        if (r == TCsvIn::TRead::End) {
            rows = row - part.FirstRow;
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
        if (!out.Put(std::move(a)))
            faults.At(in.Line(), "more rows than the part was counted to hold");
    }
}

void ReadApplications(TCsvIn& in, TFaults& faults, int64_t applicants, TRowSink<TMB>& out,
                      const TRowsPart& part) {
    if (part.Header && !Header(in, kApplicationsHeader, faults))
        return;
    const int64_t lists = static_cast<int64_t>(MC.size());
    int64_t prevAbit = -1;
    for (int64_t row = part.FirstRow; !faults.Full() && !part.Stop(faults); ++row) {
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
        if (!out.Put(std::move(b)))
            faults.At(in.Line(), "more rows than the part was counted to hold");
    }
}
