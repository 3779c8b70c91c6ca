#include "entry/form.h"

#include "conf/catalogue.h"
#include "conf/names.h"
#include "conf/store.h"
#include "data/loader.h"
#include "entry/rules.h"
#include "entry/scores.h"
#include "konk/explain.h"
#include "konk/konk.h"

#include <algorithm>

namespace {

std::string Initial(const std::string& text) {
    return text.substr(0, 1) + ".";
}

std::string CountText(const std::string& text) {
    return text.empty() ? std::string("0") : text;
}

// The user's applicant is the last one; an "E001" before him (from a dataset that was saved
// with a registration in it) is an applicant of the data.
bool IsMine(const TMB& app) {
    return !MA.empty() && app.Abit >= 0 && static_cast<size_t>(app.Abit) == MA.size() - 1 &&
           MA.back().RegNom == kMyRegNom;
}

} // namespace

std::string EkzText(const TFormValues& form, const std::string& name) {
    for (size_t k = 0; k < EkzNames.size(); ++k)
        if (name == EkzNames[k])
            return form.Ekz[k];
    return "0";
}

TMA MyApplicant(const TFormValues& form) {
    TMA me;
    me.RegNom = kMyRegNom;
    me.FIO = form.Surname + " " + Initial(form.Name) + Initial(form.Patronymic);
    me.Orig = form.Document == CatalogueNames().Original ? 1 : 0;
    me.AttBal = AttAverage(form.Count5, form.Count4, form.Count3);
    me.Lgota = LgotaKind(form.BenefitIndex, form.Benefit);
    me.Place = -1;
    return me;
}

std::vector<TMB> MyApplications(const TFormValues& form, int32_t abit) {
    const TEkzBal ekz = [&form](const std::string& name) { return EkzText(form, name); };
    std::vector<TMB> apps;
    for (size_t r = 0; r < form.Rows.size(); ++r) {
        const TFormRow& row = form.Rows[r];
        if (row.Spec.empty())
            continue;
        const std::string list = ExamList(row.Fak + Sep + row.Spec);
        TMB app;
        app.Abit = abit;
        app.Prior = static_cast<uint16_t>(r + 1);
        app.Spec = SpecIndex(SpecCode(row.Spec));
        app.SumBal = SumBalOf(list, ekz);
        app.ProfBal = ProfBalOf(list, ekz);
        apps.push_back(app);
    }
    return apps;
}

void StoreMyRecords(const TFormValues& form, bool first) {
    const TMA me = MyApplicant(form);
    // Should the user's applicant be missing, a new one is added rather than a dataset
    // applicant overwritten.
    const bool append = first || MA.empty() || MA.back().RegNom != kMyRegNom;
    const auto abit = static_cast<int32_t>(append ? MA.size() : MA.size() - 1);
    const std::vector<TMB> apps = MyApplications(form, abit);

    if (append)
        MA.push_back(me);
    else
        MA.back() = me;
    // The dataset's own applications stay; the user's earlier ones go.
    MB.resize(std::min(MB.size(), MemoBCount()));
    MB.insert(MB.end(), apps.begin(), apps.end());
}

TCountsFault CountsFault(const TFormValues& form) {
    const std::string t5 = CountText(form.Count5), t4 = CountText(form.Count4),
                      t3 = CountText(form.Count3);
    // A certificate without marks.
    if (t5 == "0" && t4 == "0" && t3 == "0")
        return TCountsFault::NoMarks;
    // Counts the field rules let through that still give no average: zero in another
    // spelling ("00"), or too large for the 16-bit counts. Stored, they would make a zero or
    // truncated average. Counts the rules refuse are marked by the rules already.
    const bool digits =
        TestField("e174n", t5) < 2 && TestField("e175n", t4) < 2 && TestField("e176n", t3) < 2;
    if (!digits || AttCountsUsable(t5, t4, t3))
        return TCountsFault::None;
    const bool fit = AttCountFits(t5) && AttCountFits(t4) && AttCountFits(t3);
    return fit ? TCountsFault::NoMarks : TCountsFault::TooLarge;
}

bool CountsInError(const TFormValues& form) {
    return CountsFault(form) != TCountsFault::None;
}

TRowVerdict AppVerdict(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= MB.size())
        return TRowVerdict::None;
    const TMB& app = MB[static_cast<size_t>(i)];
    if (app.Spec < 0 || static_cast<size_t>(app.Spec) >= MC.size() || app.Abit < 0 ||
        static_cast<size_t>(app.Abit) >= MA.size())
        return TRowVerdict::None;
    // The rule the explanations give, so that a row's colour and its explanation never differ.
    return RowPasses(i, MC[static_cast<size_t>(app.Spec)]) ? TRowVerdict::Pass : TRowVerdict::Fail;
}

std::array<TRowVerdict, 5> RowVerdicts(const TFormValues& form) {
    std::array<TRowVerdict, 5> verdicts{};
    verdicts.fill(TRowVerdict::None);
    // The user's applications are the trailing ones of MB, the last one first.
    for (size_t n = MB.size(); n > 0 && IsMine(MB[n - 1]); --n) {
        const auto i = static_cast<int32_t>(n - 1);
        const TMB& app = MB[n - 1];
        if (app.Spec < 0 || static_cast<size_t>(app.Spec) >= MC.size())
            continue;
        const std::string& code = MC[static_cast<size_t>(app.Spec)].Code;
        for (size_t r = 0; r < form.Rows.size(); ++r)
            if (SpecCode(form.Rows[r].Spec) == code)
                verdicts[r] = AppVerdict(i);
    }
    return verdicts;
}
