#pragma once
// abitron-cli as a function: the whole program between its arguments and its exit status.
#include <cstdio>
#include <string>
#include <vector>

// Runs the command line args (without the program name); tables go to out, messages to err.
// Returns the exit status: 0 done, 1 output not written, 2 bad command line or input, 3 not
// enough memory.
int RunCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
