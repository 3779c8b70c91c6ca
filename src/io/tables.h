#pragma once
// The CSV tables of MA, MB and MC: a run's lists, reserve, statistics and passing scores, and
// the dataset itself, as abitron-cli prints them and the window saves them.
#include "io/csv_out.h"

#include <string>
#include <vector>

// Tables of the state after a run.
void WriteLists(TCsvOut& out);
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
