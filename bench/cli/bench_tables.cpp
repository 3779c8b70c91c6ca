// Times the writing of the tables that follow a run (reserve, passing, stats), each to
// /dev/null, on a dataset directory written by synth. The mode is filled once, without the
// sort, as abitron-cli does for these tables; every table is then written REPS times.
// Prints one CSV row per table: mode,table,min,median (seconds).
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "io/csv_out.h"
#include "io/import.h"
#include "io/tables.h"
#include "konk/mode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TTable {
    const char* Name;
    void (*Write)(TCsvOut&);
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_tables DIR MODE [REPS]   (MODE: prikaz-or, "
                             "prikaz-kop, konk)\n");
        return 2;
    }
    const std::string dir = argv[1], modeName = argv[2];
    const int reps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const TMode mode = modeName == "konk"        ? TMode::Konk
                       : modeName == "prikaz-or" ? TMode::PrikazOr
                                                 : TMode::PrikazKop;
    ConfTree = &Catalogue();
    CreateLists();
    std::vector<std::string> faults;
    if (!ImportDataset(dir + "/applicants.csv", dir + "/applications.csv", faults)) {
        for (const auto& f : faults)
            std::fprintf(stderr, "%s\n", f.c_str());
        return 2;
    }
    FillMode(mode);

    std::FILE* null = std::fopen("/dev/null", "wb");
    if (!null)
        return 1;
    const TTable tables[] = {
        {"reserve", WriteReserve}, {"passing", WritePassing}, {"stats", WriteStats}};
    for (const TTable& t : tables) {
        std::vector<double> s;
        for (int r = 0; r < reps; ++r) {
            const auto from = TClock::now();
            TCsvOut out(null);
            t.Write(out);
            out.Flush();
            s.push_back(std::chrono::duration<double>(TClock::now() - from).count());
        }
        std::sort(s.begin(), s.end());
        std::printf("%s,%s,%.4f,%.4f\n", modeName.c_str(), t.Name, s.front(), s[s.size() / 2]);
    }
    std::fclose(null);
    return 0;
}
