#pragma once
// A today folder: groups.csv, applicants.csv and applications.csv, read with every check of
// their format before anything of them is used, and written atomically.
#include "today/model.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kTodayGroupsFile = "groups.csv";
inline constexpr const char* kTodayApplicantsFile = "applicants.csv";
inline constexpr const char* kTodayApplicationsFile = "applications.csv";
inline constexpr std::string_view kTodayGroupsHeader =
    "group,program,name,category,plan,exams,vacancies_to";
inline constexpr std::string_view kTodayApplicantsHeader = "code,name,consent,pp";
inline constexpr std::string_view kTodayApplicationsHeader = "code,group,priority,bvi,total,scores";

// The three texts of a folder, in memory; the names only label the messages.
struct TTodayTexts {
    std::string GroupsName = kTodayGroupsFile, ApplicantsName = kTodayApplicantsFile,
                ApplicationsName = kTodayApplicationsFile;
    std::string_view Groups, Applicants, Applications;
};

// Checks and reads the three texts. True with data filled when every row passes; otherwise
// data is untouched and faults holds "FILE:LINE: fault" lines (every fault found, at most ten
// per file, then a line saying how many more).
bool ParseTodayTexts(const TTodayTexts& texts, today::TData& data,
                     std::vector<std::string>& faults);

// The same from the files of dir ("FILE: fault" when a file cannot be read).
bool ReadTodayFolder(const std::string& dir, today::TData& data, std::vector<std::string>& faults);

// The three files of data into dir (created when missing), each complete before any takes its
// name. False with a message on err.
bool WriteTodayFolder(const std::string& dir, const today::TData& data, std::FILE* err);
