#pragma once
// Command line of abitron-cli: what to do, on which data.
#include "konk/mode.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TCommand {
    Help,
    Version,
    Lists,
    Reserve,
    Stats,
    Passing,
    Dataset,
    Synth,
    Explain,
    Today
};

// The largest scale synth accepts: about 1.9 million applicants and 7.3 million
// applications, the most a run handles within its memory budget.
inline constexpr int64_t kMaxScale = 1000;

struct TArgs {
    TCommand Command = TCommand::Help;
    TMode Mode = TMode::PrikazOr;
    bool Applicants = true; // dataset: the applicants (else the applications)
    bool Raw = false;       // dataset: the packed lines
    std::string ApplicantsFile;
    std::string ApplicationsFile;
    int64_t Scale = 0;
    std::string OutDir;
    uint32_t Seed = 0;
    bool SeedGiven = false; // else synth takes the embedded dataset's seed
    std::string RegNom;     // explain --regnom (UTF-8 as given)
    int64_t Abit = -1;      // explain --abit; -1 when not given
};

// Parses the arguments after the program name. False with a one-line fault when they make
// no valid command line; --help anywhere gives the Help command, else --version anywhere
// the Version command. "today" first gives the Today command, whose arguments
// ParseTodayArgs reads (cli/today_args.h).
bool ParseArgs(const std::vector<std::string>& args, TArgs& out, std::string& fault);

// The usage text, for --help and after a fault.
const char* UsageText();
