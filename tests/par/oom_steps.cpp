// Runs one step that works on threads (sort, lists, import) in child processes under limits of
// the address space, from a little below what the process holds to enough for the whole step,
// and prints for each limit how the child ended: "MARGIN_MB done", "out-of-memory" (the
// std::bad_alloc reached the caller), "other-exception", "hung" (killed after 20 s) or
// "signal N" (std::terminate shows as signal 6). A plain program without Qt, so that nothing
// but the step's own data holds the allocator's room.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "io/csv_out.h"
#include "io/import.h"
#include "io/tables.h"
#include "konk/konk.h"
#include "konk/mode.h"
#include "par/threads.h"
#include "support/child_run.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kDone = 0, kOutOfMemory = 3, kOther = 4;

// The address space this process takes now, in bytes.
long long AddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long long kb = 0;
        if (key == "VmSize:" && status >> kb)
            return kb * 1024;
    }
    return 0;
}

int Limited(long long margin, const std::function<void()>& work) {
    const par::TForcedThreads forced(4);
    ::malloc_trim(0);
    const rlim_t limit = static_cast<rlim_t>(AddressSpace() + margin);
    const rlimit r{limit, limit};
    if (::setrlimit(RLIMIT_AS, &r) != 0)
        return kOther;
    try {
        work();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kOther;
    }
    return kDone;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: oom_steps sort|lists|import\n");
        return 2;
    }
    const std::string step = argv[1];
    ConfTree = &Catalogue();
    CreateLists();
    // Lists long enough that a thread's buffers for one of them take a few megabytes.
    const TGeneratedDataset data = Generate(40, 777);
    LoadData(data.LinesA, data.LinesB);
    std::string applicants, applications;
    std::function<void()> work;
    if (step == "sort") {
        work = [] {
            ResetLists();
            ListAll();
            SortAllFast();
        };
    } else if (step == "lists") {
        ApplyMode(TMode::Konk);
        work = [] {
            std::FILE* sink = std::fopen("/dev/null", "wb");
            TCsvOut out(sink);
            WriteLists(out);
            out.Flush();
        };
    } else if (step == "import") {
        TCsvOut a(nullptr), b(nullptr);
        WriteApplicants(a);
        WriteApplications(b);
        applicants = a.View();
        applications = b.View();
        // Its room given back, so that the import cannot reuse it.
        std::vector<TMA>().swap(MA);
        std::vector<TMB>().swap(MB);
        work = [&] {
            std::vector<std::string> errors;
            if (!ImportDatasetText("applicants.csv", applicants, "applications.csv", applications,
                                   errors))
                throw std::runtime_error("refused");
        };
    } else {
        std::fprintf(stderr, "no step %s\n", step.c_str());
        return 2;
    }
    // Finely where the room left runs out, then the threads' stacks, then their first buffers
    // are taken; coarsely beyond.
    for (long long mb = -8; mb <= 160; mb += mb < 40 ? 1 : 20) {
        const fx::ChildEnd end =
            fx::RunInChild([&] { return Limited(mb << 20, work); }, std::chrono::seconds(20));
        std::printf("%lld ", mb);
        if (end.Hung)
            std::printf("hung\n");
        else if (end.Signal)
            std::printf("signal %d\n", end.Signal);
        else if (end.Status == kDone)
            std::printf("done\n");
        else if (end.Status == kOutOfMemory)
            std::printf("out-of-memory\n");
        else
            std::printf("other-exception\n");
        std::fflush(stdout);
    }
    return 0;
}
