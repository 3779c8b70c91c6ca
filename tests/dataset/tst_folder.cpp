// Dataset folders without the window: a folder is read and checked without touching the data
// in place, put in place as a load does, and the exports appear whole or not at all.
#include "support/core_state.h"

#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "dataset/exports.h"
#include "dataset/folder.h"
#include "dataset/progress.h"
#include "io/csv_out.h"
#include "io/tables.h"
#include "konk/mode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// QVERIFY returns only from this helper: on a failed open the test is marked as failed, but its
// caller runs on. The file is flushed and closed when f goes out of scope, so the bytes are there
// for whoever reads next.
void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A file that cannot be opened gives an empty array, which compares equal to the content of an
// empty file.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries and folders are listed too, so that a temporary file left behind shows up even if
// its name starts with a dot.
QStringList Files(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

// Gives the path as the bytes the file system uses, for the dataset functions and the system
// calls, which take no QString.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Runs one table writer with no file behind it and returns the collected text, the reference for
// the bytes of an exported file.
QByteArray Table(void (*write)(TCsvOut&)) {
    TCsvOut out(nullptr);
    write(out);
    return QByteArray::fromStdString(out.Text());
}

const QByteArray kApplicants = "index,regnom,fio,orig,attbal,lgota\n"
                               "0,R001,A B.C.,1,450,0\n"
                               "1,R002,D E.F.,0,400,1\n";
const QByteArray kApplications = "index,abit,prior,spec,sumbal,profbal\n"
                                 "0,0,1,25,250,80\n"
                                 "1,1,1,25,240,70\n"
                                 "2,1,2,0,200,60\n";

} // namespace

// The tests share the global arrays, which init fills again before each one, and one temporary
// folder, which is removed with the test object. Each test works in subfolders of its own, so
// files from one case do not show up in another.
class TestFolder : public QObject {
    Q_OBJECT
    QTemporaryDir Tmp;

    QString Dir(const QString& name) {
        const QString d = Tmp.path() + "/" + name;
        QDir().mkpath(d);
        return d;
    }

private slots:
    void init() {
        ResetCore();
        CreateLists();
        LoadData();
        // failedWriteLeavesNothing leaves a hook that refers to its local variables. It has to be
        // cleared before another export runs, or the call would reach variables that no longer
        // exist.
        SetExportStreamHook({});
    }
    void cleanupTestCase() { ResetCore(); }

    void readAndUse() {
        const QString d = Dir("good");
        Write(d + "/applicants.csv", kApplicants);
        Write(d + "/applications.csv", kApplications);
        TDataset data;
        std::vector<std::string> faults;
        QCOMPARE(ReadDatasetFolder(Local(d), data, faults), TOutcome::Done);
        QVERIFY(faults.empty());
        QCOMPARE(data.A.size(), size_t(2));
        QCOMPARE(data.B.size(), size_t(3));
        // Nothing in place changed yet.
        QCOMPARE(MA.size(), size_t(1948));
        QCOMPARE(MB.size(), size_t(7285));
        // Run on the old data, so that counts and places may differ from their starting values.
        // Without this step the checks for 0 and -1 below could pass just because nothing had been
        // placed.
        ApplyMode(TMode::PrikazKop);
        // The dataset is moved in, so data must not be used after this; the checks go to the
        // global arrays.
        UseDataset(std::move(data));
        QCOMPARE(MA.size(), size_t(2));
        QCOMPARE(MemoBCount(), size_t(3));
        for (const TMC& l : MC)
            QCOMPARE(l.Count, 0u);
        for (const TMA& a : MA)
            QCOMPARE(a.Place, -1);
    }

    void faultsChangeNothing_data() {
        QTest::addColumn<QByteArray>("applicants");
        QTest::addColumn<QByteArray>("applications");
        QTest::addColumn<QString>("first");
        // The null array stands for a file that is not written at all; the test asks isNull, so an
        // empty but non-null array would still create one.
        QTest::newRow("missing") << QByteArray() << kApplications
                                 << "applicants.csv: no such file in the folder";
        // The copy is needed because replace changes the array in place. Valid numbers end at 45,
        // so 46 is the first one refused.
        QTest::newRow("bad spec") << kApplicants
                                  << QByteArray(kApplications).replace("2,1,2,0,", "2,1,2,46,")
                                  << "applications.csv:4: spec 46 is outside 0..45";
    }
    void faultsChangeNothing() {
        QFETCH(QByteArray, applicants);
        QFETCH(QByteArray, applications);
        QFETCH(QString, first);
        const QString d = Dir(QTest::currentDataTag());
        if (!applicants.isNull())
            Write(d + "/applicants.csv", applicants);
        Write(d + "/applications.csv", applications);
        ApplyMode(TMode::PrikazOr);
        // A copy, not a reference: a reference into MA would be compared with itself and could not
        // show a change.
        const TMA last = MA.back();
        const uint32_t count = MC[0].Count;
        TDataset data;
        std::vector<std::string> faults;
        QCOMPARE(ReadDatasetFolder(Local(d), data, faults), TOutcome::Faulty);
        QVERIFY(!faults.empty());
        QCOMPARE(QString::fromStdString(faults[0]), first);
        // Both halves must be empty even when only one file is at fault, as in "bad spec", where
        // the applicants are good.
        QVERIFY(data.A.empty() && data.B.empty());
        QCOMPARE(MA.size(), size_t(1948));
        QCOMPARE(MB.size(), size_t(7285));
        QCOMPARE(MA.back().RegNom, last.RegNom);
        QCOMPARE(MA.back().Place, last.Place);
        QCOMPARE(MC[0].Count, count);
    }

