// Times the window "Конкурсные списки по нынешним правилам" on a today folder: opening it
// (read, ranked and enrolled behind the progress dialog, every part filled), selecting the
// largest group, finding a code (his applications explained, the list scrolled to him) and
// switching the view there and back. The goals: at `today convert` of synth --scale 10 each
// command after the opening under 50 ms; at scale 100 the opening under 1 s.
#include "gui/today/formtoday.h"
#include "gui/widgets/answering_dialogs.h"
#include "gui/window/program.h"
#include "gui/window/unitmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Time(int repeats, const std::function<void()>& command) {
    std::vector<double> t;
    for (int i = 0; i < repeats; ++i) {
        const auto a = TClock::now();
        command();
        QApplication::processEvents();
        t.push_back(std::chrono::duration<double, std::milli>(TClock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_today_window TODAY_FOLDER [REPEATS]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitApplication();
    TAnsweringDialogs dialogs;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    TFormMain main;
    main.mTodayClick(nullptr);
    TFormToday& t = *main.FormToday();

    bool opened = true;
    const double open = Time(repeats, [&] { opened = t.OpenFolder(folder) && opened; });
    if (!opened) {
        std::fprintf(stderr, "bench_today_window: %s not opened\n", argv[1]);
        return 1;
    }
    const today::TData& d = t.Day().Data;
    const today::TRanking& r = t.Day().Ranking;
    int32_t largest = 0;
    for (size_t g = 0; g < d.Groups.size(); ++g)
        if (r.Start[g + 1] - r.Start[g] > r.Start[size_t(largest) + 1] - r.Start[size_t(largest)])
            largest = int32_t(g);
    int32_t other = largest == 0 && d.Groups.size() > 1 ? 1 : 0;
    bool flip = false;
    const double select = Time(repeats, [&] { t.SelectGroup((flip = !flip) ? largest : other); });
    // The applicant with the most applications, one of the last in the file.
    int32_t who = int32_t(d.Applicants.size()) - 1;
    for (int32_t a = who; a >= 0 && a + 2000 > who; --a)
        if (r.ApplicantStart[size_t(a) + 1] - r.ApplicantStart[size_t(a)] >
            r.ApplicantStart[size_t(who) + 1] - r.ApplicantStart[size_t(who)])
            who = a;
    auto* box = t.findChild<QLineEdit*>("eTodayCode");
    {
        const std::string_view code = d.Applicants[size_t(who)].Code;
        box->setText(QString::fromUtf8(code.data(), qsizetype(code.size())));
    }
    const double find = Time(repeats, [&] { t.FindCode(); });
    auto* all = t.findChild<QRadioButton*>("rbTodayAll");
    auto* consent = t.findChild<QRadioButton*>("rbTodayConsent");
    const double view = Time(repeats, [&] { (all->isChecked() ? consent : all)->click(); });
    std::printf("groups %zu, applicants %zu, applications %zu, largest group %u\n", d.Groups.size(),
                d.Applicants.size(), d.Applications.size(),
                r.Start[size_t(largest) + 1] - r.Start[size_t(largest)]);
    std::printf("open %.1f ms, select group %.1f ms, find code %.1f ms, switch view %.1f ms\n",
                open, select, find, view);
    return 0;
}
