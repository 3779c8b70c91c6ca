#pragma once
// The commands of abitron-cli over MA, MB and MC: a competition run and the CSV tables.
#include "cli/args.h"
#include "cli/csv_out.h"

#include <string>
#include <vector>

// One competition run as the window's button runs it: reset, fill, then (when sorted) sort,
// with the fast engine. Only the lists table shows the sorted order; the other tables read
// the places and counts, which the sort does not change.
void RunMode(TMode mode, bool sorted = true);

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
