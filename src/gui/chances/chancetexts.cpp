// The words of the user's chances: row hints and the cells of "Мои шансы".
#include "gui/chances/chancetexts.h"

#include "conf/catalogue.h"
#include "data/model.h"
#include "text/cp1251.h"

namespace {

std::string Num(int64_t n) {
    return std::to_string(n);
}

// Only positive numbers need a sign added: 5 becomes "+5", -5 brings its own minus and 0 stays
// bare.
std::string Signed(int32_t n) {
    std::string text = n > 0 ? "+" : "";
    return text.append(Num(n));
}

std::string InBrackets(int64_t n) {
    std::string text = "(";
    return text.append(Num(n)).append(")");
}

// "1 балла", "2 баллов", "11 баллов", "21 балла": the genitive after "не хватает".
std::string Points(int32_t n) {
    // The last digit decides unless the number ends in 11: 101 gives "балла", 111 gives "баллов".
    const bool one = n % 10 == 1 && n % 100 != 11;
    return Num(n) + (one ? W(" балла") : W(" баллов"));
}

// True for a listed row that stays out of the originals-only order. Its Pass then tells what would
// happen with the original, so the callers word the verdict as conditional.
bool CopyLeftOut(const TExplainRow& r, TMode mode) {
    return mode == TMode::PrikazOr && !r.TakesPart && r.List >= 0;
}

// Where he stands: in the list or, outside it, where he would.
std::string Place(const TExplainRow& r) {
    // Without an edge entry there is no last passing total to compare with, so the number in the
    // list is set against the plan instead. The place is left out when he has none.
    if (!r.HasEdge) {
        const std::string stand = r.Position > 0 ? W("место ") + Num(r.Position) + ", " : "";
        return stand + W("в списке ") + Num(r.Count) + W(" при плане ") + Num(r.Plan) +
               W(", места есть");
    }
    // Position is his real place and 0 means he has none; Standing then supplies the hypothetical
    // one.
    const std::string at =
        r.Position > 0 ? W("место ") + Num(r.Position) : W("было бы место ") + Num(r.Standing);
    return at + W(" при плане ") + Num(r.Plan);
}

// Says how many points are missing, and is empty for a passing row. A negative NeededSumBal means
// that no total up to MaxSumBal is enough. The case with a gap must be tested before the plain
// one, whose condition it also meets. With SumBal 200, NeededSumBal 205 and FailsAgainTo 208 the
// text says 5 points are missing, 205 passes, but 206 to 208 fail again.
std::string Lacking(const TExplainRow& r) {
    if (r.Pass)
        return "";
    // The least total may pass only by an equal key, the next ones failing again.
    if (r.NeededSumBal >= 0 && r.FailsAgainTo > r.NeededSumBal)
        return W("не хватает ") + Points(r.NeededSumBal - r.SumBal) + W(": проходит с ") +
               Num(r.NeededSumBal) + W(", но с ") + Num(r.NeededSumBal + 1) + W(" до ") +
               Num(r.FailsAgainTo) + W(" снова нет");
    if (r.NeededSumBal >= 0)
        return W("не хватает ") + Points(r.NeededSumBal - r.SumBal) + W(": нужно ") +
               Num(r.NeededSumBal);
    return W("не пройти даже с суммой ") + Num(r.MaxSumBal);
}

std::string Benefit(uint16_t kind) {
    return W("льгота „") + LgotaName(kind) + W("“");
}

// The step of the ranking order that decided, in words; empty when he is the edge entry.
std::string Decided(const TExplainRow& r, uint16_t myLgota) {
    const std::string edge = W(" у последнего прошедшего");
    switch (r.Decided) {
    case TDecidedBy::None:
        return "";
    case TDecidedBy::Benefit: {
        // Only "Вне конкурса" (2) and "Без экзаменов" (3) count at this step.
        const uint16_t mine = myLgota >= 2 ? myLgota : 0;
        // Kinds below 2 are levelled to 0 on both sides. With 1 for the user and 2 at the edge, 0
        // meets 2 and the edge's benefit is named.
        const uint16_t theirs = r.EdgeLgota >= 2 ? r.EdgeLgota : 0;
        return theirs > mine ? W("Решила ") + Benefit(r.EdgeLgota) + edge
                             : W("Решила ваша ") + Benefit(myLgota);
    }
    case TDecidedBy::SumBal:
        return W("Решила сумма баллов");
    case TDecidedBy::Preference:
        // Kind 1 is what counts at this step; if the user does not hold it, the text credits it to
        // the edge entry.
        return myLgota == 1 ? W("При равной сумме решила ваша ") + Benefit(1)
                            : W("При равной сумме решила ") + Benefit(1) + edge;
    case TDecidedBy::ProfBal:
        return W("При равной сумме решил профильный экзамен");
    case TDecidedBy::AttBal:
        return W("При равной сумме и профильном экзамене решил средний балл аттестата");
    case TDecidedBy::Prior:
        return W("При равных баллах решил приоритет заявления");
    case TDecidedBy::Equal:
        // When he is the edge entry himself, the edge sentence of ChanceHint already says so.
        if (r.EdgeApp == r.App)
            return "";
        return W("Полное равенство с последним прошедшим: вы проходите наравне с ним");
    }
    return "";
}

// A failing row with a total at least the last place's: the benefit classes above the total
// fill the plan, and a margin alone would read as a contradiction.
bool BenefitsDecide(const TExplainRow& r) {
    // For example, a row 12 points above the last passing total can still fail. ChanceHint then
    // adds a remark after the margin, and ChanceCells replaces the number with words.
    return !r.Pass && r.HasEdge && r.Margin >= 0 && r.Decided == TDecidedBy::Benefit;
}

// Empty text gets no full stop, so that Join can recognise and drop it.
std::string Sentence(const std::string& text) {
    return text.empty() ? text : text + ".";
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        if (l.empty())
            continue;
        // The break goes before a line and only after earlier output, so skipped lines leave no
        // blank ones.
        if (!out.empty())
            out += '\n';
        out += l;
    }
    return out;
}

} // namespace

