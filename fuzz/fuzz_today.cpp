// The loader of today folders: groups.csv, a NUL byte, applicants.csv, a NUL byte,
// applications.csv. Any bytes give records or messages, never a crash; every accepted folder
// is enrolled, and writing it and reading the written files must give the same text again.
#include <string>

#include "fuzz_check.h"
#include "io/csv_out.h"
#include "io/today_folder.h"
#include "io/today_tables.h"
#include "today/enrol.h"

namespace {

std::string Written(void (*write)(TCsvOut&, const today::TData&), const today::TData& data) {
    TCsvOut out(nullptr);
    write(out, data);
    return out.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = fz::Parts(fz::View(data, size), 3);
    TTodayTexts texts;
    texts.Groups = parts[0];
    texts.Applicants = parts.size() > 1 ? std::string_view(parts[1]) : std::string_view();
    texts.Applications = parts.size() > 2 ? std::string_view(parts[2]) : std::string_view();
    today::TData day;
    std::vector<std::string> faults;
    if (!ParseTodayTexts(texts, day, faults)) {
        FUZZ_CHECK(!faults.empty() && faults.size() <= 3 * 11);
        FUZZ_CHECK(day.Groups.empty() && day.Applicants.empty() && day.Applications.empty());
        return 0;
    }
    FUZZ_CHECK(faults.empty());
    const today::TRanking ranking = today::RankGroups(day);
    const today::TEnrolment enrolment = today::Enrol(day, ranking, {});
    FUZZ_CHECK(enrolment.FinalPlan.size() == day.Groups.size());

    const std::string g = Written(WriteTodayGroups, day), a = Written(WriteTodayApplicants, day),
                      b = Written(WriteTodayApplications, day);
    TTodayTexts again;
    again.Groups = g;
    again.Applicants = a;
    again.Applications = b;
    today::TData back;
    FUZZ_CHECK(ParseTodayTexts(again, back, faults));
    FUZZ_CHECK(Written(WriteTodayGroups, back) == g);
    FUZZ_CHECK(Written(WriteTodayApplicants, back) == a);
    FUZZ_CHECK(Written(WriteTodayApplications, back) == b);
    return 0;
}
