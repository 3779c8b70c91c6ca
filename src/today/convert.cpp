/*
 * Builds a TData from the global 2009 tables. ConvertFrom2009 turns the lists of MC into groups,
 * the rows of MA into applicants and then the rows of MB into applications. The order matters: an
 * application finds its group through the TListGroups entry of its list and its applicant through
 * his index in MA, which the new data keeps.
 */
#include "today/convert.h"

#include "data/model.h"
#include "gen/specialty_table.h"
#include "text/cp1251.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace today {

namespace {

// The subjects by exam field, in the order of the form's fields.
constexpr std::array<const char*, gen::kExamCount> kSubjects = {
    "Математика",     "Физика",  "Информатика и ИКТ", "История",
    "Обществознание", "Рисунок", "Русский язык",      "Иностранный язык"};

constexpr uint16_t kPreference = 1, kOutOfCompetition = 2, kWithoutExams = 3;
constexpr uint16_t kMaxTotal = 1000;
constexpr uint16_t kMaxScore = 100;
// Past this number further applications are dropped; the priority field of TApplication has seven
// bits.
constexpr size_t kMaxPriority = 99;

// The groups one 2009 list became.
struct TListGroups {
    // Either Target is set or General and Special are, the rest staying -1. The separate group is
    // not recorded, as no application is converted into it.
    int32_t General = -1, Special = -1, Target = -1;
};

// The name of an item: the text after " - ", or the whole text without one.
std::string ItemName(const std::string& item) {
    // Only the first separator counts: "A - B - C" gives "B - C".
    const size_t dash = item.find(" - ");
    return cp::ToUtf8(dash == std::string::npos ? item : item.substr(dash + 3));
}

TGroup MakeGroup(const std::string& code, const char* category, const std::string& name,
                 TCategory kind, uint32_t plan, const std::vector<std::string>& exams) {
    TGroup g;
    g.Id.append(code).append(":").append(category);
    g.Program = code;
    g.Name = name;
    g.Category = kind;
    g.Plan = plan;
    g.Exams = exams;
    return g;
}

// Returns one entry per row of MC in the same order, so that the Spec of an MB row indexes it
// directly.
std::vector<TListGroups> ConvertLists(TData& data) {
    const gen::TGenCatalogue catalogue = gen::ReadCatalogue();
    const std::string targetGroup = W("Цел.");
    std::vector<TListGroups> lists(MC.size());
    for (size_t l = 0; l < MC.size(); ++l) {
        // A list beyond the end of the catalogue still gets its groups, with an empty name and no
        // exams.
        const gen::TGenSpec* spec = l < catalogue.Specs.size() ? &catalogue.Specs[l] : nullptr;
        const std::string code = cp::ToUtf8(MC[l].Code);
        const std::string name = spec ? ItemName(spec->Item) : std::string();
        std::vector<std::string> exams;
        // Only the first exam is kept, which matches the single score that Application stores.
        if (spec && !spec->Exams.empty())
            exams.emplace_back(kSubjects[static_cast<size_t>(spec->Exams.front())]);
        const uint32_t plan = MC[l].Plan;
        const int32_t first = static_cast<int32_t>(data.Groups.size());
        if (spec && spec->Group == targetGroup) {
            lists[l].Target = first;
            data.Groups.push_back(MakeGroup(code, "target", name, TCategory::Target, plan, exams));
            continue;
        }
        // The division rounds down and general takes the rest, so the three plans add up to the
        // whole: 25 gives 21, 2 and 2, while 9 gives 9, 0 and 0.
        const uint32_t quota = plan / 10;
        lists[l].General = first;
        lists[l].Special = first + 1;
        data.Groups.push_back(
            MakeGroup(code, "general", name, TCategory::General, plan - 2 * quota, exams));
        data.Groups.push_back(MakeGroup(code, "special", name, TCategory::Special, quota, exams));
        data.Groups.push_back(MakeGroup(code, "separate", name, TCategory::Separate, quota, exams));
        // Unfilled places of the special and separate groups go to the general one, which stands
        // at index first.
        data.Groups[first + 1].VacanciesTo = first;
        data.Groups[first + 2].VacanciesTo = first;
    }
    return lists;
}

void ConvertApplicants(TData& data) {
    std::unordered_map<std::string, uint32_t> holders;
    holders.reserve(MA.size());
    for (const TMA& a : MA)
        ++holders[a.RegNom];
    data.Applicants.reserve(MA.size());
    std::string code;
    for (size_t a = 0; a < MA.size(); ++a) {
        code = cp::ToUtf8(MA[a].RegNom);
        // A number held by several applicants gets the row index appended to tell them apart: "15"
        // in rows 3 and 8 becomes "15-3" and "15-8".
        if (holders[MA[a].RegNom] > 1)
            code.append("-").append(std::to_string(a));
        data.AddApplicant(code, cp::ToUtf8(MA[a].FIO), MA[a].Orig != 0, MA[a].Lgota == kPreference);
    }
}

TApplication Application(int32_t applicant, int32_t group, size_t priority, const TMB& b) {
    TApplication t;
    t.Applicant = applicant;
    t.Group = group;
    t.Priority = static_cast<uint8_t>(priority);
    // Clamping comes before the store into narrower fields, which would otherwise wrap: a sum of
    // 1200 becomes 1000.
    t.Total = std::min(b.SumBal, kMaxTotal);
    t.ScoreCount = 1;
    t.Scores[0] = static_cast<uint8_t>(std::min(b.ProfBal, kMaxScore));
    return t;
}

// One applicant's applications, run holding his rows of MB in their order.
void ConvertApplications(TData& data, const std::vector<TListGroups>& lists, int32_t applicant,
                         std::vector<int32_t>& run) {
    // Rows of equal Prior keep their order in MB, so the result is the same on every run.
    std::stable_sort(run.begin(), run.end(),
                     [](int32_t x, int32_t y) { return MB[x].Prior < MB[y].Prior; });
    const uint16_t lgota = MA[applicant].Lgota;
    // The applicant's own applications start here, so the duplicate check in add scans only those.
    const size_t from = data.Applications.size();
    size_t priority = 0;
    const auto add = [&](int32_t group, const TMB& b, bool bvi) {
        // A second application to one group (possible in an imported dataset) adds nothing.
        for (size_t k = from; k < data.Applications.size(); ++k)
            if (data.Applications[k].Group == group)
                return;
        if (priority == kMaxPriority)
            return;
        // The number grows only when an application is accepted, so priorities run 1, 2, 3 without
        // gaps whatever rows were skipped.
        TApplication t = Application(applicant, group, ++priority, b);
        t.Bvi = bvi;
        data.Applications.push_back(t);
    };
    for (const int32_t k : run) {
        const TMB& b = MB[k];
        if (b.Spec < 0 || static_cast<size_t>(b.Spec) >= lists.size())
            continue;
        const TListGroups& l = lists[b.Spec];
        if (l.Target >= 0) {
            add(l.Target, b, false);
            continue;
        }
        // The special application goes in before the general one of the same row and so has the
        // higher priority: a first row gives special 1 and general 2.
        if (lgota == kOutOfCompetition)
            add(l.Special, b, false);
        add(l.General, b, lgota == kWithoutExams);
    }
}

} // namespace

TData ConvertFrom2009() {
    TData data;
    const std::vector<TListGroups> lists = ConvertLists(data);
    ConvertApplicants(data);
    data.Applications.reserve(MB.size() + MB.size() / 8);
    // MB holds each applicant's applications together, applicants in the order of MA.
    std::vector<int32_t> run;
    // The inner loop moves k past the whole run, at least one row each time. Runs whose applicant
    // is not in MA are skipped whole.
    for (size_t k = 0; k < MB.size();) {
        const int32_t applicant = MB[k].Abit;
        run.clear();
        for (; k < MB.size() && MB[k].Abit == applicant; ++k)
            run.push_back(static_cast<int32_t>(k));
        if (applicant >= 0 && static_cast<size_t>(applicant) < MA.size())
            ConvertApplications(data, lists, applicant, run);
    }
    return data;
}

} // namespace today
