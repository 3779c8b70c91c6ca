// abitron-cli: the competition without the window, for scripts and large datasets.
#include "cli/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunCli(args, stdout, stderr);
}
