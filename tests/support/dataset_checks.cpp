/*
 * Checks the loaded MA, MB and MC against the rules of the data model and against the catalogue,
 * and counts figures from them. InvariantBreach tests the ranges of Abit and Spec; ExamBreach and
 * Figures index by Spec without a test, so it has to pass first. ExamBreach takes each list's exam
 * fields and minima from the store, turns an applicant's scores into equations, solves them and
 * feeds the result to the registration's functions. The global vectors are only read, but walking
 * the store moves its cursor.
 */
#include "support/dataset_checks.h"

#include "conf/names.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "entry/scores.h"

#include <charconv>
#include <map>
#include <set>

namespace {

// A name's position is the field's index in Fields, in the minima and in the solved scores. A
// missing name would leave a null pointer, which the comparisons with std::string can't take.
const char* const kFields[kExamFieldCount] = {"e140n", "e143n", "e146n", "e149n",
                                              "e152n", "e155n", "e158n", "e161n"};

std::string Num(long long v) {
    return std::to_string(v);
}

// Applications of each applicant, as index ranges into MB (MB is grouped by applicant).
std::vector<std::vector<int>> AppsByApplicant() {
    // An application whose Abit lies outside MA is left out; an applicant with none keeps an empty
    // entry.
    std::vector<std::vector<int>> apps(MA.size());
    for (size_t i = 0; i < MB.size(); ++i)
        if (MB[i].Abit >= 0 && static_cast<size_t>(MB[i].Abit) < MA.size())
            apps[MB[i].Abit].push_back(static_cast<int>(i));
    return apps;
}

struct TEquation {
    std::vector<int> Fields;
    int Sum = 0;
};

// Finds exam scores x within [lo, 100] meeting every equation (sum of the listed fields).
// Equations with one unknown fix it; otherwise the first unknown is tried over its range.
bool Solve(const std::vector<TEquation>& eqs, std::array<int, kExamFieldCount>& x,
           const std::array<int, kExamFieldCount>& lo) {
    // A negative x[f] is unknown. A score found may leave another equation with one unknown, so
    // passes repeat until none adds a score. With minima 40, profile 60 and total 200 over three
    // fields, 140 remains for two unknowns: within 80..200, so nothing more is fixed here.
    for (bool changed = true; changed;) {
        changed = false;
        for (const TEquation& eq : eqs) {
            int known = 0, unknown = -1, unknowns = 0, rangeLo = 0, rangeHi = 0;
            for (int f : eq.Fields) {
                if (x[f] >= 0) {
                    known += x[f];
                } else {
                    ++unknowns;
                    unknown = f;
                    rangeLo += lo[f];
                    rangeHi += 100;
                }
            }
            // With no unknowns the range is 0..0, so the sum must match exactly; with one, the
            // test keeps the score found between its minimum and 100.
            const int rest = eq.Sum - known;
            if (rest < rangeLo || rest > rangeHi)
                return false;
            if (unknowns == 1) {
                x[unknown] = rest;
                changed = true;
            }
        }
    }
    for (const TEquation& eq : eqs)
        for (int f : eq.Fields)
            if (x[f] < 0) {
                // Each try works on a copy, since a failed one leaves scores behind. In the
                // example above the first try, 40, leaves 100 for the last field and succeeds.
                // When no value works, there is no solution.
                for (int v = lo[f]; v <= 100; ++v) {
                    std::array<int, kExamFieldCount> y = x;
                    y[f] = v;
                    if (Solve(eqs, y, lo)) {
                        x = y;
                        return true;
                    }
                }
                return false;
            }
    return true;
}

} // namespace

