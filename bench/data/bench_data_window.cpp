// Times the window's commands with a synthetic dataset folder opened through "Открыть
// данные…": the plans stay the catalogue's (702 places), so at scale 10 and 100 nearly every
// applicant lands in the reserve list, and the listing mode puts every application into the
// specialty grids. Each command from its menu item or button to its end (the closing message
// where there is one). The goals: at scale 10 every command under 100 ms, except the listing
// mode, the search of all lists after it and saving its lists, under 1 s.
#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "dataset/exports.h"
#include "gen/generator.h"
#include "gui/widgets/answering_dialogs.h"
#include "gui/widgets/buttonpages.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/remembered.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "text/cp1251.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Dialogs answered at once, for the whole run.
TAnsweringDialogs& Answering() {
    static TAnsweringDialogs dialogs;
    return dialogs;
}

using TClock = std::chrono::steady_clock;

double Ms(TClock::time_point from) {
    return std::chrono::duration<double, std::milli>(TClock::now() - from).count();
}

// Median of repeats of a command, each after prepare (not timed).
double Time(int repeats, const std::function<void()>& command,
            const std::function<void()>& prepare = {}) {
    std::vector<double> t;
    for (int i = 0; i < repeats; ++i) {
        if (prepare)
            prepare();
        const auto a = TClock::now();
        command();
        QApplication::processEvents(); // the repaint the command asked for
        t.push_back(Ms(a));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void Row(int scale, const char* command, double ms, double goal) {
    std::printf("| %dx | %s | %.1f | %s |\n", scale, command, ms,
                goal <= 0 ? "" : (ms < goal ? "ok" : "OVER"));
    std::fflush(stdout);
}

void Bench(int scale) {
    QTemporaryDir tmp;
    const QString data = tmp.path() + "/data";
    const QString out = tmp.path() + "/out";
    QDir().mkpath(out);
    if (!ConfTree)
        ConfTree = &Catalogue();
    CreateLists();
    // The folder as synth writes it: the generated dataset through the window's own export.
    QDir().mkpath(data);
    {
        const TGeneratedDataset d = Generate(scale, kDatasetSeed);
        LoadData(d.LinesA, d.LinesB);
    }
    if (WriteExports(QFile::encodeName(data).toStdString(), false).Outcome != TOutcome::Done)
        std::exit(1);

    TFormMain w;
    w.show();
    QApplication::processEvents();
    QString answer;
    Answering().OnFolder = [&](const std::string&) { return answer; };
    Answering().OnYesNo = [](const std::string&) { return true; };
    auto item = [&](const char* name) { return w.findChild<QAction*>(name); };
    auto pages = w.findChild<QTabWidget*>("PageControl");
    const bool goals = scale == 10;
    const int reps = scale >= 100 ? 3 : 5;

    answer = data;
    const double open = Time(reps, [&] { item("mOpen")->trigger(); });
    Row(scale, "open the folder (Ctrl+O)", open, goals ? 100 : 0);
    std::printf("|  | %zu applicants, %zu applications | | |\n", MA.size(), MB.size());

    // Registration of a form without specialties: the lists reset, the reserve list and the
    // statistics rewritten.
    w.findChild<QLineEdit*>("e101a")->setText(Q(W("Иванов")));
    w.findChild<QLineEdit*>("e102i")->setText(Q(W("Иван")));
    w.findChild<QLineEdit*>("e103i")->setText(Q(W("Иванович")));
    w.findChild<QLineEdit*>("e174n")->setText("5");
    Row(scale, "registration", Time(reps, [&] { w.findChild<QPushButton*>("bAdd")->click(); }),
        goals ? 100 : 0);

    w.findChild<QLineEdit*>("eFind")->setText(Q(W("Не найдётся никогда")));
    const struct {
        const char* Item;
        const char* Title;
        bool Listing;
    } modes[] = {{"mPrikazOr", "Приказ о зачислении", false},
                 {"mPrikazKop", "по оригиналам и копиям", false},
                 {"mKonk", "Все заявления по специальностям", true}};
    for (const auto& m : modes) {
        const double run = Time(reps, [&] { item(m.Item)->trigger(); });
        Row(scale, (std::string("run: ") + m.Title).c_str(), run,
            goals ? (m.Listing ? 1000 : 100) : 0);
        pages->setCurrentWidget(w.findChild<QWidget*>("TabOB"));
        QApplication::processEvents();
        const double all = Time(reps, [&] { w.findChild<QToolButton*>("sbFindAll")->click(); });
        Row(scale, "  search of all lists, nothing found", all,
            goals ? (m.Listing ? 1000 : 100) : 0);
        const double one = Time(reps, [&] { w.findChild<QToolButton*>("sbFind")->click(); });
        Row(scale, "  search in the reserve list, nothing found", one, goals ? 100 : 0);
        const double tabs = Time(reps, [&] {
            pages->setCurrentWidget(w.findChild<QWidget*>("TabKonk"));
            QApplication::processEvents();
            pages->setCurrentWidget(w.findChild<QWidget*>("TabOB"));
        });
        Row(scale, "  pages: lists, then reserve list", tabs, goals ? 100 : 0);
        auto* konk = w.findChild<TButtonPages*>("PageKonk");
        const double spec = Time(reps, [&] {
            pages->setCurrentWidget(w.findChild<QWidget*>("TabKonk"));
            konk->SetActivePage(konk->Page(konk->PageCount() / 2));
            QApplication::processEvents();
            konk->SetActivePage(konk->Page(0));
        });
        Row(scale, "  specialty tabs switched", spec, goals ? 100 : 0);
        answer = out;
        // The listing mode's lists hold every application: saving them is as large a job.
        Row(scale, "  save lists (Ctrl+S)", Time(reps, [&] { item("mExport")->trigger(); }),
            goals ? (m.Listing ? 1000 : 100) : 0);
    }
    Row(scale, "built-in data", Time(1, [&] { item("mEmbedded")->trigger(); }), goals ? 100 : 0);
    Answering().OnFolder = {};
    Answering().OnYesNo = {};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The folders it opens are not the user's: they go to scratch settings.
    QTemporaryDir settings;
    remembered::UseFile(settings.filePath("abitron.conf"));
    InitApplication();
    Answering().OnMessage = [](const std::string&) {};
    std::vector<int> scales;
    for (int i = 1; i < argc; ++i)
        scales.push_back(std::max(1, std::atoi(argv[i])));
    if (scales.empty())
        scales = {10, 100};
    std::printf("| scale | command | median ms | goal |\n|---|---|---|---|\n");
    for (int s : scales)
        Bench(s);
    return 0;
}
