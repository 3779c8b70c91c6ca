#pragma once
// A dataset folder: applicants.csv and applications.csv in the formats of the dataset export
// (what abitron-cli dataset and synth write, and the window's export). Both files are checked
// completely, by the importer abitron-cli uses, before the dataset can be put in place.
#include "data/model.h"
#include "dataset/progress.h"

#include <string>
#include <vector>

inline constexpr const char* kApplicantsFile = "applicants.csv";
inline constexpr const char* kApplicationsFile = "applications.csv";

// A dataset read from a folder, not yet in place.
struct TDataset {
    std::vector<TMA> A;
    std::vector<TMB> B;
};

enum class TOutcome { Done, Faulty, Cancelled };

// Reads both files of dir and checks them against the lists of MC. Done: data holds the
// dataset. Faulty: faults holds one line per fault, "FILE:LINE: fault" or "FILE: fault", the
// file named without its folder (the importer reports at most ten faults per file and then a
// line saying that more are not shown). Cancelled: progress asked to stop. MA, MB and MC are
// the same after the call as before it, whatever the outcome.
TOutcome ReadDatasetFolder(const std::string& dir, TDataset& data, std::vector<std::string>& faults,
                           const TProgress& progress = {});

// Puts the dataset in place as the start-up's load does: MA and MB replaced, every applicant
// unplaced, every list emptied, its applications the ones a registration keeps.
void UseDataset(TDataset&& data);
