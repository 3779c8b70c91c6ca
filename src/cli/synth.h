#pragma once
// synth: a synthetic dataset written as the two CSV files of the dataset export.
#include <cstdint>
#include <cstdio>
#include <string>

// Generates scale times the embedded dataset with the seed and writes dir/applicants.csv and
// dir/applications.csv, creating dir when missing. Returns the exit status (faults on err).
int Synth(int scale, uint32_t seed, const std::string& dir, std::FILE* err);
// The seed synth uses when none is given: scale 1 then gives the embedded dataset itself.
uint32_t DefaultSeed();
