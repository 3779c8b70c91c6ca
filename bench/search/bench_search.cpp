// Times a search of all lists that finds nothing: both passes visit every data cell of the
// reserve list and of every specialty grid. Measured after each of the three runs, at the
// dataset's size and at larger scales (the plans scaled alike, so that demand per place stays).
//
//   bench_search [scale ...]      (default: 1 10)
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "gui/panels/results/search.h"
#include "gui/widgets/answering_dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/stringgrid.h"
#include "gui/window/program.h"
#include "gui/window/runs.h"
#include "gui/window/unitmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Dialogs answered at once, for the whole run.
TAnsweringDialogs& Answering() {
    static TAnsweringDialogs dialogs;
    return dialogs;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct TRun {
    const char* Button;
    const char* Title;
};

const TRun kRuns[] = {
    {"bPrikazOr", "originals"},
    {"bPrikazKop", "originals and copies"},
    {"bKonk", "all applications"},
};

void BenchScale(int scale, int repeats) {
    TFormMain form;
    const TGeneratedDataset data = Generate(scale, kDatasetSeed);
    for (TMC& list : MC) {
        list.Plan = static_cast<uint16_t>(list.Plan * scale);
        list.Items.assign(list.Plan, -1);
    }
    LoadData(data.LinesA, data.LinesB);
    form.findChild<QLineEdit*>("eFind")->setText(
        Q("E001")); // the user's number: the dataset never holds it

    for (const TRun& run : kRuns) {
        form.findChild<QPushButton*>(run.Button)->click();
        long rows = 0;
        long cells = 0;
        for (const TStringGrid* grid : form.SearchGrids()) {
            rows += grid->RowCount() - 1;
            cells += static_cast<long>(grid->RowCount() - 1) * (grid->ColCount() - 1);
        }
        int misses = 0;
        Answering().OnMessage = [&](const std::string&) { ++misses; };
        std::vector<double> times;
        for (int k = 0; k < repeats; ++k) {
            const auto start = Clock::now();
            form.sbFindAllClick(form.findChild<QToolButton*>("sbFindAll"));
            times.push_back(Ms(Clock::now() - start));
        }
        Answering().OnMessage = [](const std::string&) {};
        if (misses != repeats)
            std::fprintf(stderr, "unexpected hit after %s\n", run.Title);
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%5dx  %-22s %8ld %9ld %9.2f %9.2f %8.1f\n", scale, run.Title, rows, cells,
                    times.front(), median, median * 1e6 / (2.0 * cells));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    Answering().OnMessage = [](const std::string&) {}; // "Списки сформированы!" after every run
    UseFastRuns(true);                                 // same lists, fit for the larger scales

    std::vector<int> scales;
    for (int i = 1; i < argc; ++i)
        scales.push_back(std::max(1, std::atoi(argv[i])));
    if (scales.empty())
        scales = {1, 10};

    std::printf("%6s  %-22s %8s %9s %9s %9s %8s\n", "scale", "after run", "rows", "cells", "min ms",
                "median ms", "ns/cell");
    for (int scale : scales)
        BenchScale(scale, scale >= 10 ? 5 : 21);
    return 0;
}
