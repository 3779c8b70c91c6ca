// abitron-cli when memory runs out, and on input that would take much of it: each command in
// a child whose data (heap and private mappings) is limited before exec ends with its own status
// and message, nothing on standard output and no file left by synth; an endless device is refused
// within a few megabytes.
#include "support/cli_run.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct TChild {
    int Status = -1; // the exit status; -1 when it did not exit normally
    long PeakKiB = 0;
    QByteArray Out, Err;
};

// Runs abitron-cli with args in dir, its data limited to limit bytes (0: as it is). The data,
// not the address space: the read-only pages of the shared libraries (ICU's tables behind
// libxml2 alone are 30 MB) would otherwise fail the loader before the program begins.
TChild RunLimited(const QStringList& args, const QString& dir, rlim_t limit) {
    const std::string tool = ABITRON_CLI_PATH;
    std::vector<std::string> strings{tool};
    for (const QString& a : args)
        strings.push_back(QFile::encodeName(a).toStdString());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string out = QFile::encodeName(dir + "/child.out").toStdString();
    const std::string err = QFile::encodeName(dir + "/child.err").toStdString();
    const std::string cwd = QFile::encodeName(dir).toStdString();

    TChild r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (limit) {
            const rlimit data{limit, limit};
            if (::setrlimit(RLIMIT_DATA, &data) != 0)
                ::_exit(126);
        }
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    if (pid < 0)
        return r;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return r;
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.PeakKiB = usage.ru_maxrss;
    r.Out = ReadText(dir + "/child.out");
    r.Err = ReadText(dir + "/child.err");
    return r;
}

QStringList Own(QStringList args) {
    return args << "--applicants"
                << "data/applicants.csv"
                << "--applications"
                << "data/applications.csv";
}

} // namespace

class TestCliMemory : public QObject {
    Q_OBJECT
    QTemporaryDir Tmp;

private slots:
    void initTestCase() {
        QVERIFY(Tmp.isValid());
        const TChild made = RunLimited({"synth", "--scale", "100", "--out", "data"}, Tmp.path(), 0);
        QVERIFY2(made.Status == 0, made.Err.constData());
        const TChild day = RunLimited(Own({"today", "convert", "--out", "day"}), Tmp.path(), 0);
        QVERIFY2(day.Status == 0, day.Err.constData());
    }

    void notEnoughMemory_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<double>("share"); // of the peak the command takes without a limit
        const QList<QPair<const char*, QStringList>> commands{
            {"lists", Own({"lists", "prikaz-kop"})},
            {"reserve", Own({"reserve", "prikaz-or"})},
            {"stats", Own({"stats", "konk"})},
            {"passing", Own({"passing", "prikaz-kop"})},
            {"explain", Own({"explain", "prikaz-kop", "--abit", "0"})},
            {"dataset applicants", Own({"dataset", "applicants"})},
            {"dataset applications", Own({"dataset", "applications"})},
            {"synth", {"synth", "--scale", "100", "--out", "new"}},
            {"today convert", Own({"today", "convert", "--out", "new"})},
            {"today lists", {"today", "lists", "--data", "day"}},
            {"today enrol", {"today", "enrol", "--data", "day", "--view", "all"}},
            {"today diff", {"today", "diff", "--old", "day", "--new", "day"}},
        };
        for (const auto& [name, args] : commands)
            for (double share : {0.3, 0.6, 0.9})
                QTest::addRow("%s at %d%%", name, int(share * 100)) << args << share;
    }
    // The limit is a share of the peak resident memory the command takes without one, so it is
    // always below the data the command needs.
    void notEnoughMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer needs more address space than the limit allows");
#endif
        QFETCH(QStringList, args);
        QFETCH(double, share);
        QDir(Tmp.filePath("new")).removeRecursively();
        const TChild free = RunLimited(args, Tmp.path(), 0);
        QVERIFY2(free.Status == 0, free.Err.constData());
        QDir(Tmp.filePath("new")).removeRecursively();
        const auto limit = static_cast<rlim_t>(double(free.PeakKiB) * 1024 * share);
        const TChild r = RunLimited(args, Tmp.path(), limit);
        QVERIFY2(r.Status == 3, qPrintable(QString("status %1: %2").arg(r.Status).arg(r.Err)));
        QCOMPARE(r.Err, QByteArray("abitron-cli: not enough memory\n"));
        QVERIFY(r.Out.isEmpty());
        // synth leaves no file, the temporary ones included.
        QCOMPARE(QDir(Tmp.filePath("new")).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void endlessDevice_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("err");
        const QByteArray fault = "abitron-cli: /dev/zero:1: a line is longer than 64 KiB\n";
        QTest::newRow("both") << QStringList{"stats",     "konk",           "--applicants",
                                             "/dev/zero", "--applications", "/dev/zero"}
                              << fault + fault;
        QTest::newRow("applications")
            << QStringList{"lists",          "konk",     "--applicants", "data/applicants.csv",
                           "--applications", "/dev/zero"}
            << fault;
    }
    // A device has no size to check; its first line longer than the bound ends its reading.
    void endlessDevice() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, err);
        const TChild r = RunLimited(args, Tmp.path(), 0);
        QCOMPARE(r.Status, 2);
        QCOMPARE(r.Err, err);
        QVERIFY(r.Out.isEmpty());
        qInfo("peak %ld KiB", r.PeakKiB);
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(r.PeakKiB < 64 * 1024, qPrintable(QString::number(r.PeakKiB)));
#endif
    }
};

QTEST_MAIN(TestCliMemory)
#include "tst_cli_memory.moc"
