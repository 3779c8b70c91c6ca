#pragma once
// The window's save of today's tables into a folder: lists.csv, passing.csv, enrol.csv and,
// for an applicant, explain.csv, each written by the writer abitron-cli prints it with, so
// that each is byte for byte that command's output for the same folder, view and code.
#include "dataset/today_day.h"
#include "today/answers.h"

#include <string>
#include <vector>

// The names the save writes, in its order: the three tables, then explain.csv with an
// applicant.
std::vector<std::string> TodayTableNames(bool withExplain);

// Writes every file under a temporary name in dir, then renames each into place: a fault
// before the renames leaves no new file and the files there as they were. explain: the rows
// of the applicant's explain, or nullptr for none. False with fault ("PATH: reason").
bool WriteTodayTables(const std::string& dir, const TTodayDay& day,
                      const std::vector<today::TStanding>* explain, std::string& fault);
