/*
 * Writes CSV tables from MA, MB and MC, one function per table. Each writes its header, then for
 * each row calls the field writers in the order of the header's names and closes with EndRow, so a
 * header and the calls below it must change together. WritePassing alone needs a ranking, which it
 * gets from NthBest without sorting the list itself.
 */
#include "cli/commands.h"

#include "data/model.h"
#include "data/reserve.h"
#include "konk/konk.h"
#include "konk/stats.h"
#include "text/cp1251.h"

#include <algorithm>
#include <charconv>

namespace {

// The bounds of i are tested before MB[i] is read. A negative i is refused, so the -1 that NthBest
// returns can be passed straight in.
bool ValidApp(int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < MB.size() && MB[i].Abit >= 0 &&
           static_cast<size_t>(MB[i].Abit) < MA.size();
}

// The entry that would stand at position pos (from 0) of the list sorted best first, or one
// of equal key; the list itself is left as it is.
int32_t NthBest(const TMC& list, size_t pos) {
    const size_t n = std::min<size_t>(list.Count, list.Items.size());
    std::vector<int32_t> items;
    items.reserve(n);
    for (size_t j = 0; j < n; ++j)
        if (ValidApp(list.Items[j]))
            items.push_back(list.Items[j]);
    // Dropped entries shorten the list, so pos is checked against what is left: 5 entries with 2
    // dropped leave positions 0 to 2, and pos 4 gives -1.
    if (pos >= items.size())
        return -1;
    std::vector<TRankKey> keys(items.size());
    RankKeys(items.data(), items.size(), keys.data());
    std::vector<std::pair<TRankKey, int32_t>> keyed(items.size());
    for (size_t j = 0; j < items.size(); ++j)
        keyed[j] = {keys[j], items[j]};
    // Only the element at pos is put in its place, which takes linear time on average. The
    // comparison is reversed so that the greatest key comes first: keys 5, 9, 7 with pos 1 give
    // the entry of key 7.
    std::nth_element(keyed.begin(), keyed.begin() + static_cast<ptrdiff_t>(pos), keyed.end(),
                     [](const auto& x, const auto& y) { return y.first < x.first; });
    return keyed[pos].second;
}

} // namespace

void WriteReserve(TCsvOut& out) {
    out.Header("row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota");
    const std::vector<TReserveRow> rows = ReserveRows();
    std::string joined;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int32_t abit = rows[r].Abit;
        const TMA& a = MA[abit];
        out.Num(static_cast<int64_t>(r + 1));
        out.Field1251(a.RegNom);
        out.Field1251(a.FIO);
        out.Num(a.Orig != 0);
        // Kinds 1 to 4 fill the columns codes, priors, sumbals and profbals in this order.
        for (int kind = 1; kind <= 4; ++kind) {
            joined.clear();
            AppendJoinApps(joined, abit, kind);
            if (kind == 1)
                out.Field1251(joined); // codes may hold letters ("140106 УВЦ")
            else
                out.Plain(joined); // digits and "/"
        }
        out.Num(a.AttBal);
        out.Num(a.Lgota);
        out.EndRow();
    }
}

std::string RatioText(double ratio) {
    char b[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same double,
    // whatever the locale: 0.5 gives "0.5" and 2.0 gives "2".
    const auto r = std::to_chars(b, b + sizeof b, ratio, std::chars_format::fixed);
    return std::string(b, r.ptr);
}

void WriteStats(TCsvOut& out) {
    out.Header("row,parameter,value");
    const TStatFigures f = ComputeStat();
    // The row number, from 1, is also the index into f.Count; the last row takes the ratio
    // instead.
    for (int row = 1; row <= StatRows; ++row) {
        out.Num(row);
        out.Field1251(StatLabel(row));
        if (row == StatRows)
            out.Plain(RatioText(f.Ratio));
        else
            out.Num(f.Count[row]);
        out.EndRow();
    }
}

void WritePassing(TCsvOut& out) {
    out.Header("list,code,plan,count,vacant,passing_sumbal,passing_profbal");
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& list = MC[k];
        out.Num(static_cast<int64_t>(k));
        out.Field1251(list.Code);
        out.Num(list.Plan);
        out.Num(list.Count);
        // Plan 25 with count 20 gives 5 vacancies; count 30 gives 0, not a negative number.
        out.Num(list.Count < list.Plan ? list.Plan - list.Count : 0);
        // The last entry within the plan sets the score a newcomer had to beat. Only that
        // position of the sorted list matters: its key is the within-th largest, and the
        // scores shown are parts of the key, so whichever of equal entries the full sort
        // would put there shows the same.
        const size_t within = std::min<size_t>({list.Count, list.Plan, list.Items.size()});
        // Plan 25 and count 30 make within 25 and ask for position 24. With within at 0, the
        // subtraction would wrap round to a huge position.
        const int32_t last = within ? NthBest(list, within - 1) : -1;
        if (ValidApp(last)) {
            out.Num(MB[last].SumBal);
            out.Num(MB[last].ProfBal);
        } else {
            // Both score columns stay empty, so that the row keeps its seven fields.
            out.Empty();
            out.Empty();
        }
        out.EndRow();
    }
}

void WriteApplicants(TCsvOut& out) {
    out.Header("index,regnom,fio,orig,attbal,lgota");
    for (size_t i = 0; i < MA.size(); ++i) {
        const TMA& a = MA[i];
        out.Num(static_cast<int64_t>(i));
        out.Field1251(a.RegNom);
        out.Field1251(a.FIO);
        out.Num(a.Orig != 0);
        out.Num(a.AttBal);
        out.Num(a.Lgota);
        out.EndRow();
    }
}

void WriteApplications(TCsvOut& out) {
    out.Header("index,abit,prior,spec,sumbal,profbal");
    for (size_t i = 0; i < MB.size(); ++i) {
        const TMB& b = MB[i];
        out.Num(static_cast<int64_t>(i));
        out.Num(b.Abit);
        out.Num(b.Prior);
        out.Num(b.Spec);
        out.Num(b.SumBal);
        out.Num(b.ProfBal);
        out.EndRow();
    }
}

void WriteRawLines(TCsvOut& out, const std::vector<std::string>& lines) {
    out.Header("line,hex");
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t k = 0; k < lines.size(); ++k) {
        hex.clear();
        for (unsigned char c : lines[k]) {
            // The high half comes first: byte 0xE0 gives "E0".
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        out.Num(static_cast<int64_t>(k));
        out.Plain(hex);
        out.EndRow();
    }
}
