#pragma once
// Checks of a loaded dataset (MA, MB, MC after CreateLists and LoadData) that the tests of
// the embedded dataset and of the generator share. Each check returns the empty text when
// the data passes, else a description of the first applicant or application that fails.
#include <array>
#include <string>
#include <vector>

constexpr int kExamFieldCount = 8;

// The specialty of each list as the registration addresses it (faculty group + Sep + item
// text), and its exam fields as indices 0..7 into e140n..e161n, profile first, read from the
// catalogue through the store.
struct TListExams {
    std::string Path;
    std::vector<int> Fields;
};
std::vector<TListExams> ExamListsOfLists();
// Lowest accepted score of each exam field (its rule's Min).
std::array<int, kExamFieldCount> ExamMinima();

// The data model's invariants right after loading.
std::string InvariantBreach();
// 1 to 5 applications per applicant, priorities 1..n without gaps, distinct specialties.
std::string GroupBreach();
// Every applicant's totals and profile scores come from one set of exam results, each score
// between its exam's minimum and 100: a set is found for him, and the registration's own
// sums over each specialty's exam list give his totals and profile scores from it.
std::string ExamBreach();

struct TFigures {
    int Applicants = 0;
    std::array<int, 6> ByCount{}; // applicants naming 0..5 specialties
    int Originals = 0;
    std::array<int, 4> ByBenefit{};      // applicants of benefit kinds 0..3
    std::vector<int> Applications;       // per list
    std::vector<int> FirstChoices;       // priority-1 applications per list
    std::vector<int> OriginalApplicants; // applicants with the original naming the list
    // places that no placement with originals only can fill: per list, plan minus the
    // applicants with originals who name it, when positive
    int UnfillableWithOriginals = 0;
    double Ratio(size_t list) const; // applications per place
};
TFigures Figures();

// Index into MC of the list with the code; -1 when none.
int ListOf(const std::string& code);
