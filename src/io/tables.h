#pragma once
// The CSV tables of MA, MB and MC: a run's lists, reserve, statistics and passing scores, and
// the dataset itself, as abitron-cli prints them and the window saves them.
#include "io/csv_out.h"

#include <string>
#include <vector>

// Tables of the state after a run.
void WriteLists(TCsvOut& out);
// Threads that format the lists table besides the one writing it: n from now on (1 keeps it
// on one thread; tests force a number), 0 back to as many as idle processors allow.
void SetListsWorkers(unsigned n);
void WriteReserve(TCsvOut& out);
void WriteStats(TCsvOut& out);
void WritePassing(TCsvOut& out);

// The decoded dataset.
void WriteApplicants(TCsvOut& out);
void WriteApplications(TCsvOut& out);
// Packed lines as upper-case hexadecimal.
void WriteRawLines(TCsvOut& out, const std::vector<std::string>& lines);

// The ratio of the statistics in shortest decimal form with "." as separator.
std::string RatioText(double ratio);
