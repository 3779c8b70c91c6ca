// The command line of abitron-cli: the input cut at NUL bytes into arguments. Parsing must
// give the same answer twice, a fault text exactly when it refuses, and only values the
// commands can take.
#include <string>
#include <vector>

#include "cli/args.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = fz::Parts(fz::View(data, size), 32);
    TArgs out;
    std::string fault;
    const bool ok = ParseArgs(args, out, fault);
    FUZZ_CHECK(ok == fault.empty());
    TArgs again;
    std::string fault2;
    FUZZ_CHECK(ParseArgs(args, again, fault2) == ok && fault2 == fault);
    if (ok) {
        FUZZ_CHECK(again.Command == out.Command && again.Mode == out.Mode &&
                   again.ApplicantsFile == out.ApplicantsFile && again.Scale == out.Scale);
        if (out.Command == TCommand::Synth)
            FUZZ_CHECK(out.Scale >= 1 && out.Scale <= kMaxScale && !out.OutDir.empty());
        FUZZ_CHECK(out.ApplicantsFile.empty() == out.ApplicationsFile.empty());
    }
    FUZZ_CHECK(UsageText() != nullptr);
    return 0;
}
