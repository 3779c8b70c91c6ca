#pragma once
// The admission competition's records: applicants, applications, specialty lists, run flags.
// Process-wide, as the whole program (window, runs, views) shares one dataset.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The registration number of the user's own applicant.
inline constexpr std::string_view kMyRegNom = "E001";

// One applicant.
struct TMA {
    std::string RegNom;  // always 4 characters; the user's own applicant is kMyRegNom
    std::string FIO;     // "Surname N.P."
    uint8_t Orig = 0;    // 1: original of the education document, 0: copy
    uint16_t AttBal = 0; // certificate average times 100
    uint16_t Lgota = 0;  // benefit kind 0..3
    int32_t Place = -1;  // index into MC of the list the applicant stands in; -1: none
};

// One application of an applicant to one specialty.
struct TMB {
    int32_t Abit = -1;    // index into MA
    uint16_t Prior = 0;   // priority, 1 = first choice
    int32_t Spec = -1;    // index into MC
    uint16_t SumBal = 0;  // total exam score for this specialty
    uint16_t ProfBal = 0; // profile exam score
};

// The competition list of one specialty.
struct TMC {
    std::string Code;
    uint16_t Plan = 0;
    // Number of entries in use. Wider than the plan: the listing mode may put every application
    // of a large dataset into one list.
    uint32_t Count = 0;
    std::vector<int32_t> Items; // indices into MB, -1 in unused slots

    // The entries in use: Count, but never beyond Items (a list that is being built, or one
    // that a fault left inconsistent, must still be read safely).
    uint32_t InUse() const {
        return Count < Items.size() ? Count : static_cast<uint32_t>(Items.size());
    }
};

extern std::vector<TMA> MA;
extern std::vector<TMB> MB;
extern std::vector<TMC> MC;
extern bool OnlyOrig; // only applicants with originals take part (and are counted)
extern bool AllApps;  // the lists show all applications, coloured against the plan

// Index into MC of the list whose Code equals the code exactly; 0 when none does.
// Counts in 8 bits, as the registration stores it: only the first 256 lists are searched.
uint8_t SpecIndex(const std::string& code);

// Display name of a benefit kind: 1..3 give their names, anything else the empty text.
std::string LgotaName(int kind);
