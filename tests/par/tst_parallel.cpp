// Whichever thread throws, and however many, the helper's calls end with the exception on the
// caller once every thread has stopped, and begin no task after it; and the thread-count rule.
#include "par/parallel.h"
#include "par/threads.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <sched.h>
#include <stdexcept>
#include <thread>

namespace {

enum class TThrower { None, First, Last, Caller, All };

struct TFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr size_t kTasks = 64;

// Whether task i (running on a thread, the caller's or not) throws under the case.
class TCase {
public:
    explicit TCase(TThrower who) : Who_(who), Caller_(std::this_thread::get_id()) {}
    void Maybe(size_t i) {
        bool fail = false;
        switch (Who_) {
        case TThrower::None:
            break;
        case TThrower::First:
            fail = i == 0;
            break;
        case TThrower::Last:
            fail = i == kTasks - 1;
            break;
        case TThrower::Caller:
            fail = std::this_thread::get_id() == Caller_ && !CallerThrew_.exchange(true);
            break;
        case TThrower::All:
            fail = true;
            break;
        }
        if (fail) {
            Threw_ = true;
            throw TFailure("task " + std::to_string(i));
        }
        // Long enough that the others are running meanwhile.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Whether a task threw (the caller's thread may, rarely, have run no task).
    bool Throws() const { return Threw_; }

private:
    TThrower Who_;
    std::thread::id Caller_;
    std::atomic<bool> CallerThrew_{false};
    std::atomic<bool> Threw_{false};
};

void Cases() {
    QTest::addColumn<TThrower>("who");
    QTest::addColumn<unsigned>("threads");
    for (unsigned threads : {1u, 2u, 7u, 16u}) {
        const QByteArray t = " on " + QByteArray::number(threads);
        QTest::newRow("none" + t) << TThrower::None << threads;
        QTest::newRow("first" + t) << TThrower::First << threads;
        QTest::newRow("last" + t) << TThrower::Last << threads;
        QTest::newRow("caller" + t) << TThrower::Caller << threads;
        QTest::newRow("all" + t) << TThrower::All << threads;
    }
}

// Runs f and tells whether it threw a TFailure (anything else fails the test).
template <typename F> bool Threw(F f) {
    try {
        f();
    } catch (const TFailure&) {
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(TThrower)

class TestParallel final : public QObject {
    Q_OBJECT
private slots:
    void parallelForCarries();
    void parallelForCarries_data() { Cases(); }
    void pickedCarriesAndEndsWaits();
    void pickedCarriesAndEndsWaits_data() { Cases(); }
    void orderedCarriesAndKeepsOrder();
    void orderedCarriesAndKeepsOrder_data() { Cases(); }
    void orderedUseFailureStopsMakers();
    void besideCarriesAndTicks();
    void threadCountRule();
};

void TestParallel::parallelForCarries() {
    QFETCH(TThrower, who);
    QFETCH(unsigned, threads);
    TCase c(who);
    std::atomic<int> running{0}, ran{0};
    std::atomic<bool> thrown{false};
    std::atomic<unsigned> afterThrow{0};
    const bool threw = Threw([&] {
        par::ParallelFor(kTasks, threads, [&](size_t i) {
            if (thrown)
                ++afterThrow; // begun after a failure was known
            ++running;
            ++ran;
            try {
                c.Maybe(i);
            } catch (...) {
                thrown = true;
                --running;
                throw;
            }
            --running;
        });
    });
    QCOMPARE(threw, c.Throws());
    QVERIFY(who == TThrower::Caller || threw == (who != TThrower::None));
    QCOMPARE(running.load(), 0); // every task had ended when the call returned
    // Only tasks other threads had taken before the failure was kept may still begin.
    QVERIFY(afterThrow.load() < threads);
    if (!c.Throws())
        QCOMPARE(ran.load(), static_cast<int>(kTasks));
}

void TestParallel::pickedCarriesAndEndsWaits() {
    QFETCH(TThrower, who);
    QFETCH(unsigned, threads);
    TCase c(who);
    // One task at a time at most: every other thread waits for the one running to end, the
    // wait a failed task must end too.
    size_t next = 0, inFlight = 0, ended = 0;
    const bool threw = Threw([&] {
        par::ParallelPicked(
            threads,
            [&]() -> size_t {
                if (next == kTasks)
                    return par::kDone;
                if (inFlight > 0)
                    return par::kWait;
                ++inFlight;
                return next++;
            },
            [&](size_t i) { c.Maybe(i); },
            [&](size_t) {
                --inFlight;
                ++ended;
            });
    });
    QCOMPARE(threw, c.Throws());
    QVERIFY(who == TThrower::Caller || threw == (who != TThrower::None));
    QCOMPARE(inFlight, size_t{0});
    QCOMPARE(ended, next); // told of every task that ran
    if (who == TThrower::First)
        QCOMPARE(next, size_t{1});
    if (!c.Throws())
        QCOMPARE(ended, kTasks);
}

void TestParallel::orderedCarriesAndKeepsOrder() {
    QFETCH(TThrower, who);
    QFETCH(unsigned, threads);
    TCase c(who);
    constexpr size_t kWindow = 3;
    std::vector<size_t> held(kWindow, SIZE_MAX), used;
    std::mutex m;
    const bool threw = Threw([&] {
        par::ParallelOrdered(
            kTasks, threads, kWindow,
            [&](size_t i, size_t slot) {
                c.Maybe(i);
                std::lock_guard lock(m);
                held[slot] = i;
            },
            [&](size_t i, size_t slot) {
                std::lock_guard lock(m);
                QCOMPARE(held[slot], i);
                used.push_back(i);
            });
    });
    QCOMPARE(threw, c.Throws());
    QVERIFY(who == TThrower::Caller || threw == (who != TThrower::None));
    for (size_t k = 0; k < used.size(); ++k)
        QCOMPARE(used[k], k);
    if (!c.Throws())
        QCOMPARE(used.size(), kTasks);
}

void TestParallel::orderedUseFailureStopsMakers() {
    for (unsigned threads : {1u, 2u, 7u, 16u}) {
        std::atomic<size_t> made{0};
        const bool threw = Threw([&] {
            par::ParallelOrdered(
                kTasks, threads, 4, [&](size_t, size_t) { ++made; },
                [&](size_t i, size_t) {
                    if (i == 5)
                        throw TFailure("use");
                });
        });
        QVERIFY(threw);
        // Makers stopped at the window past the failed item.
        QVERIFY2(made.load() <= 5 + 1 + 4, qPrintable(QString::number(made.load())));
    }
}

void TestParallel::besideCarriesAndTicks() {
    int ticks = 0;
    QVERIFY(Threw([&] {
        par::RunBeside(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                throw TFailure("work");
            },
            [&] { ++ticks; }, std::chrono::milliseconds(1));
    }));
    QVERIFY(ticks > 0);
    // A tick that throws is carried too, but only once the work has ended.
    std::atomic<bool> workEnded{false};
    QVERIFY(Threw([&] {
        par::RunBeside(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                workEnded = true;
            },
            [] { throw TFailure("tick"); }, std::chrono::milliseconds(1));
    }));
    QVERIFY(workEnded);
}

void TestParallel::threadCountRule() {
    cpu_set_t set;
    CPU_ZERO(&set);
    QCOMPARE(sched_getaffinity(0, sizeof set, &set), 0);
    const unsigned mask = std::min<unsigned>(CPU_COUNT(&set), par::kMaxThreads);
    QCOMPARE(par::Processors(), mask);
    QCOMPARE(par::ThreadsFor(0, 100), 1u);
    QCOMPARE(par::ThreadsFor(199, 100), 1u);
    QCOMPARE(par::ThreadsFor(200, 100), std::min(2u, mask));
    QCOMPARE(par::ThreadsFor(size_t{1} << 40, 100), mask);
    {
        const par::TForcedThreads forced(7);
        QCOMPARE(par::ThreadsFor(0, 100), 7u);
        {
            const par::TForcedThreads inner(2);
            QCOMPARE(par::ThreadsFor(size_t{1} << 40, 100), 2u);
        }
        QCOMPARE(par::ThreadsFor(0, 100), 7u);
    }
    QCOMPARE(par::ThreadsFor(0, 100), 1u);
    // One processor in the mask: one thread, however large the work.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) {
            CPU_SET(c, &one);
            break;
        }
    QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned single = par::ThreadsFor(size_t{1} << 40, 100);
    sched_setaffinity(0, sizeof set, &set);
    QCOMPARE(single, 1u);
}

QTEST_GUILESS_MAIN(TestParallel)
#include "tst_parallel.moc"
