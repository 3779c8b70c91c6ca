#include "io/tables.h"

#include "data/model.h"
#include "data/reserve.h"
#include "konk/konk.h"
#include "konk/passing_edge.h"
#include "konk/stats.h"
#include "text/cp1251.h"

#include <algorithm>
#include <charconv>
#include <cstring>

void WriteReserve(TCsvOut& out) {
    out.Header("row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota");
    // Each row is laid out straight into the output buffer, the applicant's applications
    // walked once for all four joined columns; the list codes are converted once and kept
    // padded to whole blocks, copied a block at a time.
    constexpr size_t kBlock = 16;
    struct TCode {
        std::string Bytes; // UTF-8, padded
        size_t Len = 0;
    };
    std::vector<TCode> codes(MC.size() + 1); // the last one for a Spec of no list
    bool codesQuoted = false;                // then the joined codes are converted as one field
    size_t longestCode = 0;                  // padded
    for (size_t k = 0; k < MC.size(); ++k) {
        TCode& c = codes[k];
        c.Bytes.resize(TCsvOut::Room1251(MC[k].Code.size()) + kBlock);
        c.Len = static_cast<size_t>(TCsvOut::Put1251(c.Bytes.data(), MC[k].Code) - c.Bytes.data());
        c.Bytes.resize((c.Len + kBlock - 1) / kBlock * kBlock);
        codesQuoted |= NeedsQuotes(MC[k].Code);
        longestCode = std::max(longestCode, c.Bytes.size());
    }
    std::string joined; // the codes in Windows-1251, when they are converted as one field
    // The applicant's applications, copied out of MB first: the writes into the buffer could
    // alias MB as far as the compiler knows, these copies they cannot.
    struct TApp {
        const TCode* Code;
        uint16_t Value[3]; // Prior, SumBal, ProfBal
    };
    std::vector<TApp> row;
    uint64_t number = 0;
    ForEachReserveRow([&](int32_t abit, const int32_t* apps, size_t n) {
        const TMA& a = MA[abit];
        row.resize(n);
        TApp* const app = row.data();
        for (size_t k = 0; k < n; ++k) {
            const TMB& b = MB[apps[k]];
            app[k] = {&codes[std::min<size_t>(static_cast<uint32_t>(b.Spec), MC.size())],
                      {b.Prior, b.SumBal, b.ProfBal}};
        }
        if (codesQuoted) {
            joined.clear();
            for (size_t k = 0; k < n; ++k) {
                if (k)
                    joined += '/';
                const TMB& b = MB[apps[k]];
                if (static_cast<size_t>(b.Spec) < MC.size())
                    joined += MC[b.Spec].Code;
            }
        }
        constexpr size_t kNum = TCsvOut::kNumRoom + 1; // a number and the separator after it
        char* o = out.RowRoom(
            TCsvOut::Room1251(a.RegNom.size()) + TCsvOut::Room1251(a.FIO.size()) + 6 * kNum +
            (codesQuoted ? TCsvOut::Room1251(joined.size()) : n * (longestCode + 1)) +
            3 * n * kNum);
        o = TCsvOut::PutNum(o, ++number);
        *o++ = ',';
        o = TCsvOut::Put1251(o, a.RegNom);
        *o++ = ',';
        o = TCsvOut::Put1251(o, a.FIO);
        *o++ = ',';
        *o++ = a.Orig != 0 ? '1' : '0';
        *o++ = ',';
        if (codesQuoted) {
            o = TCsvOut::Put1251(o, joined);
        } else {
            for (size_t k = 0; k < n; ++k) {
                if (k)
                    *o++ = '/';
                const TCode& c = *app[k].Code;
                for (size_t at = 0; at < c.Len; at += kBlock)
                    std::memcpy(o + at, c.Bytes.data() + at, kBlock);
                o += c.Len;
            }
        }
        for (int v = 0; v < 3; ++v) {
            *o++ = ',';
            for (size_t k = 0; k < n; ++k) {
                if (k)
                    *o++ = '/';
                o = TCsvOut::PutNum(o, app[k].Value[v]);
            }
        }
        *o++ = ',';
        o = TCsvOut::PutNum(o, a.AttBal);
        *o++ = ',';
        o = TCsvOut::PutNum(o, a.Lgota);
        *o++ = '\n';
        out.RowEnd(o);
    });
}

std::string RatioText(double ratio) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, ratio, std::chars_format::fixed);
    return std::string(b, r.ptr);
}

void WriteStats(TCsvOut& out) {
    out.Header("row,parameter,value");
    const TStatFigures f = ComputeStat();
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
    // The last entry within the plan sets the score a newcomer had to beat.
    const std::vector<int32_t> edges = PassingEdges();
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& list = MC[k];
        out.Num(static_cast<int64_t>(k));
        out.Field1251(list.Code);
        out.Num(list.Plan);
        out.Num(list.Count);
        out.Num(list.Count < list.Plan ? list.Plan - list.Count : 0);
        if (const int32_t last = edges[k]; last >= 0) {
            out.Num(MB[last].SumBal);
            out.Num(MB[last].ProfBal);
        } else {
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
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        out.Num(static_cast<int64_t>(k));
        out.Plain(hex);
        out.EndRow();
    }
}
