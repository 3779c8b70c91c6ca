// The menu "Файл" against hostile files and an impatient user, through its items and the
// dialog seam: a window closed during a load or a save of a large dataset frees nothing the
// work uses, uses nothing of it and leaves nothing behind; a huge sparse file, a FIFO, a
// folder without permission and a symlink loop are refused at once, with the system's reason
// in Russian, and the window keeps its data.
#include "support/cli_run.h"
#include "window_fixture.h"

#include "data/model.h"
#include "gui/widgets/statusbar.h"
#include "gui/widgets/stringgrid.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray kApplicants = "index,regnom,fio,orig,attbal,lgota\n"
                               "0,R001,Орлов А.Б.,1,450,0\n"
                               "1,R002,Петров П.П.,0,400,0\n";
const QByteArray kApplications = "index,abit,prior,spec,sumbal,profbal\n"
                                 "0,0,1,25,250,80\n"
                                 "1,1,1,25,240,70\n";

// Every file of a folder with its bytes, hidden ones included.
QMap<QString, QByteArray> Contents(const QString& dir) {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        out[name] = ReadText(dir + "/" + name);
    return out;
}

// Opens the writing end of a FIFO after a while unless told that the test is done: a reader
// blocked in its open is set free then, and the test knows it was blocked.
class TFifoWatchdog final {
public:
    explicit TFifoWatchdog(const QString& fifo)
        : Path_(QFile::encodeName(fifo).toStdString()), Thread_([this] { Watch(); }) {}
    ~TFifoWatchdog() {
        {
            std::lock_guard lock(M_);
            Done_ = true;
        }
        Cv_.notify_one();
        Thread_.join();
    }
    bool Fired() const { return Fired_; }

private:
    void Watch() {
        std::unique_lock lock(M_);
        if (Cv_.wait_for(lock, std::chrono::seconds(10), [this] { return Done_; }))
            return;
        Fired_ = true;
        const int fd = ::open(Path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    std::string Path_;
    std::mutex M_;
    std::condition_variable Cv_;
    bool Done_ = false;
    std::atomic<bool> Fired_{false};
    std::thread Thread_;
};

} // namespace

class TestDataFaults : public QObject {
    Q_OBJECT
    TWindowFixture Fx;
    QTemporaryDir Tmp;
    QString Answer; // what the folder dialog answers

    TFormMain& F() { return *Fx.Form; }
    QString Dir(const QString& name) const { return Tmp.path() + "/" + name; }
    void Menu(const char* item) { Ctl<QAction>(F(), item)->trigger(); }
    void Open(const QString& dir) {
        Answer = dir;
        Menu("mOpen");
    }
    void Export(const QString& dir) {
        Answer = dir;
        Menu("mExport");
    }
    // What a load that did not happen must leave as it was.
    struct TState {
        size_t A, B;
        QString Status, Caption, First;
        bool operator==(const TState&) const = default;
    };
    TState State() {
        return {MA.size(), MB.size(), Q(Ctl<TStatusBar>(F(), "Status")->PanelText(1)),
                F().windowTitle(), Q(Ctl<TStringGrid>(F(), "sgOB")->Cell(1, 1))};
    }

private slots:
    void initTestCase() {
        QVERIFY(Tmp.isValid());
        // A large dataset, whose load and save take long enough to be closed into.
        const TCliRun r = RunTool({"synth", "--scale", "200", "--out", Dir("s200")});
        QVERIFY2(r.Code == 0, r.Err.constData());
    }
    void init() {
        Fx.Make();
        Fx.Dialogs->OnFolder = [this](const std::string&) { return Answer; };
        Fx.Dialogs->OnYesNo = [](const std::string&) { return true; };
    }
    void cleanup() { Fx.Drop(); }

