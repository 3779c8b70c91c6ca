#pragma once
// Command line of `abitron-cli today ...`: today's rules, over a today folder or the demo.
#include "today/enrol.h"

#include <string>
#include <vector>

enum class TTodayCommand {
    Help,
    Demo,
    Convert,
    Lists,
    Passing,
    Enrol,
    Explain,
    Above,
    Diff,
    Import
};

struct TTodayArgs {
    TTodayCommand Command = TTodayCommand::Help;
    std::string DataDir; // empty: the built-in demo
    today::TView View = today::TView::Consent;
    std::string AsConsent; // a code, or empty
    std::string Code;
    std::string Group;
    std::string OldDir, NewDir;                   // diff
    std::string OutDir;                           // demo, convert, import
    std::string ApplicantsFile, ApplicationsFile; // convert: a 2009-format dataset
    std::string GroupsFile;                       // import: a published table of groups
};

// Parses the arguments after "today". False with a one-line fault when they make no valid
// command line; --help anywhere gives the Help command.
bool ParseTodayArgs(const std::vector<std::string>& args, TTodayArgs& out, std::string& fault);

// The usage text of `abitron-cli today`, for its --help and after a fault.
const char* TodayUsageText();