// Compares both flags with those of each chance mode and takes the first match.
TMode ModeOfFlags(bool onlyOrig, bool allApps) {
    for (TMode m : kChanceModes) {
        const TModeFlags f = ModeFlags(m);
        if (f.OnlyOrig == onlyOrig && f.AllApps == allApps)
            return m;
    }
    // Flags no run leaves (listing with originals only): the lists are a listing's.
    return allApps ? TMode::Konk : TMode::PrikazOr;
}

// Builds up to three lines: the verdict with his place, the comparison with the last passing
// entry, and the deciding step. Rows without a list or without places return early, as a
// comparison would have nothing to rest on.
std::string ChanceHint(const TExplainRow& r, TMode mode, uint16_t myLgota) {
    if (r.List < 0)
        return W("Специальность без конкурсного списка.");
    if (r.Plan == 0)
        return W("Не проходит: мест по плану нет.");
    const std::string verdict = r.Pass ? W("проходит") : W("не проходит");
    // Normally the missing points follow the place in the first sentence. For a row left out for
    // want of the original they move to the last one, keeping the conditional verdict short.
    const std::string lacking = Lacking(r);
    std::string first;
    if (CopyLeftOut(r, mode))
        first = W("Без оригинала в приказ не входит; с оригиналом ") + verdict + ": " + Place(r);
    else
        first = (r.Pass ? W("Проходит: ") : W("Не проходит: ")) + Place(r) +
                (lacking.empty() ? "" : "; " + lacking);
    std::string edge;
    // The user's own entry at the edge has to be tested first, otherwise the hint would compare
    // him with himself.
    if (r.HasEdge && r.EdgeApp == r.App)
        edge = W("Вы — последний в плане: сумма ") + Num(r.EdgeSumBal) + W(", профильный ") +
               Num(r.EdgeProfBal);
    else if (r.HasEdge)
        edge = W("Последний в плане: сумма ") + Num(r.EdgeSumBal) + W(", профильный ") +
               Num(r.EdgeProfBal) + W("; у вас ") + Num(r.SumBal) + " (" + Signed(r.Margin) +
               (BenefitsDecide(r) ? W(", но решают льготы") : std::string()) + ")";
    std::string decided = Decided(r, myLgota);
    if (CopyLeftOut(r, mode) && !lacking.empty())
        decided += (decided.empty() ? "" : "; ") + lacking;
    return Join({Sentence(first), Sentence(edge), Sentence(decided)});
}

