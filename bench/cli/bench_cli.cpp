// Times the phases of one abitron-cli run on a dataset directory written by synth, each beside
// a yardstick measured in the same process:
//   read    the two files read to their end in the loader's blocks  | (cat: run.sh)
//   load    lists from the catalogue, import of both files            | parse: a minimal loader
//   fill    placement or listing of the mode, no sort                  |
//   sort    the fast sort of every list                                | std::sort of (key, index)
//   output  the lists table written to /dev/null                       | (cat through a pipe:
//   run.sh)
// Prints one CSV row: applicants,applications,mode,read,load,parse,fill,sort,stdsort,output
// (seconds).
#include "cli/args.h"
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "io/csv_out.h"
#include "io/file_in.h"
#include "io/import.h"
#include "io/tables.h"
#include "konk/konk.h"
#include "konk/mode.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point from) {
    return std::chrono::duration<double>(TClock::now() - from).count();
}

// The whole file in one read sized from the file: the least a loader can do.
std::string Slurp(const std::string& path) {
    std::string data;
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return data;
    data.resize(static_cast<size_t>(st.st_size));
    size_t at = 0;
    while (at < data.size()) {
        const ssize_t got = ::read(fd, data.data() + at, data.size() - at);
        if (got <= 0)
            break;
        at += static_cast<size_t>(got);
    }
    data.resize(at);
    ::close(fd);
    return data;
}

// The loader's own reading, blocks of 4 MiB, without parsing.
size_t ReadAlone(const std::string& path) {
    TFileIn f;
    if (!f.Open(path, size_t{2} << 30))
        return 0;
    std::vector<char> block(size_t{4} << 20);
    size_t total = 0;
    while (const size_t got = f.Read(block.data(), block.size()))
        total += got;
    return total;
}

// The yardstick loader: split at line breaks and commas, numbers by from_chars, names copied
// as they are (no check, no conversion, no quotes).
template <typename Row> void ParseLines(std::string_view data, Row row) {
    size_t p = data.find('\n') + 1; // the header
    std::string_view f[6];
    while (p < data.size()) {
        size_t e = data.find('\n', p);
        if (e == std::string_view::npos)
            e = data.size();
        for (int k = 0; k < 6; ++k) {
            const size_t c = k < 5 ? data.find(',', p) : e;
            f[k] = data.substr(p, c - p);
            p = c + 1;
        }
        row(f);
        p = e + 1;
    }
}

uint32_t Num(std::string_view s) {
    uint32_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

void MinimalParse(const std::string& dir, std::vector<TMA>& a, std::vector<TMB>& b) {
    {
        const std::string data = Slurp(dir + "/applicants.csv");
        a.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')));
        ParseLines(data, [&](const std::string_view* f) {
            TMA x;
            x.RegNom.assign(f[1]);
            x.FIO.assign(f[2]);
            x.Orig = static_cast<uint8_t>(Num(f[3]));
            x.AttBal = static_cast<uint16_t>(Num(f[4]));
            x.Lgota = static_cast<uint16_t>(Num(f[5]));
            a.push_back(std::move(x));
        });
    }
    const std::string data = Slurp(dir + "/applications.csv");
    b.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')));
    ParseLines(data, [&](const std::string_view* f) {
        TMB x;
        x.Abit = static_cast<int32_t>(Num(f[1]));
        x.Prior = static_cast<uint16_t>(Num(f[2]));
        x.Spec = static_cast<int32_t>(Num(f[3]));
        x.SumBal = static_cast<uint16_t>(Num(f[4]));
        x.ProfBal = static_cast<uint16_t>(Num(f[5]));
        b.push_back(x);
    });
}

// std::sort of every list's (key, index) pairs, best first, on a copy of the filled lists.
double StdSort() {
    const auto t = TClock::now();
    std::vector<std::pair<TRankKey, int32_t>> keyed;
    for (const TMC& l : MC) {
        keyed.clear();
        for (uint32_t j = 0; j < l.Count; ++j)
            keyed.emplace_back(RankKey(l.Items[j]), l.Items[j]);
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& x, const auto& y) { return y.first < x.first; });
    }
    return Seconds(t);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_cli DIR MODE   (MODE: prikaz-or, prikaz-kop, konk)\n");
        return 2;
    }
    const std::string dir = argv[1], modeName = argv[2];
    const TMode mode = modeName == "konk"        ? TMode::Konk
                       : modeName == "prikaz-or" ? TMode::PrikazOr
                                                 : TMode::PrikazKop;

    auto t = TClock::now();
    ReadAlone(dir + "/applicants.csv");
    ReadAlone(dir + "/applications.csv");
    const double read = Seconds(t);

    double parse = 0;
    {
        std::vector<TMA> a;
        std::vector<TMB> b;
        t = TClock::now();
        MinimalParse(dir, a, b);
        parse = Seconds(t);
    }

    t = TClock::now();
    ConfTree = &Catalogue();
    CreateLists();
    std::vector<std::string> faults;
    if (!ImportDataset(dir + "/applicants.csv", dir + "/applications.csv", faults)) {
        for (const auto& f : faults)
            std::fprintf(stderr, "%s\n", f.c_str());
        return 2;
    }
    const double load = Seconds(t);

    t = TClock::now();
    FillMode(mode);
    const double fill = Seconds(t);
    const double stdsort = StdSort();
    t = TClock::now();
    SortAllFast();
    const double sort = Seconds(t);

    t = TClock::now();
    std::FILE* null = std::fopen("/dev/null", "wb");
    if (!null)
        return 1;
    {
        TCsvOut out(null);
        WriteLists(out);
        out.Flush();
    }
    std::fclose(null);
    const double output = Seconds(t);

    std::printf("%zu,%zu,%s,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f\n", MA.size(), MB.size(),
                modeName.c_str(), read, load, parse, fill, sort, stdsort, output);
    return 0;
}
