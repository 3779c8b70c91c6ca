// The user's chances in the window on the embedded day, with five applications of the user
// to crowded lists, each too weak to pass, so that every row needs the search for the points
// it lacks:
// - the rows' hints after a run (ShowMy: colours and hints),
// - a refresh of the window "Мои шансы" (three modes on copies, the grid written and fitted),
// - a run from its menu item to its closing message, with that window closed and open.
//
//   bench_chances [REPS]      default 20; prints medians and the slowest of REPS rounds
#include "data/lists.h"
#include "data/model.h"
#include "gui/chances/formchances.h"
#include "gui/widgets/answering_dialogs.h"
#include "gui/widgets/qtext.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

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

double Ms(TClock::time_point from, TClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct TTimes {
    double Median = 0;
    double Slowest = 0;
};

TTimes Time(int reps, const std::function<void()>& f) {
    std::vector<double> v;
    for (int r = 0; r < reps; ++r) {
        const auto a = TClock::now();
        f();
        v.push_back(Ms(a, TClock::now()));
    }
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

// The user's applicant and his five applications, as a registration stores them, and the
// five specialty boxes showing them.
void AddUser(TFormMain& w) {
    TMA a;
    a.RegNom = std::string(kMyRegNom);
    a.FIO = "User U.U.";
    a.Orig = 1;
    a.AttBal = 400;
    MA.push_back(a);
    const auto abit = int32_t(MA.size() - 1);
    const int32_t lists[] = {0, 11, 10, 14, 29};
    const std::vector<std::string> items = ChainItems();
    for (int p = 1; p <= 5; ++p) {
        MB.push_back({abit, uint16_t(p), lists[p - 1], 150, 50});
        QComboBox* box = w.SpecBox(p);
        box->setCurrentIndex(box->findText(Q(items[size_t(lists[p - 1])])));
    }
    w.MyState() = 2;
}

void Print(const char* what, const TTimes& t) {
    std::printf("  %-52s median %7.2f ms, slowest %7.2f ms\n", what, t.Median, t.Slowest);
}

} // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    Answering().OnMessage = [](const std::string&) {};

    TFormMain w;
    AddUser(w);
    QAction* run = w.findChild<QAction*>("mPrikazKop");
    run->trigger();

    std::printf("embedded day, %zu applicants, %zu applications; the user's 5 applications\n",
                MA.size(), MB.size());
    Print("hints and colours of the rows (ShowMy)", Time(reps, [&] { w.ShowMy(); }));
    Print("run \"originals and copies\", chances window closed",
          Time(reps, [&] { run->trigger(); }));
    w.findChild<QAction*>("mChances")->trigger();
    TFormChances* chances = w.FormChances();
    Print("refresh of the chances window (3 modes, grid written)",
          Time(reps, [&] { chances->Refresh(); }));
    Print("run \"originals and copies\", chances window open", Time(reps, [&] { run->trigger(); }));
    std::printf("  (goal for the chances of five applications: under 100 ms)\n");
    return 0;
}
