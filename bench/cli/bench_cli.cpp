// Times the phases of one abitron-cli run on a dataset directory written by synth:
// load (lists from the catalogue, import of both files), placement (the run of the mode),
// output (the lists table written to /dev/null). Prints one CSV row.
#include "cli/args.h"
#include "cli/commands.h"
#include "cli/csv_out.h"
#include "cli/import.h"
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "konk/mode.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_cli DIR MODE   (MODE: prikaz-or, prikaz-kop, konk)\n");
        return 2;
    }
    const std::string dir = argv[1], modeName = argv[2];
    TMode mode = modeName == "konk"        ? TMode::Konk
                 : modeName == "prikaz-or" ? TMode::PrikazOr
                                           : TMode::PrikazKop;

    auto t = std::chrono::steady_clock::now();
    ConfTree = &Catalogue();
    CreateLists();
    std::vector<std::string> faults;
    if (!ImportDataset(dir + "/applicants.csv", dir + "/applications.csv", faults)) {
        for (const auto& f : faults)
            std::fprintf(stderr, "%s\n", f.c_str());
        return 2;
    }
    const double load = Seconds(t);

    t = std::chrono::steady_clock::now();
    ApplyMode(mode);
    const double place = Seconds(t);

    t = std::chrono::steady_clock::now();
    std::FILE* null = std::fopen("/dev/null", "wb");
    if (!null)
        return 1;
    TCsvOut out(null);
    WriteLists(out);
    out.Flush();
    std::fclose(null);
    const double output = Seconds(t);

    std::printf("%zu,%zu,%s,%.3f,%.3f,%.3f\n", MA.size(), MB.size(), modeName.c_str(), load, place,
                output);
    return 0;
}
