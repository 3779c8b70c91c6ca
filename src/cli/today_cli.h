#pragma once
// `abitron-cli today ...`: today's rules between the command line and the tables.
#include <cstdio>
#include <string>
#include <vector>

// Runs the arguments after "today"; tables go to out, messages to err. Returns the exit status
// as RunCli does.
int RunToday(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
