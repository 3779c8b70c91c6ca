/*
 * Finds the applicants that the arguments name, gets their rows from ExplainApplicants and writes
 * them as one CSV table. An index in Abit takes precedence over a registration number, and a
 * number may match several applicants. When nobody matches, a message goes to err and not even the
 * header goes to out.
 */
#include "cli/explain_cmd.h"

#include "data/model.h"
#include "konk/explain.h"
#include "text/cp1251.h"

#include <vector>

namespace {

// The applicants args name, in index order.
std::vector<int32_t> Chosen(const TArgs& args) {
    std::vector<int32_t> abits;
    if (args.Abit >= 0) {
        // The range is checked before the value is narrowed to int32_t, so a huge index cannot
        // wrap round to a valid one. Out of range leaves the result empty, which WriteExplain
        // reports.
        if (static_cast<uint64_t>(args.Abit) < MA.size())
            abits.push_back(static_cast<int32_t>(args.Abit));
        return abits;
    }
    // A number Windows-1251 cannot hold names nobody.
    if (!cp::Representable(args.RegNom))
        return abits;
    // The argument is converted once and then compared byte for byte. The scan does not stop at
    // the first match.
    const std::string regNom = cp::FromUtf8(args.RegNom);
    for (size_t a = 0; a < MA.size(); ++a)
        if (MA[a].RegNom == regNom)
            abits.push_back(static_cast<int32_t>(a));
    return abits;
}

// Writes 16 fields in the order of the header in WriteExplain; a missing value still takes its
// column through Empty.
void WriteRow(TCsvOut& out, const TExplainRow& r) {
    out.Num(r.Abit);
    out.Field1251(MA[r.Abit].RegNom);
    if (r.List >= 0) {
        out.Num(r.List);
        out.Field1251(r.Code);
    } else {
        out.Empty();
        out.Empty();
    }
    out.Num(r.Prior);
    out.Num(r.TakesPart);
    // Positions count from 1, so 0 leaves the column empty.
    if (r.Position > 0)
        out.Num(r.Position);
    else
        out.Empty();
    out.Num(r.Plan);
    out.Num(r.Count);
    out.Plain(r.Pass ? "pass" : "fail");
    if (r.HasEdge) {
        out.Field1251(r.EdgeRegNom);
        out.Num(r.EdgeSumBal);
        out.Num(r.EdgeProfBal);
        out.Num(r.Margin);
    } else {
        for (int k = 0; k < 4; ++k)
            out.Empty();
    }
    out.Plain(DecidedByName(r.Decided));
    // Here 0 is a value to show, and only a negative number leaves the column empty.
    if (r.NeededSumBal >= 0)
        out.Num(r.NeededSumBal);
    else
        out.Empty();
    out.EndRow();
}

} // namespace

int WriteExplain(const TArgs& args, TCsvOut& out, std::FILE* err) {
    const std::vector<int32_t> abits = Chosen(args);
    if (abits.empty()) {
        if (args.Abit >= 0)
            std::fprintf(err, "abitron-cli: no applicant with index %lld (the dataset has %zu)\n",
                         static_cast<long long>(args.Abit), MA.size());
        else
            std::fprintf(err, "abitron-cli: no applicant with registration number %s\n",
                         args.RegNom.c_str());
        return 2;
    }
    out.Header("abit,regnom,list,code,prior,takes_part,position,plan,count,verdict,edge_regnom,"
               "edge_sumbal,edge_profbal,margin,decided_by,needed_sumbal");
    const std::vector<uint16_t> maxSumBal = CatalogueMaxSumBal();
    for (const std::vector<TExplainRow>& rows :
         ExplainApplicants(abits, args.Mode, maxSumBal, false))
        for (const TExplainRow& r : rows)
            WriteRow(out, r);
    return 0;
}
