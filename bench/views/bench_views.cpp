// Times the main window's creation and each competition mode from the click to the closing
// message, split into placement (reset of the lists, fill, sort) and view work (the grids'
// reset, the specialty grids, the reserve list, the statistics), on the embedded dataset and
// on synthetic datasets 10 and 100 times larger over the same catalogue with plans scaled alike.
//
// The plain placement and sorting scans grow faster than linearly (at 10x a placement takes
// seconds to minutes); by default they are timed at scale 1 only, --plain=10 or --plain=100
// extends them (once per mode beyond 1x). The fast routines are timed at every scale.
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "gui/widgets/answering_dialogs.h"
#include "gui/window/program.h"
#include "gui/window/runs.h"
#include "gui/window/unitmain.h"
#include "konk/konk.h"
#include "konk/mode.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Dialogs answered at once, for the whole run.
TAnsweringDialogs& Answering() {
    static TAnsweringDialogs dialogs;
    return dialogs;
}

using TClock = std::chrono::steady_clock;

double Ms(TClock::time_point from, TClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct TSplit {
    double Placement = 0; // reset of the lists, fill, sort
    double Reset = 0;     // the grids emptied and renumbered, the reserve grid's header
    double Grids = 0;     // the specialty grids written
    double Reserve = 0;   // the reserve list written
    double Stat = 0;      // the statistics (and the user's rows)
    double Views() const { return Reset + Grids + Reserve + Stat; }
};

const char* kModeNames[] = {"PrikazOr", "PrikazKop", "Konk"};

// The handler's own sequence, timed piece by piece.
TSplit Split(TFormMain& w, TMode mode) {
    TSplit s;
    {
        // ResetKonk empties the grids and then the lists; the lists' share is timed apart
        // and counted as placement.
        const auto a = TClock::now();
        w.ResetKonk();
        w.HeaderOB();
        w.FindReset();
        const auto b = TClock::now();
        ResetLists();
        const auto c = TClock::now();
        s.Reset += Ms(a, b) - Ms(b, c);
        s.Placement += Ms(b, c);
    }
    {
        const auto a = TClock::now();
        ApplyMode(mode, FastRuns());
        s.Placement += Ms(a, TClock::now());
    }
    {
        const auto a = TClock::now();
        w.ShowKonk();
        const auto b = TClock::now();
        w.ShowOB();
        const auto c = TClock::now();
        w.ShowStat();
        w.ShowMy();
        const auto d = TClock::now();
        s.Grids = Ms(a, b);
        s.Reserve = Ms(b, c);
        s.Stat = Ms(c, d);
    }
    return s;
}

double Click(TFormMain& w, TMode mode) {
    QAction* items[] = {w.findChild<QAction*>("mPrikazOr"), w.findChild<QAction*>("mPrikazKop"),
                        w.findChild<QAction*>("mKonk")};
    TClock::time_point done;
    auto before = std::move(Answering().OnMessage);
    Answering().OnMessage = [&](const std::string&) { done = TClock::now(); };
    const auto start = TClock::now();
    items[int(mode)]->trigger();
    Answering().OnMessage = std::move(before);
    return Ms(start, done);
}

// Puts a dataset in place as start-up leaves it: the catalogue's lists with scaled plans,
// grids prepared for them, every applicant in the reserve list.
double Load(TFormMain& w, int scale, const std::vector<uint16_t>& plans) {
    for (size_t k = 0; k < MC.size(); ++k)
        MC[k].Plan = static_cast<uint16_t>(plans[k] * scale);
    if (scale == 1) {
        LoadData();
    } else {
        const TGeneratedDataset data = Generate(scale, kDatasetSeed);
        LoadData(data.LinesA, data.LinesB);
    }
    w.ResetKonk();
    const auto a = TClock::now();
    w.HeaderOB();
    w.ShowOB();
    w.ShowStat();
    return Ms(a, TClock::now());
}

} // namespace

int main(int argc, char* argv[]) {
    int plainUpTo = 1;
    int onlyScale = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--plain=", 8) == 0)
            plainUpTo = std::atoi(argv[i] + 8);
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            onlyScale = std::atoi(argv[i] + 8);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    Answering().OnMessage = [](const std::string&) {};

    // Creation: the whole window, and the views' share of its creation sequence.
    std::vector<double> create, tabs;
    for (int i = 0; i < 5; ++i) {
        const auto a = TClock::now();
        auto w = std::make_unique<TFormMain>();
        create.push_back(Ms(a, TClock::now()));
        const auto b = TClock::now();
        w->HeaderOB();
        w->CreateKonkTabs();
        tabs.push_back(Ms(b, TClock::now()));
    }
    std::printf("Creation of the main window (whole constructor): %.1f ms\n", Median(create));
    std::printf("  HeaderOB + CreateKonkTabs (46 tabs and grids): %.1f ms\n\n", Median(tabs));

    TFormMain w;
    std::vector<uint16_t> plans;
    for (const TMC& l : MC)
        plans.push_back(l.Plan);

    std::printf("Start views: HeaderOB + ShowOB + ShowStat after loading. View work: grids reset + "
                "specialty grids + reserve list + statistics (ms).\n\n");
    std::printf("| scale | applicants | applications | start views | engine | mode | click to "
                "message | placement | view work | = reset | + grids | + reserve | + stat |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int scale : {1, 10, 100}) {
        if (onlyScale != 0 && scale != onlyScale)
            continue;
        const double start = Load(w, scale, plans);
        for (bool fast : {false, true}) {
            if (!fast && scale > plainUpTo)
                continue;
            UseFastRuns(fast);
            const int reps = scale == 1 ? 7 : fast && scale == 10 ? 3 : 1;
            for (TMode mode : {TMode::PrikazOr, TMode::PrikazKop, TMode::Konk}) {
                std::vector<double> click, place, views, reset, grids, reserve, stat;
                for (int r = 0; r < reps; ++r) {
                    click.push_back(Click(w, mode));
                    const TSplit s = Split(w, mode);
                    place.push_back(s.Placement);
                    views.push_back(s.Views());
                    reset.push_back(s.Reset);
                    grids.push_back(s.Grids);
                    reserve.push_back(s.Reserve);
                    stat.push_back(s.Stat);
                }
                std::printf("| %dx | %zu | %zu | %.1f | %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f "
                            "| %.1f | %.1f |\n",
                            scale, MA.size(), MB.size(), start, fast ? "fast" : "plain",
                            kModeNames[int(mode)], Median(click), Median(place), Median(views),
                            Median(reset), Median(grids), Median(reserve), Median(stat));
                std::fflush(stdout);
            }
        }
    }
    UseFastRuns(false);
    return 0;
}