    void closeDuringWork_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("load") << false;
        QTest::newRow("save") << true;
    }
    // Closed 100 ms into the work, or as soon as it runs if it is quicker (the close comes
    // while the window pumps its events, as the progress dialog does): the work ends before
    // anything is freed, its outcome is dropped, the folder saved into holds what it held, and the
    // window then closes.
    void closeDuringWork() {
        QFETCH(bool, save);
        F().show();
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
        const QString out = Dir(QString("out-") + QTest::currentDataTag());
        QDir().mkpath(out);
        WriteText(out + "/applicants.csv", "old\n");
        if (save) {
            Open(Dir("s200"));
            QVERIFY(MA.size() > 300'000);
            Fx.Messages.clear();
            Menu("mPrikazKop");
            QCOMPARE(Fx.MessagesQ(), QStringList{Qs("Списки сформированы!")});
        }
        const TState before = State();
        const auto files = Contents(out);
        QElapsedTimer clock;
        bool closed = false;
        int told = 0;
        // The third report is the first with the work under way: sooner, if the work is quick.
        Fx.Dialogs->OnProgress = [&](double) {
            if (!closed && (clock.elapsed() >= 100 || ++told == 3)) {
                closed = true;
                F().close();
            }
            return true;
        };
        Fx.Messages.clear();
        clock.start();
        if (save)
            Export(out);
        else
            Open(Dir("s200"));
        qInfo("the work took %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY(closed);
        QVERIFY(Fx.Messages.empty());
        QVERIFY(State() == before);
        QVERIFY(Contents(out) == files);
        QVERIFY(F().isVisible()); // the close waits for the work
        QTRY_VERIFY(!F().isVisible());
        QVERIFY(Contents(out) == files);
    }

    void refusedFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("sparse 100 GB")
            << "sparse" << QStringList{Qs("applicants.csv: файл больше 2048 МиБ")};
        QTest::newRow("FIFO") << "fifo" << QStringList{Qs("applicants.csv: это не обычный файл")};
        QTest::newRow("symlink loop")
            << "loop"
            << QStringList{Qs("applicants.csv: слишком много уровней символических ссылок")};
        QTest::newRow("folder without permission")
            << "denied"
            << QStringList{Qs("applicants.csv: нет прав на чтение"),
                           Qs("applications.csv: нет прав на чтение")};
        QTest::newRow("a folder") << "folder"
                                  << QStringList{Qs("applicants.csv: это папка, а не файл")};
    }
    // Refused before a byte is read and without waiting: a FIFO that nobody writes must not
    // hold the window (the watchdog sets it free after 10 s, and the test fails then).
    void refusedFiles() {
        QFETCH(QString, kind);
        QFETCH(QStringList, said);
        const QString dir = Dir(kind);
        QDir().mkpath(dir);
        const QString a = dir + "/applicants.csv";
        WriteText(a, kApplicants);
        WriteText(dir + "/applications.csv", kApplications);
        const std::string path = QFile::encodeName(a).toStdString();
        std::unique_ptr<TFifoWatchdog> watchdog;
        if (kind == "sparse") {
            QFile f(a);
            QVERIFY(f.resize(qint64(100) << 30));
        } else if (kind == "fifo") {
            QVERIFY(QFile::remove(a));
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
            watchdog = std::make_unique<TFifoWatchdog>(a);
        } else if (kind == "loop") {
            QVERIFY(QFile::remove(a));
            QCOMPARE(::symlink("applicants.csv", path.c_str()), 0);
        } else if (kind == "denied") {
            if (::geteuid() == 0)
                QSKIP("root reads a folder without permission");
            QFile::setPermissions(dir, QFileDevice::Permissions{});
        } else if (kind == "folder") {
            QVERIFY(QFile::remove(a));
            QVERIFY(QDir().mkpath(a));
        }
        const TState before = State();
        QElapsedTimer clock;
        clock.start();
        Open(dir);
        const qint64 ms = clock.elapsed();
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
        if (watchdog)
            QVERIFY2(!watchdog->Fired(), "the window waited for the writer of a FIFO");
        watchdog.reset();
        qInfo("refused in %lld ms", static_cast<long long>(ms));
        QCOMPARE(Fx.Messages.size(), size_t(1));
        const QString m = Fx.MessagesQ()[0];
        for (const QString& part : said)
            QVERIFY2(m.contains(part), qPrintable(m));
        QVERIFY(m.endsWith(Qs("Данные в окне не изменены.")));
        QVERIFY(State() == before);
        // The message as the user sees it, for a look: ABITRON_GRAB=DIR.
        if (const QByteArray grab = qgetenv("ABITRON_GRAB"); !grab.isEmpty()) {
            QMessageBox box(QMessageBox::NoIcon, "abitron", m, QMessageBox::Ok);
            box.show();
            box.grab().save(QString::fromLocal8Bit(grab) + "/" + kind + ".png");
        }
    }
};

QTEST_MAIN(TestDataFaults)
#include "tst_datafaults.moc"
