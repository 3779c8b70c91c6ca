// What the window remembers: nothing written while the user only works with the built-in day;
// then the last folder of each dialog on its own, five recent folders newest first, gone ones
// dropped with a note, and the size and place of the chances and charts windows, found again
// by the next window. Each test keeps its settings in a scratch INI file.
#include "form_fixture.h"

#include "abitron_version.h"
#include "gui/chances/formchances.h"
#include "gui/charts/formcharts.h"
#include "gui/widgets/remembered.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const char* const kApplicants = "index,regnom,fio,orig,attbal,lgota\n"
                                "0,R001,Орлов А.Б.,1,450,0\n"
                                "1,R002,Петров П.П.,0,400,0\n";
const char* const kApplications = "index,abit,prior,spec,sumbal,profbal\n"
                                  "0,0,1,25,250,80\n"
                                  "1,1,1,25,240,70\n";

void WriteDataset(const QString& dir) {
    QDir().mkpath(dir);
    for (const auto& [name, text] :
         {std::pair{"applicants.csv", kApplicants}, std::pair{"applications.csv", kApplications}}) {
        QFile f(dir + "/" + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != qint64(std::strlen(text)))
            qFatal("cannot write the dataset");
    }
}

// Dialogs that tell where they start: the folder dialogs answer from a queue.
class TStartDialogs final : public TDialogs {
public:
    TStartDialogs() : Before_(SetDialogs(this)) {}
    ~TStartDialogs() override { SetDialogs(Before_); }
    QStringList Answers; // the folders chosen, in turn
    QStringList Starts;  // where each folder dialog started
    TFileChoice File;
    QStringList FileStarts; // the suggested path of each file dialog
    std::vector<std::string> Messages;

    void Message(const std::string& text) override { Messages.push_back(text); }
    bool YesNo(const std::string&) override { return true; }
    TFileChoice SaveFile(const std::string&, const QString& suggested,
                         const std::vector<std::string>& filters) override {
        FileStarts << suggested;
        TFileChoice c = File;
        c.Filter = filters.at(0);
        return c;
    }
    QString Folder(const std::string&, const QString& start) override {
        Starts << start;
        return Answers.isEmpty() ? QString() : Answers.takeFirst();
    }
    TProgress Progress(QWidget*, const std::string&) override {
        return [](double) { return true; };
    }

private:
    TDialogs* Before_;
};

} // namespace

class TestRemembered : public QObject {
    Q_OBJECT
    TFormFixture Fx;
    std::unique_ptr<QTemporaryDir> Tmp;
    std::unique_ptr<TStartDialogs> D;
    QString Ini;

    TFormMain& F() { return *Fx.Form; }
    QString Dir(const QString& name) const { return Tmp->path() + "/" + name; }
    void Menu(const char* item) { Ctl<QAction>(F(), item)->trigger(); }
    // The next run of the program: a new window (the dialogs replaced in the order they
    // were put in place).
    void Restart() {
        D.reset();
        Fx.Drop();
        QTest::qWait(0);
        Fx.Make();
        D = std::make_unique<TStartDialogs>();
    }
    void Open(const QString& dir) {
        D->Answers << dir;
        Menu("mOpen");
    }
    // The recent folders as the menu shows them, after it has been opened.
    QStringList RecentItems() {
        QMenu* recent = Ctl<QMenu>(F(), "mRecent");
        emit recent->aboutToShow();
        QStringList out;
        for (int k = 1; k <= 9; ++k)
            if (auto* a = recent->findChild<QAction*>(QStringLiteral("mRecent%1").arg(k)))
                out << a->toolTip();
        return out;
    }

private slots:
    // The fixture's own scratch settings first, so that each test's file is the one in use.
    void initTestCase() { TWindowFixture::InitOnce(); }
    void init() {
        Tmp = std::make_unique<QTemporaryDir>();
        Ini = Tmp->filePath("settings/abitron.conf");
        remembered::UseFile(Ini);
        Fx.Make();
        D = std::make_unique<TStartDialogs>();
    }
    void cleanup() {
        D.reset();
        Fx.Drop();
        QTest::qWait(0); // windows closed with deleteLater
    }

    // The built-in day, runs, a registration, the chances and charts windows opened and
    // closed, a dialog cancelled: not a byte written.
    void nothingWrittenWithTheBuiltInDay() {
        for (const char* run : {"mPrikazOr", "mPrikazKop", "mKonk"})
            Menu(run);
        FillNamesAndCounts(F());
        Ctl<QPushButton>(F(), "bAdd")->click();
        Menu("mChances");
        Menu("mCharts");
        F().FormChances()->close();
        FormCharts->close();
        Menu("mOpen"); // cancelled
        Menu("mExport");
        Menu("mSaveTable");
        emit Ctl<QMenu>(F(), "mRecent")->aboutToShow();
        D.reset();
        Fx.Drop();
        QVERIFY(!QFile::exists(Ini));
        QVERIFY(!QDir(Tmp->filePath("settings")).exists());
    }

