// The import of files large enough to be cut into parts: the input is a recipe, a dataset of
// several kilobytes made from its first bytes and then edited by the rest (CR LF, byte order
// marks, quotes, lines cut or joined, bytes put in or taken out, the end cut off). Cut into
// parts for threads or read in one piece, from files or from memory, the import must give the
// same verdict, messages and arrays.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "fuzz_check.h"
#include "io/file_in.h"
#include "io/import.h"
#include "io/import_rows.h"
#include "io/import_split.h"
#include "par/threads.h"

namespace {

// A sound dataset of n applicants with one to five applications each.
void Dataset(int n, uint32_t seed, std::string& a, std::string& b) {
    static const char* const kNames[] = {"Иванов И.И.", "Петрова А.Б.", "Smith J.", "Ёлкин Е."};
    std::mt19937 rnd(seed);
    a = "index,regnom,fio,orig,attbal,lgota\n";
    b = "index,abit,prior,spec,sumbal,profbal\n";
    int app = 0;
    for (int i = 0; i < n; ++i) {
        a += std::to_string(i) + ',' + std::to_string(1000 + i % 9000) + ',' + kNames[rnd() % 4] +
             ',' + std::to_string(rnd() % 2) + ',' + std::to_string(300 + rnd() % 201) + ',' +
             std::to_string(rnd() % 4) + '\n';
        for (int p = 1, k = 1 + static_cast<int>(rnd() % 5); p <= k; ++p)
            b += std::to_string(app++) + ',' + std::to_string(i) + ',' + std::to_string(p) + ',' +
                 std::to_string(rnd() % 46) + ',' + std::to_string(rnd() % 301) + ',' +
                 std::to_string(rnd() % 101) + '\n';
    }
}

// One edit of four bytes: what, in which file, where (a share of the file's size).
void Edit(const uint8_t* e, std::string& a, std::string& b) {
    std::string& s = (e[0] & 8) ? b : a;
    const size_t at = s.empty() ? 0 : (size_t{e[1]} << 8 | e[2]) * s.size() / 65536;
    const char byte = static_cast<char>(e[3]);
    switch (e[0] & 7) {
    case 0: // CR LF at every line end from here on
        for (size_t p = at; (p = s.find('\n', p)) != std::string::npos; p += 2)
            s.insert(p, 1, '\r');
        break;
    case 1: // a byte order mark
        s.insert(e[3] & 1 ? 0 : at, "\xEF\xBB\xBF");
        break;
    case 2: // a quote, or a field quoted as it should be
        if (e[3] & 1) {
            s.insert(at, 1, '"');
        } else if (const size_t f = s.find(',', at); f != std::string::npos) {
            const size_t g = s.find_first_of(",\n", f + 1);
            s.insert(g == std::string::npos ? s.size() : g, 1, '"');
            s.insert(f + 1, 1, '"');
        }
        break;
    case 3: // two lines joined
        if (const size_t p = s.find('\n', at); p != std::string::npos)
            s.erase(p, 1);
        break;
    case 4: // a line cut in two
        s.insert(at, 1, '\n');
        break;
    case 5:
        s.insert(at, 1, byte);
        break;
    case 6:
        if (at < s.size())
            s[at] = byte;
        break;
    case 7: // the end cut off
        s.resize(at);
        break;
    }
}

// A file in memory that TFileIn opens as a regular file.
std::string MemoryFile(const char* name, const std::string& text) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
    return "/proc/self/fd/" + std::to_string(fd);
}

void CloseMemoryFile(const std::string& path) {
    ::close(std::stoi(path.substr(path.rfind('/') + 1)));
}

// Verdict, messages and arrays of an import, as one text.
std::string Imported(bool ok, const std::vector<std::string>& errors, const std::vector<TMA>& a,
                     const std::vector<TMB>& b) {
    std::string s = ok ? "ok\n" : "refused\n";
    for (const std::string& e : errors)
        s += e + '\n';
    for (const TMA& x : a)
        s += x.RegNom + '|' + x.FIO + '|' + std::to_string(x.Orig) + '|' +
             std::to_string(x.AttBal) + '|' + std::to_string(x.Lgota) + '|' +
             std::to_string(x.Place) + '\n';
    for (const TMB& x : b)
        s += std::to_string(x.Abit) + ',' + std::to_string(x.Prior) + ',' + std::to_string(x.Spec) +
             ',' + std::to_string(x.SumBal) + ',' + std::to_string(x.ProfBal) + '\n';
    return s;
}

std::string FromMemory(const std::string& a, const std::string& b) {
    MA.clear();
    MB.clear();
    std::vector<std::string> errors;
    const bool ok = ImportDatasetText("applicants.csv", a, "applications.csv", b, errors);
    return Imported(ok, errors, MA, MB);
}

std::string FromFiles(const std::string& pathA, const std::string& pathB) {
    TFileIn fa, fb;
    FUZZ_CHECK(fa.Open(pathA, kMaxFileBytes, {.RegularOnly = true, .Name = "applicants.csv"}));
    FUZZ_CHECK(fb.Open(pathB, kMaxFileBytes, {.RegularOnly = true, .Name = "applications.csv"}));
    std::vector<TMA> a;
    std::vector<TMB> b;
    std::vector<std::string> errors;
    const bool ok = ImportDatasetFiles(fa, fb, a, b, errors);
    return Imported(ok, errors, a, b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        ConfTree = &Catalogue();
        CreateLists();
        return true;
    }();
    (void)ready;
    if (size < 5)
        return 0;
    std::string a, b;
    Dataset(25 + data[0] % 100, uint32_t{data[1]} | uint32_t{data[2]} << 8, a, b);
    for (size_t k = 3; k + 4 <= size && k < 3 + 4 * 32; k += 4)
        Edit(data + k, a, b);

    par::ForceThreads(1);
    const std::string whole = FromMemory(a, b);
    const std::string pathA = MemoryFile("applicants", a), pathB = MemoryFile("applications", b);
    FUZZ_CHECK(FromFiles(pathA, pathB) == whole);
    const size_t before = SplitImports();
    // Two threads cut the files into eight parts of up to a few kilobytes. (The split of text
    // in memory is fuzz_import's.)
    par::ForceThreads(2);
    FUZZ_CHECK(FromFiles(pathA, pathB) == whole);
    par::ForceThreads(0);
    // Sound data without a quote is read the split way.
    if (whole.rfind("ok\n", 0) == 0 && a.find('"') == std::string::npos &&
        b.find('"') == std::string::npos)
        FUZZ_CHECK(SplitImports() == before + 1);
    CloseMemoryFile(pathA);
    CloseMemoryFile(pathB);
    return 0;
}