std::vector<TListExams> ExamListsOfLists() {
    const uint8_t follow = FollowLinks;
    const std::string& base = CatalogueNames().SpecialtiesPath;
    // item -> its group, walking each group alone
    std::map<std::string, std::string> groupOf;
    SetFollowLinks(0);
    // NextValue and NextNode go on from the store's own cursor, so the group names are collected
    // before the walks inside the groups move it.
    std::vector<std::string> groups;
    for (std::string g = FirstValue(base); !g.empty(); g = NextValue())
        groups.push_back(g);
    for (const std::string& g : groups)
        for (const TConfNode* n = FindPath(base + Sep + g); n; n = NextNode())
            if (n->Kind < 5)
                groupOf.emplace(n->Text, g);
    SetFollowLinks(1);
    std::vector<TListExams> lists;
    // ExamBreach looks these up by Spec, so they must come in the order of MC.
    for (const std::string& item : ChainItems()) {
        TListExams l;
        l.Path = groupOf[item] + Sep + item;
        std::string names = FirstValue(base + Sep + l.Path);
        while (!names.empty()) {
            const std::string name = SplitAt(names, "+");
            for (int f = 0; f < kExamFieldCount; ++f)
                if (name == kFields[f])
                    l.Fields.push_back(f);
        }
        lists.push_back(l);
    }
    SetFollowLinks(follow);
    return lists;
}

std::array<int, kExamFieldCount> ExamMinima() {
    // Zeroed first: a field without a node of kind 10, or whose text isn't a number, keeps minimum
    // 0.
    std::array<int, kExamFieldCount> lo{};
    for (int f = 0; f < kExamFieldCount; ++f)
        for (const TConfNode* n = FindPath(CatalogueNames().Fields + Sep + kFields[f]); n;
             n = NextNode())
            if (n->Kind == 10) {
                std::from_chars(n->Text.data(), n->Text.data() + n->Text.size(), lo[f]);
                break;
            }
    return lo;
}

std::string InvariantBreach() {
    if (!MB.empty() && MB.front().Prior != 1)
        return "the first application does not have priority 1";
    for (size_t i = 0; i < MB.size(); ++i) {
        const TMB& b = MB[i];
        if (b.Abit < 0 || static_cast<size_t>(b.Abit) >= MA.size())
            return "application " + Num(i) + ": applicant " + Num(b.Abit) + " out of range";
        if (b.Spec < 0 || static_cast<size_t>(b.Spec) >= MC.size())
            return "application " + Num(i) + ": list " + Num(b.Spec) + " out of range";
        // Applicant numbers that never fall keep each applicant's applications together, so a
        // change of number opens a new run, which the next test relies on.
        if (i > 0 && b.Abit < MB[i - 1].Abit)
            return "application " + Num(i) + ": applicants out of order";
        if (i > 0 && b.Abit != MB[i - 1].Abit && b.Prior != 1)
            return "application " + Num(i) + ": an applicant's run opens without priority 1";
    }
    for (size_t k = 0; k < MA.size(); ++k) {
        if (MA[k].RegNom.size() != 4)
            return "applicant " + Num(k) + ": registration number of length " +
                   Num(MA[k].RegNom.size());
        if (MA[k].RegNom == "E001")
            return "applicant " + Num(k) + ": the user's registration number";
        if (MA[k].Place != -1)
            return "applicant " + Num(k) + ": placed before any run";
    }
    for (size_t k = 0; k < MC.size(); ++k)
        if (MC[k].Plan < 1 || MC[k].Count != 0 || MC[k].Items.size() != MC[k].Plan)
            return "list " + Num(k) + " is not an empty list of its plan";
    return {};
}

std::string GroupBreach() {
    const auto apps = AppsByApplicant();
    for (size_t a = 0; a < apps.size(); ++a) {
        const auto& list = apps[a];
        if (list.empty() || list.size() > 5)
            return "applicant " + Num(a) + " has " + Num(list.size()) + " applications";
        std::set<int> specs;
        // Priorities must follow the order in MB: 1, 3 fails at position 2.
        for (size_t j = 0; j < list.size(); ++j) {
            const TMB& b = MB[list[j]];
            if (b.Prior != j + 1)
                return "applicant " + Num(a) + ": priority " + Num(b.Prior) + " at position " +
                       Num(j + 1);
            if (!specs.insert(b.Spec).second)
                return "applicant " + Num(a) + " names list " + Num(b.Spec) + " twice";
        }
    }
    return {};
}

