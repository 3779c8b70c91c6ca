#include "data/loader.h"
#include "conf/names.h"

#include "data/dataset.h"
#include "data/model.h"
#include "text/cp1251.h"

#include <charconv>
#include <utility>

namespace {

size_t gMemoBCount = 0;

uint8_t Byte(char c) {
    return static_cast<uint8_t>(c);
}

// Character n (counted from 1) of a line as a one-character text; empty beyond the end,
// so that a short line decodes like a field padded with "0".
std::string Chars(const std::string& line, size_t n, size_t count = 1) {
    if (n > line.size())
        return {};
    return line.substr(n - 1, count);
}

// Decimal text (optional minus sign) to a 32-bit integer. A text that is no integer (the
// letters a broken digit nibble decodes to) gives 0 instead of stopping the load.
int32_t ToInt(const std::string& s) {
    int32_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last)
        return 0;
    return v;
}

} // namespace

char HexDigit(uint8_t v) {
    static const char digits[] = "0123456789ABCDEF";
    return v < 16 ? digits[v] : '0';
}

std::string DecodeField(int type, const std::string& input) {
    std::string s = input;
    if (s.size() < 2)
        s.resize(2, '0');
    const uint8_t c1 = Byte(s[0]);
    const uint8_t c2 = Byte(s[1]);
    auto minus1 = [](unsigned v) { return static_cast<uint8_t>(v - 1); };
    switch (type) {
    case 0:
        return {HexDigit(c1 >> 4), HexDigit(c1 & 7), HexDigit(minus1(c2 >> 4)),
                HexDigit(minus1(c2 & 15))};
    case 1:
        return s;
    case 2:
    case 3:
        return s.substr(0, 1);
    case 4:
    case 8:
        return std::to_string(static_cast<int>(c1) - 40);
    case 5:
        return (c1 & 240) == 128 ? CatalogueNames().Original : CatalogueNames().Copy;
    case 6:
        return std::string(1, static_cast<char>('0' + (c1 >> 5)));
    case 7:
        return {HexDigit(minus1(c1 & 7)), HexDigit(minus1(c2 >> 4)), HexDigit(minus1(c2 & 15))};
    case 9:
        return std::to_string(static_cast<int>(c1) + 260);
    case 10:
        return std::string(1, HexDigit(minus1(c1 & 15)));
    default:
        return {};
    }
}

TDecodedData DecodeData(const std::vector<std::string>& linesA,
                        const std::vector<std::string>& linesB) {
    const std::string& original = CatalogueNames().Original;
    TDecodedData out;
    out.Applicants.assign(linesA.size(), TMA{});
    for (size_t k = 0; k < linesA.size(); ++k) {
        const std::string& line = linesA[k];
        TMA& a = out.Applicants[k];
        a.FIO = (line.size() > 6 ? line.substr(6) : std::string()) + " " + Chars(line, 6) + "." +
                Chars(line, 5) + ".";
        a.RegNom = DecodeField(0, Chars(line, 1, 2));
        a.Orig = 0;
        if (DecodeField(5, Chars(line, 3)) == original)
            a.Orig = 1;
        a.AttBal = static_cast<uint16_t>(ToInt(DecodeField(9, Chars(line, 4))));
        a.Lgota = static_cast<uint16_t>(ToInt(DecodeField(10, Chars(line, 3))));
        a.Place = -1;
    }
    // Every line that carries a priority, each with its applicant counted by the priority-1
    // lines; which of them stay is decided against the lists (KeepData).
    out.Applications.reserve(linesB.size());
    out.Long.reserve(linesB.size());
    int64_t abit = -1;
    for (const std::string& line : linesB) {
        if (line.size() < 2)
            continue;
        TMB b;
        b.Prior = static_cast<uint16_t>(ToInt(DecodeField(6, Chars(line, 2))));
        if (b.Prior == 1)
            ++abit;
        b.Abit = static_cast<int32_t>(abit);
        b.Spec = ToInt(DecodeField(4, Chars(line, 1)));
        b.SumBal = static_cast<uint16_t>(ToInt(DecodeField(7, Chars(line, 2, 2))));
        b.ProfBal = static_cast<uint16_t>(ToInt(DecodeField(8, Chars(line, 4))));
        out.Applications.push_back(b);
        out.Long.push_back(line.size() >= 4);
    }
    return out;
}

void KeepData(TDecodedData&& data) {
    MA = std::move(data.Applicants);
    // Lines that would break the arrays' invariants are left out: a line too short to carry
    // its four fields, one whose applicant is unknown (before the first priority-1 line, or
    // beyond the last applicant line), one whose list number has no list. A dropped line
    // whose priority can still be read keeps its place in the grouping, so that the lines
    // after it stay with their own applicant; when it is a priority-1 line, the rest of its
    // applicant's run goes with it, as every run must open with its first choice.
    MB.clear();
    MB.reserve(data.Applications.size());
    bool dropRun = true;
    for (size_t k = 0; k < data.Applications.size(); ++k) {
        const TMB& b = data.Applications[k];
        const bool sound = data.Long[k] && b.Abit >= 0 &&
                           b.Abit < static_cast<int64_t>(MA.size()) && b.Spec >= 0 &&
                           b.Spec < static_cast<int64_t>(MC.size());
        if (b.Prior == 1)
            dropRun = !sound;
        if (!sound || dropRun)
            continue;
        MB.push_back(b);
    }
    gMemoBCount = MB.size();
}

void LoadData(const std::vector<std::string>& linesA, const std::vector<std::string>& linesB) {
    KeepData(DecodeData(linesA, linesB));
}

void LoadData() {
    LoadData(MemoA(), MemoB());
}

void SetDataset(std::vector<TMA>&& applicants, std::vector<TMB>&& applications) {
    MA = std::move(applicants);
    MB = std::move(applications);
    for (TMA& a : MA)
        a.Place = -1;
    gMemoBCount = MB.size();
}

size_t MemoBCount() {
    return gMemoBCount;
}
