// Times the charts window on the embedded day: the core figures behind it, opening the window
// from "Графики…" until its page is painted, and switching the specialty of the page "Баллы"
// until the chart is painted, after start-up and after each of the three runs. The goal for
// opening and for switching is under 100 ms each.
//
// --shots=DIR also writes both pages after start-up and after each run as PNG files into DIR
// (start-up-demand.png, PrikazOr-totals.png, ...), to look at under xvfb-run.
#include "data/model.h"
#include "gui/charts/formcharts.h"
#include "gui/widgets/answering_dialogs.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"
#include "konk/figures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// Wall time, or with --cpu the time the program's thread ran (on a busy machine the wall time
// also counts the waits for a processor).
bool gCpu = false;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Ms(const std::function<void()>& f) {
    if (gCpu) {
        const double a = ThreadMs();
        f();
        return ThreadMs() - a;
    }
    const auto a = TClock::now();
    f();
    return std::chrono::duration<double, std::milli>(TClock::now() - a).count();
}

struct TStat {
    double Median = 0, Max = 0;
};
TStat Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.empty() ? 0 : v[v.size() / 2], v.empty() ? 0 : v.back()};
}

// Opening from the menu until the events it causes are handled, the window's painting and the
// chart's deferred layout among them: the first time the window is made, later it was closed and is
// shown again, drawn afresh from the data.
struct TOpening {
    TStat First, Again;
};
TOpening Opening(TFormMain& w) {
    std::vector<double> first, again;
    const auto open = [&] {
        w.findChild<QAction*>("mCharts")->trigger();
        QApplication::processEvents();
    };
    for (int r = 0; r < 5; ++r) {
        delete FormCharts;
        first.push_back(Ms(open));
    }
    for (int r = 0; r < 9; ++r) {
        FormCharts->close();
        QApplication::processEvents();
        again.push_back(Ms(open));
    }
    return {Of(first), Of(again)};
}

// Every specialty in turn, as the user picks it, until the chart is painted again.
TStat Switching(TFormCharts& c) {
    c.PageCharts->setCurrentWidget(c.TabTotals);
    std::vector<double> t;
    for (int k = 0; k < c.cChartSpec->count(); ++k)
        t.push_back(Ms([&] {
            c.cChartSpec->setCurrentIndex(k);
            emit c.cChartSpec->activated(k);
            QApplication::processEvents();
        }));
    c.ChooseList(0);
    return Of(t);
}

void Shots(TFormCharts& c, const QString& dir, const char* when) {
    if (dir.isEmpty())
        return;
    c.PageCharts->setCurrentWidget(c.TabDemand);
    QApplication::processEvents();
    c.grab().save(QDir(dir).filePath(QString("%1-demand.png").arg(when)));
    c.PageCharts->setCurrentWidget(c.TabTotals);
    QApplication::processEvents();
    c.grab().save(QDir(dir).filePath(QString("%1-totals.png").arg(when)));
    c.PageCharts->setCurrentWidget(c.TabDemand);
}

} // namespace

int main(int argc, char* argv[]) {
    QString shots;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--shots=", 8) == 0)
            shots = QString::fromLocal8Bit(argv[i] + 8);
        else if (std::strcmp(argv[i], "--cpu") == 0)
            gCpu = true;
    QApplication app(argc, argv);
    InitApplication();
    Answering().OnMessage = [](const std::string&) {};
    TFormMain w;
    w.show();
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    std::vector<double> demand, totals;
    for (int r = 0; r < 21; ++r) {
        demand.push_back(Ms([] { (void)DemandBySpec(); }));
        totals.push_back(Ms([] {
            for (int k = 0; k < int(MC.size()); ++k) {
                (void)TotalsOf(k);
                (void)PassingOf(k);
            }
        }));
    }
    std::printf("Embedded day: %zu applicants, %zu applications, %zu lists\n", MA.size(), MB.size(),
                MC.size());
    std::printf("Times in ms (%s), median / max.\n", gCpu ? "thread CPU time" : "wall time");
    std::printf("Figures: DemandBySpec %.3f ms; TotalsOf + PassingOf of all %zu lists %.3f ms "
                "(medians)\n\n",
                Of(demand).Median, MC.size(), Of(totals).Median);
    std::printf("| lists on screen | first opening | opening again | switching the specialty |\n"
                "|---|---|---|---|\n");
    const char* names[] = {"start-up", "PrikazOr", "PrikazKop", "Konk"};
    const char* buttons[] = {nullptr, "bPrikazOr", "bPrikazKop", "bKonk"};
    for (int m = 0; m < 4; ++m) {
        if (buttons[m])
            w.findChild<QPushButton*>(buttons[m])->click();
        const TOpening open = Opening(w);
        const TStat sw = Switching(*FormCharts);
        std::printf("| %s | %.1f / %.1f | %.1f / %.1f | %.1f / %.1f |\n", names[m],
                    open.First.Median, open.First.Max, open.Again.Median, open.Again.Max, sw.Median,
                    sw.Max);
        std::fflush(stdout);
        Shots(*FormCharts, shots, names[m]);
    }
    return 0;
}