// The table form of the same facts. A row without a list leaves all cells empty; one with a plan
// of 0 and no edge gets no edge text, because "есть места" would be untrue.
TChanceCells ChanceCells(const TExplainRow& r, TMode mode) {
    TChanceCells c;
    if (r.List < 0)
        return c;
    if (!r.Pass)
        c.Verdict = W("не проходит");
    else
        c.Verdict = CopyLeftOut(r, mode) ? W("нужен оригинал") : W("проходит");
    // A bare number is a real place, a bracketed one the place he would have: 14 against (14).
    if (r.Position > 0)
        c.Position = Num(r.Position);
    else if (r.Plan > 0)
        c.Position = InBrackets(r.Standing);
    if (r.HasEdge) {
        c.Edge = Num(r.EdgeSumBal);
        c.Margin = BenefitsDecide(r) ? W("решают льготы") : Signed(r.Margin);
    } else if (r.Plan > 0) {
        c.Edge = W("есть места");
    }
    // Stays empty for a passing row, even one that still needs the original.
    if (!r.Pass)
        c.Lacking = r.NeededSumBal >= 0 ? Num(r.NeededSumBal - r.SumBal) : W("не пройти");
    return c;
}

// The captions stand in the order verdict, position, edge, margin, lacking, and are built once on
// the first call.
const std::array<std::string, 5>& ChanceCellCaptions() {
    static const std::array<std::string, 5> captions = {W("Итог"), W("Место"), W("Проходной"),
                                                        W("Запас"), W("Не хватает")};
    return captions;
}

// Hints keep the index of their form row. An empty row, or a specialty not among the user's
// explained applications, keeps an empty hint, as do all five when there is no user entry.
std::array<std::string, 5> MyRowHints(const std::array<std::string, 5>& specItems, TMode mode) {
    std::array<std::string, 5> hints;
    const int32_t abit = MyAbit();
    if (abit < 0)
        return hints;
    const std::vector<TExplainRow> rows = ExplainAfterRun(abit, mode, CatalogueMaxSumBal());
    const uint16_t lgota = MA[static_cast<size_t>(abit)].Lgota;
    for (size_t k = 0; k < specItems.size(); ++k) {
        if (specItems[k].empty())
            continue;
        // Rows are matched by specialty code, not by the full item text. If several rows carried
        // the same code, the last would supply the hint.
        const std::string code = SpecCode(specItems[k]);
        for (const TExplainRow& r : rows)
            if (r.List >= 0 && r.Code == code)
                hints[k] = ChanceHint(r, mode, lgota);
    }
    return hints;
}

// Entry m belongs to kChanceModes[m], so that list must not grow beyond the three entries of the
// result. Without a user entry all three stay empty.
std::array<std::vector<TExplainRow>, 3> MyChances() {
    std::array<std::vector<TExplainRow>, 3> out;
    const int32_t abit = MyAbit();
    if (abit < 0)
        return out;
    // The maximum totals do not depend on the mode, so one reading serves every pass of the loop.
    const std::vector<uint16_t> max = CatalogueMaxSumBal();
    for (size_t m = 0; m < kChanceModes.size(); ++m)
        out[m] = ExplainApplicantOnCopy(abit, kChanceModes[m], max);
    return out;
}
