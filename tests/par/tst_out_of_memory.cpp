// Memory running out on any thread of the sort, the lists writer or the split import ends with
// std::bad_alloc on the caller within seconds: never a hang, never std::terminate. Each runs in
// a child process under a limit of its address space, from a little above what it holds up to
// enough for the whole work, so that the allocations fail at every stage on the way.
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

#include <QtTest>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kDone = 0, kOutOfMemory = 3, kOther = 4;

// The address space this process takes now, in bytes.
size_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        size_t kb = 0;
        if (key == "VmSize:" && status >> kb)
            return kb * 1024;
    }
    return 0;
}

// How the work ended in a child allowed `margin` bytes beyond what it holds when it begins.
fx::ChildEnd UnderLimit(size_t margin, const std::function<void()>& work) {
    return fx::RunInChild(
        [&] {
            const par::TForcedThreads forced(4);
            const rlim_t limit = AddressSpace() + margin;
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
        },
        std::chrono::seconds(20));
}

} // namespace

class TestOutOfMemory final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endsOnCaller_data();
    void endsOnCaller();

private:
    std::string Applicants_, Applications_;
};

void TestOutOfMemory::initTestCase() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's shadow memory does not fit under an address-space limit");
#endif
    ConfTree = &Catalogue();
    CreateLists();
    const TGeneratedDataset d = Generate(12, 777);
    LoadData(d.LinesA, d.LinesB);
    TCsvOut a(nullptr), b(nullptr);
    WriteApplicants(a);
    WriteApplications(b);
    Applicants_ = a.View();
    Applications_ = b.View();
    // Lists ready to sort and to write, run on this process before each child copies it.
    ApplyMode(TMode::Konk);
}

void TestOutOfMemory::endsOnCaller_data() {
    QTest::addColumn<int>("work");
    QTest::newRow("sort") << 0;
    QTest::newRow("lists writer") << 1;
    QTest::newRow("split import") << 2;
}

void TestOutOfMemory::endsOnCaller() {
    QFETCH(int, work);
    std::FILE* sink = std::fopen("/dev/null", "wb");
    QVERIFY(sink);
    const std::function<void()> run[] = {
        [] {
            ResetLists();
            ListAll();
            SortAllFast();
        },
        [sink] {
            TCsvOut out(sink);
            WriteLists(out);
            out.Flush();
        },
        [this] {
            std::vector<std::string> errors;
            if (!ImportDatasetText("applicants.csv", Applicants_, "applications.csv", Applications_,
                                   errors))
                throw std::runtime_error("refused");
        },
    };
    int failed = 0, done = 0;
    // Finely where the threads' stacks and first buffers are taken, coarsely beyond.
    for (size_t mb = 0; mb <= 160; mb += mb < 40 ? 1 : 8) {
        const fx::ChildEnd end = UnderLimit(mb << 20, run[work]);
        const QString at = QString("%1 MB beyond").arg(mb);
        QVERIFY2(!end.Hung, qPrintable("hung at " + at));
        QVERIFY2(end.Signal == 0, qPrintable(QString("signal %1 at ").arg(end.Signal) + at));
        QVERIFY2(end.Status == kDone || end.Status == kOutOfMemory,
                 qPrintable(QString("status %1 at ").arg(end.Status) + at));
        (end.Status == kDone ? done : failed) += 1;
    }
    std::fclose(sink);
    QVERIFY2(failed > 0, "memory never ran out");
    QVERIFY2(done > 0, "never enough memory");
}

QTEST_GUILESS_MAIN(TestOutOfMemory)
#include "tst_out_of_memory.moc"