    void eachDialogKeepsItsFolder() {
        WriteDataset(Dir("a"));
        QDir().mkpath(Dir("b"));
        Open(Dir("a"));
        QVERIFY(QFile::exists(Ini));
        D->Answers << Dir("b");
        Menu("mExport");
        D->File.Path = Dir("c") + "/t.xlsx";
        QDir().mkpath(Dir("c"));
        Menu("mSaveTable");
        QVERIFY(QFile::exists(Dir("c") + "/t.xlsx"));
        // The next run of the program starts each dialog where it was left.
        Restart();
        Menu("mOpen");
        Menu("mExport");
        D->File.Path.clear();
        Menu("mSaveTable");
        QCOMPARE(D->Starts, (QStringList{Dir("a"), Dir("b")}));
        QCOMPARE(QFileInfo(D->FileStarts.value(0)).absolutePath(), Dir("c"));
    }

    void fiveRecentFoldersNewestFirst() {
        QStringList dirs;
        for (int k = 1; k <= 6; ++k) {
            dirs << Dir(QStringLiteral("d%1").arg(k));
            WriteDataset(dirs.back());
            Open(dirs.back());
        }
        Open(dirs[2]); // again: moves to the front, once
        const QStringList want{dirs[2], dirs[5], dirs[4], dirs[3], dirs[1]};
        QCOMPARE(remembered::RecentFolders(), want);
        QCOMPARE(RecentItems(), want);
        // A faulty folder is no recent one; a saved one is.
        QDir().mkpath(Dir("empty"));
        Open(Dir("empty"));
        QCOMPARE(remembered::RecentFolders(), want);
        D->Answers << Dir("saved");
        QDir().mkpath(Dir("saved"));
        Menu("mExport");
        QCOMPARE(remembered::RecentFolders().value(0), Dir("saved"));
        QCOMPARE(remembered::RecentFolders().size(), 5);
    }

    void recentItemOpensTheFolder() {
        WriteDataset(Dir("one"));
        WriteDataset(Dir("two"));
        Open(Dir("one"));
        Open(Dir("two"));
        RecentItems();
        Ctl<QAction>(F(), "mRecent2")->trigger();
        QVERIFY2(F().windowTitle().endsWith(QStringLiteral(" — one")),
                 qPrintable(F().windowTitle()));
        QCOMPARE(remembered::RecentFolders().value(0), Dir("one"));
    }

    void goneFoldersDroppedWithANote() {
        for (const char* d : {"x", "y", "z"}) {
            WriteDataset(Dir(d));
            Open(Dir(d));
        }
        QDir(Dir("y")).removeRecursively();
        QCOMPARE(RecentItems(), (QStringList{Dir("z"), Dir("x")}));
        if (const QString shots = qEnvironmentVariable("ABITRON_SHOT_DIR"); !shots.isEmpty()) {
            // Drawn without opening them, which would fill the list afresh.
            for (const char* menu : {"mFile", "mRecent"}) {
                QMenu* m = Ctl<QMenu>(F(), menu);
                m->ensurePolished();
                m->resize(m->sizeHint());
                m->grab().save(shots + "/" + menu + ".png");
            }
        }
        QAction* note = Ctl<QAction>(F(), "mRecentGone");
        QVERIFY(!note->isEnabled());
        QVERIFY(note->text().contains(Dir("y")));
        QCOMPARE(remembered::RecentFolders(), (QStringList{Dir("z"), Dir("x")}));
        // Gone between the menu's filling and the click: told, dropped, the data kept.
        QDir(Dir("x")).removeRecursively();
        const QString title = F().windowTitle();
        Ctl<QAction>(F(), "mRecent2")->trigger();
        QCOMPARE(D->Messages.size(), size_t(1));
        QVERIFY(Q(D->Messages[0]).contains(Dir("x")));
        QCOMPARE(remembered::RecentFolders(), QStringList{Dir("z")});
        QCOMPARE(F().windowTitle(), title);
    }

    void emptyMenuSaysSo() {
        QMenu* recent = Ctl<QMenu>(F(), "mRecent");
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(!recent->actions()[0]->isEnabled());
        QCOMPARE(recent->actions()[0]->text(), Qs("Нет недавних папок"));
    }

    void windowsKeepTheirPlaces_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Мои шансы") << "mChances";
        QTest::newRow("Графики") << "mCharts";
    }
    void windowsKeepTheirPlaces() {
        QFETCH(QString, item);
        auto window = [&]() -> QWidget* {
            if (item == "mChances")
                return F().FormChances();
            return FormCharts;
        };
        WriteDataset(Dir("a"));
        Open(Dir("a")); // the settings are in use from now on
        Menu(item.toLatin1().constData());
        QWidget* w = window();
        QVERIFY(w && w->isVisible());
        const QRect place(37, 41, 700, 520);
        w->setGeometry(place);
        QCOMPARE(w->geometry(), place);
        w->close();
        Restart();
        Menu(item.toLatin1().constData());
        QCOMPARE(window()->geometry(), place);
        window()->close();
    }

    // The user's settings: the organisation and the package's name.
    void userFileNamedAfterThePackage() {
        QStandardPaths::setTestModeEnabled(true);
        remembered::UseFile(QString());
        const QString file =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            "/palvis/abitron.conf";
        QFile::remove(file);
        remembered::SetLastFolder(remembered::TDialog::Open, Dir("a"));
        const bool there = QFile::exists(file);
        QFile::remove(file);
        remembered::UseFile(Ini);
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY2(there, qPrintable(file));
        QCOMPARE(QStringLiteral(ABITRON_ORGANIZATION "/" ABITRON_PACKAGE),
                 QStringLiteral("palvis/abitron"));
    }
};

QTEST_MAIN(TestRemembered)
#include "tst_remembered.moc"
