#pragma once
// abitron-cli explain: why each application of one applicant passes or fails after a run.
#include "cli/args.h"
#include "io/csv_out.h"

#include <cstdio>

// Runs the mode on MA/MB/MC and writes the rows of the applicant(s) args name. 0 when done;
// 2 with a message on err when no applicant has that registration number or index.
int WriteExplain(const TArgs& args, TCsvOut& out, std::FILE* err);