std::string ExamBreach() {
    const auto exams = ExamListsOfLists();
    const auto lo = ExamMinima();
    const auto apps = AppsByApplicant();
    for (size_t a = 0; a < apps.size(); ++a) {
        std::vector<TEquation> eqs;
        for (int i : apps[a]) {
            const TMB& b = MB[i];
            const auto& fields = exams[b.Spec].Fields;
            if (fields.empty())
                return "list " + Num(b.Spec) + " has no exams";
            // All of an applicant's applications go into one system, since an exam shared by
            // several lists has a single result.
            eqs.push_back({fields, b.SumBal});
            eqs.push_back({{fields.front()}, b.ProfBal});
        }
        std::array<int, kExamFieldCount> x;
        x.fill(-1);
        if (!Solve(eqs, x, lo))
            return "applicant " + Num(a) + " (" + MA[a].RegNom +
                   "): no one set of exam results within bounds gives his scores";
        // the form holding these results, as the registration reads it
        const TEkzBal ekzBal = [&x](const std::string& name) {
            // A field in none of his equations is still -1 and reads as empty text; a name outside
            // kFields reads as "0".
            for (int f = 0; f < kExamFieldCount; ++f)
                if (name == kFields[f])
                    return x[f] < 0 ? std::string() : std::to_string(x[f]);
            return std::string("0");
        };
        for (int i : apps[a]) {
            const TMB& b = MB[i];
            const std::string list = ExamList(exams[b.Spec].Path);
            if (SumBalOf(list, ekzBal) != b.SumBal || ProfBalOf(list, ekzBal) != b.ProfBal)
                return "application " + Num(i) + ": the registration computes other scores";
        }
    }
    return {};
}

TFigures Figures() {
    TFigures f;
    f.Applicants = static_cast<int>(MA.size());
    f.Applications.assign(MC.size(), 0);
    f.FirstChoices.assign(MC.size(), 0);
    f.OriginalApplicants.assign(MC.size(), 0);
    const auto apps = AppsByApplicant();
    for (size_t a = 0; a < MA.size(); ++a) {
        // The last slot also takes counts above 5, which would otherwise index past the end.
        ++f.ByCount[std::min<size_t>(apps[a].size(), 5)];
        f.Originals += MA[a].Orig;
        if (MA[a].Lgota < 4)
            ++f.ByBenefit[MA[a].Lgota];
        // A set, so that an applicant naming a list twice counts once towards filling it.
        std::set<int> named;
        for (int i : apps[a])
            named.insert(MB[i].Spec);
        if (MA[a].Orig)
            for (int s : named)
                ++f.OriginalApplicants[s];
    }
    for (const TMB& b : MB) {
        ++f.Applications[b.Spec];
        if (b.Prior == 1)
            ++f.FirstChoices[b.Spec];
    }
    // Plan 3 with two such applicants adds 1; plan 2 with five adds 0, so a surplus on one list
    // doesn't hide a gap on another.
    for (size_t k = 0; k < MC.size(); ++k)
        f.UnfillableWithOriginals += std::max(0, MC[k].Plan - f.OriginalApplicants[k]);
    return f;
}

// The plan is read from MC at the time of the call, so MC must still hold the dataset that was
// counted.
double TFigures::Ratio(size_t list) const {
    return MC[list].Plan == 0 ? 0.0 : static_cast<double>(Applications[list]) / MC[list].Plan;
}

int ListOf(const std::string& code) {
    for (size_t k = 0; k < MC.size(); ++k)
        if (MC[k].Code == code)
            return static_cast<int>(k);
    return -1;
}
