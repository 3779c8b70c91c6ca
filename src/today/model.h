#pragma once
// Today's rules: the records of a campaign under priority-based enrolment. Groups, applicants
// and applications as the three files of a today folder hold them; texts are UTF-8, as in the
// files. Indices are 0-based; -1 means "none".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace today {

enum class TCategory : uint8_t { General, Special, Separate, Target };

// A competition group: one programme in one category, with its own plan and ranked list.
struct TGroup {
    std::string Id;
    std::string Program;
    std::string Name;
    TCategory Category = TCategory::General;
    uint32_t Plan = 0;              // as published
    std::vector<std::string> Exams; // in the order that breaks ties
    int32_t VacanciesTo = -1;       // the group that receives this group's unfilled places
};

struct TApplicant {
    std::string Code; // unique
    std::string Name; // may be empty
    bool Consent = false;
    bool Pp = false; // преимущественное право
};

inline constexpr size_t kMaxExams = 8;

struct TApplication {
    int32_t Applicant = -1;
    int32_t Group = -1;
    uint8_t Priority = 0; // 1 is the first choice
    bool Bvi = false;
    uint16_t Total = 0;
    uint8_t ScoreCount = 0; // 0 for empty scores, else the group's exam count
    uint8_t Scores[kMaxExams] = {};
};

// A campaign. Applications keep the order of applications.csv.
struct TData {
    std::vector<TGroup> Groups;
    std::vector<TApplicant> Applicants;
    std::vector<TApplication> Applications;
};

// The word of a category in the files ("general", ...), and back; false for another word.
const char* CategoryWord(TCategory c);
bool CategoryFromWord(std::string_view word, TCategory& c);

} // namespace today
