#pragma once
// What the generator needs of the catalogue: the specialties in the order of MC with their
// plans and exam lists, and the minimum score of each exam field.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// The eight exam fields, in the order of the form.
constexpr int kExamCount = 8;
enum TExam { kMat, kFiz, kInf, kIst, kObs, kRis, kRus, kIno };
extern const std::array<const char*, kExamCount> kExamFields; // "e140n" ... "e161n"

struct TGenSpec {
    std::string Item;       // catalogue item text
    std::string Code;       // SpecCode of the item
    std::string Group;      // faculty group it stands in
    int Plan = 0;           // admission plan
    std::vector<int> Exams; // exam indices of its exam list, profile exam first
    uint8_t ExamMask = 0;   // the same exams as bits
};

struct TGenCatalogue {
    std::vector<TGenSpec> Specs;           // index = list number in MC
    std::array<int, kExamCount> Minimum{}; // lowest accepted score of each exam field
};

// Reads the catalogue attached to the store (attaching the built-in one when none is).
TGenCatalogue ReadCatalogue();

} // namespace gen
