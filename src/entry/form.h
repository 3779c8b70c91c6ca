#pragma once
// The user's application as plain values: the texts of the form's fields, from which the
// registration builds his records and the run paints his priority rows. The window only reads
// its widgets into a TFormValues and paints what these functions decide.
#include "data/model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One priority row: the item texts of its faculty box and specialty box, empty without choice.
struct TFormRow {
    std::string Fak;  // c116i .. c120i
    std::string Spec; // c121r .. c125r
};

// The 26 fields of the form as the user left them, plus the index of the benefit choice.
struct TFormValues {
    std::string Surname;            // e101a
    std::string Name;               // e102i
    std::string Patronymic;         // e103i
    std::string Document;           // c171u: "Оригинал" or "Копия"
    std::string Benefit;            // c185i: the item text
    int BenefitIndex = 0;           // c185i: the item index
    std::array<TFormRow, 5> Rows;   // priority 1 first
    std::array<std::string, 8> Ekz; // e140n .. e161n, in the order of EkzNames
    std::string Count5;             // e174n: marks 5 in the certificate
    std::string Count4;             // e175n
    std::string Count3;             // e176n
};

// The text of the exam field with that component name; "0" for a name that is no exam field.
std::string EkzText(const TFormValues& form, const std::string& name);

// The user's applicant: kMyRegNom, "Surname N.P." from the first letters of name and
// patronymic, original or copy, certificate average, benefit kind, unplaced.
TMA MyApplicant(const TFormValues& form);
// One application of applicant abit per priority row with a specialty, in row order, with
// its totals over the specialty's exam list.
std::vector<TMB> MyApplications(const TFormValues& form, int32_t abit);
// Writes the user's records: his applicant appended on the first registration (or when the
// last applicant is not his), else overwritten; MB cut back to the dataset's applications and
// his own appended. Everything is worked out first, so MA and MB change as a whole.
void StoreMyRecords(const TFormValues& form, bool first);

// What is wrong with the three certificate counts as a whole (an empty count read as "0").
enum class TCountsFault {
    None,
    NoMarks,  // no mark at all: three "0", or zeros in another spelling ("00")
    TooLarge, // counts of digits beyond what the average can take (kMaxAttCount)
};
// Counts the field rules refuse on their own (not digits) are left to the rules: None.
TCountsFault CountsFault(const TFormValues& form);
// True when the counts are in error as a whole (CountsFault is not None).
bool CountsInError(const TFormValues& form);

enum class TRowVerdict { None, Pass, Fail };
// The verdict of application i (index into MB) in its specialty's list after a run, by the row
// rule of the explanations (RowPasses): a list with a place left passes it, a plan of 0 fails
// it, a full list fails it when it ranks below the last entry within the plan. A copy in a run
// of originals only is judged the same way. None for an application outside the arrays.
TRowVerdict AppVerdict(int32_t i);
// The verdict of each priority row after a run: that of the user's application (the trailing
// ones of MB) whose list code is the row specialty's code; None where he has none.
std::array<TRowVerdict, 5> RowVerdicts(const TFormValues& form);
