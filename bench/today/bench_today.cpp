// Times the phases of one today command on a today folder (for example one that
// `abitron-cli today convert` made of a synth dataset):
//   load     the three files read and checked
//   rank     every group's ranked list
//   enrol    deferred acceptance with the transfers
//   lists    the lists table written to /dev/null
//   explain  the answers for one applicant (the first with applications)
// Prints one CSV row: applicants,applications,load,rank,enrol,lists,explain (seconds).
#include "io/csv_out.h"
#include "io/today_folder.h"
#include "io/today_tables.h"
#include "today/answers.h"

#include <chrono>
#include <cstdio>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point from) {
    return std::chrono::duration<double>(TClock::now() - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_today DIR\n");
        return 2;
    }
    today::TData data;
    std::vector<std::string> faults;
    auto t = TClock::now();
    if (!ReadTodayFolder(argv[1], data, faults)) {
        for (const std::string& f : faults)
            std::fprintf(stderr, "%s\n", f.c_str());
        return 2;
    }
    const double load = Seconds(t);
    t = TClock::now();
    const today::TRanking ranking = today::RankGroups(data);
    const double rank = Seconds(t);
    t = TClock::now();
    const today::TRunOptions options;
    const today::TEnrolment enrolment = today::Enrol(data, ranking, options);
    const double enrol = Seconds(t);
    std::FILE* null = std::fopen("/dev/null", "wb");
    t = TClock::now();
    {
        TCsvOut out(null);
        WriteTodayLists(out, data, ranking, enrolment);
        out.Flush();
    }
    const double lists = Seconds(t);
    std::fclose(null);
    const int32_t who = data.Applications.empty() ? -1 : data.Applications.front().Applicant;
    t = TClock::now();
    if (who >= 0)
        today::Explain(data, ranking, enrolment, options, who);
    const double explain = Seconds(t);
    std::printf("%zu,%zu,%.3f,%.3f,%.3f,%.3f,%.3f\n", data.Applicants.size(),
                data.Applications.size(), load, rank, enrol, lists, explain);
    return 0;
}