    // Files that cannot be read are refused at the opening, each with the system's reason:
    // a FIFO without waiting for its writer, a huge file by its size. Without permission the
    // folder is read by an ordinary user (root reads it anyway): a child that drops root.
    void refusedAtOpening_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("faults"); // all of them, one per line
        QTest::newRow("FIFO") << "fifo"
                              << "applicants.csv: not a regular file";
        QTest::newRow("symlink loop") << "loop"
                                      << "applicants.csv: too many levels of symbolic links";
        QTest::newRow("sparse 100 GB") << "sparse"
                                       << "applicants.csv: the file is larger than 2048 MiB";
        // Without access to the folder neither file can be reached, so two faults are expected, in
        // the order in which the files are named.
        QTest::newRow("folder without permission")
            << "denied"
            << "applicants.csv: permission denied\napplications.csv: permission denied";
        QTest::newRow("file without permission") << "file-denied"
                                                 << "applications.csv: permission denied";
        QTest::newRow("a folder in the way") << "folder"
                                             << "applicants.csv: a folder, not a file";
    }
    void refusedAtOpening() {
        QFETCH(QString, kind);
        QFETCH(QString, faults);
        const QString d = Dir("refused-" + kind);
        const QString a = d + "/applicants.csv";
        Write(a, kApplicants);
        Write(d + "/applications.csv", kApplications);
        const std::string path = Local(a);
        if (kind == "fifo") {
            QVERIFY(QFile::remove(a));
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
            // mkfifo's mode is narrowed by the umask, while chmod sets it exactly. The child must
            // have read permission here, so that the refusal is about the kind of file and not
            // about access.
            QCOMPARE(::chmod(path.c_str(), 0644), 0);
        } else if (kind == "loop") {
            QVERIFY(QFile::remove(a));
            // The relative target is looked up in the link's own folder, so the link points to
            // itself and following it ends in the loop error.
            QCOMPARE(::symlink("applicants.csv", path.c_str()), 0);
        } else if (kind == "sparse") {
            // The shift is done in 64 bits, as 100 << 30 does not fit an int. Growing the file
            // this way writes no data, so it can take next to no disk space.
            QVERIFY(QFile(a).resize(qint64(100) << 30));
        } else if (kind == "denied") {
            // The mode is put back to 0755 once the child has ended and before its status is
            // checked, so that the temporary folder can be removed.
            QCOMPARE(::chmod(Local(d).c_str(), 0), 0);
        } else if (kind == "file-denied") {
            QCOMPARE(::chmod(Local(d + "/applications.csv").c_str(), 0), 0);
        } else if (kind == "folder") {
            QVERIFY(QFile::remove(a));
            QVERIFY(QDir().mkpath(a));
        }
        // The folder is read in a child as an ordinary user; its faults come back through a
        // pipe.
        QCOMPARE(::chmod(Local(Tmp.path()).c_str(), 0755), 0);
        int pipeFds[2];
        QCOMPARE(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            // The group is dropped first, because after setuid the process no longer has the right
            // to change it. The child leaves through _exit on all its paths, so it does not run
            // the destructor that would delete the parent's temporary folder.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            TDataset data;
            std::vector<std::string> found;
            const TOutcome outcome = ReadDatasetFolder(Local(d), data, found);
            std::string text;
            for (const std::string& f : found)
                text += (text.empty() ? "" : "\n") + f;
            const bool sent =
                ::write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            ::_exit(outcome == TOutcome::Faulty && sent ? 0 : 4);
        }
        ::close(pipeFds[1]);
        QByteArray said;
        char buf[4096];
        // Reads until end of file, which comes only when no write end is open. The parent has
        // closed its own copy for that reason, and the child's closes when it exits.
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            said.append(buf, n);
        ::close(pipeFds[0]);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        ::chmod(Local(d).c_str(), 0755);
        QVERIFY(WIFEXITED(status));
        // 3 means that root could not be dropped, 4 that the outcome was not Faulty or the text
        // was not sent whole.
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(QString::fromUtf8(said), faults);
    }

    // The work runs to its end even when cancelled meanwhile; a cancel at the first word
    // keeps it from starting.
    void watchedWork() {
        // Atomic because the work may run on another thread than the one that reads the counter.
        std::atomic<int> runs{0};
        auto slow = [&] {
            // Long enough for the callback to be called again while the work is going on, which
            // the check of told >= 2 relies on.
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            ++runs;
        };
        int told = 0;
        QVERIFY(RunWatched(
            slow, [&](double) { return ++told > 0; }, 0.5));
        QCOMPARE(runs.load(), 1);
        QVERIFY(told >= 2); // told while it went on
        told = 0;
        // The first call returns 1 < 2, so the work starts; the second returns 2 < 2, a cancel.
        // RunWatched then reports false, yet runs still goes up to 2.
        QVERIFY(!RunWatched(
            slow, [&](double) { return ++told < 2; }, 0.5));
        QCOMPARE(runs.load(), 2);
        QCOMPARE(told, 2); // not told again after the cancel
        QVERIFY(!RunWatched(
            slow, [](double) { return false; }, 0.5));
        QCOMPARE(runs.load(), 2);
    }

    void exportsAreTheWriters() {
        ApplyMode(TMode::Konk);
        const QString d = Dir("exports");
        const TExportResult r = WriteExports(Local(d), true);
        QCOMPARE(r.Outcome, TOutcome::Done);
        const std::vector<std::string> names{"applicants.csv", "applications.csv", "lists.csv",
                                             "reserve.csv",    "stats.csv",        "passing.csv"};
        QCOMPARE(r.Written, names);
        QCOMPARE(ExportNames(true), names);
        QCOMPARE(ExportNames(false), (std::vector<std::string>{names[0], names[1]}));
        // Exactly six entries: the exported files and no temporary ones, as Files would list those
        // too.
        QCOMPARE(Files(d).size(), 6);
        const struct {
            const char* Name;
            void (*Write)(TCsvOut&);
        } tables[] = {{"applicants.csv", WriteApplicants}, {"applications.csv", WriteApplications},
                      {"lists.csv", WriteLists},           {"reserve.csv", WriteReserve},
                      {"stats.csv", WriteStats},           {"passing.csv", WritePassing}};
        // The writers run again on the same global data, so nothing may change it between the
        // export and this loop.
        for (const auto& t : tables)
            QVERIFY2(Read(d + "/" + t.Name) == Table(t.Write), t.Name);
        // Six files are in the folder, but with false only the first two names are looked for.
        QCOMPARE(ExistingExports(Local(d), false), (std::vector<std::string>{names[0], names[1]}));
        // A new file's permissions, not mkstemp's private ones.
        QVERIFY(QFile(d + "/lists.csv").permissions() & QFile::ReadGroup);
    }

    // A failure while writing leaves the folder as it was: the old file keeps its bytes, no
    // temporary file stays.
    void failedWriteLeavesNothing_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("first file") << "applicants.csv";
        // By the time the last file fails, the others have had their turn, so this row shows that
        // no file is put in place before all of them are written.
        QTest::newRow("last file") << "passing.csv";
    }
    void failedWriteLeavesNothing() {
        QFETCH(QString, failing);
        const QString d = Dir("full-" + failing);
        Write(d + "/stats.csv", "old\n");
        // Writing to /dev/full fails with "No space left on device", which gives a full disk
        // without filling one.
        const int full = ::open("/dev/full", O_WRONLY);
        QVERIFY(full >= 0);
        // Only the chosen file gets the failing descriptor; -1 leaves the others to be written as
        // usual.
        SetExportStreamHook([&](const std::string& name) {
            return QString::fromStdString(name) == failing ? full : -1;
        });
        ApplyMode(TMode::PrikazOr);
        const TExportResult r = WriteExports(Local(d), true);
        ::close(full);
        QCOMPARE(r.Outcome, TOutcome::Faulty);
        QVERIFY(r.Written.empty());
        QCOMPARE(QString::fromStdString(r.Fault),
                 d + "/" + failing + ": cannot write: No space left on device");
        QCOMPARE(Files(d), QStringList{"stats.csv"});
        QCOMPARE(Read(d + "/stats.csv"), QByteArray("old\n"));
    }

    void cancelledLeavesNothing() {
        const QString d = Dir("cancel");
        int told = 0;
        // The first call lets the export begin and the second cancels it, so the folder must be
        // empty although work had started.
        const TExportResult r = WriteExports(Local(d), true, [&](double) { return ++told < 2; });
        QCOMPARE(r.Outcome, TOutcome::Cancelled);
        QVERIFY(Files(d).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFolder)
#include "tst_folder.moc"
