#pragma once
// Import of a dataset from the two CSV files of the dataset export, checked completely before
// anything of it is used.
#include "data/model.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kApplicantsHeader = "index,regnom,fio,orig,attbal,lgota";
inline constexpr std::string_view kApplicationsHeader = "index,abit,prior,spec,sumbal,profbal";

// Reads both files and, when every row passes, replaces MA and MB with their content (every
// Place -1). MC must already hold the lists that spec refers to. Otherwise MA and MB stay as
// they were and errors holds one message per fault found, "FILE:LINE: fault".
bool ImportDataset(const std::string& applicantsPath, const std::string& applicationsPath,
                   std::vector<std::string>& errors);

class TFileIn;

// The same over two files already opened (TFileIn::Open), named in the messages as they were
// opened, into a and b instead of MA and MB (both left empty on a fault). MA and MB are not
// touched, so that the import may run on a thread of its own.
bool ImportDatasetFiles(TFileIn& applicants, TFileIn& applications, std::vector<TMA>& a,
                        std::vector<TMB>& b, std::vector<std::string>& errors);

// The same over file contents already in memory; the names only label the messages.
bool ImportDatasetText(const std::string& applicantsName, std::string_view applicants,
                       const std::string& applicationsName, std::string_view applications,
                       std::vector<std::string>& errors);
