/*
 * Counts the statistics table's figures by scanning the global lists MA, MB and MC afresh on each
 * call, with nothing cached. A kind argument selects the condition, and the text variants only
 * format the numeric results. ComputeStat arranges the numbers by row and derives the ratio last,
 * from rows it has already filled.
 */
#include "konk/stats.h"

#include "data/model.h"
#include "text/cp1251.h"

#include <cmath>
#include <vector>

int64_t CountAbitN(int kind) {
    int64_t n = 0;
    switch (kind) {
    case 0:
        return static_cast<int64_t>(MA.size());
    case 1:
    case 2:
        // Comparing the two truth values picks the half: kind 1 adds the nonzero Orig, kind 2 the
        // zero ones, so both sum to MA.size().
        for (const TMA& a : MA)
            n += (a.Orig != 0) == (kind == 1);
        return n;
    case 3:
    case 4:
        // Place 0 already counts as placed; only negative values are unplaced.
        for (const TMA& a : MA)
            if ((a.Place >= 0) == (kind == 3) && (!OnlyOrig || a.Orig != 0))
                ++n;
        return n;
    default:
        return 0;
    }
}

int64_t CountAppsN(int kind) {
    if (kind == 0)
        return static_cast<int64_t>(MB.size());
    if (kind != 1 && kind != 2)
        return 0;
    int64_t n = 0;
    for (const TMB& b : MB) {
        // An application whose applicant does not exist belongs to neither half.
        if (b.Abit < 0 || static_cast<size_t>(b.Abit) >= MA.size())
            continue;
        n += (MA[b.Abit].Orig != 0) == (kind == 1);
    }
    return n;
}

int64_t CountPlacesN(int kind) {
    int64_t n = 0;
    // An overfilled list adds nothing, so it cannot hide vacancies elsewhere: plans 10 and 5 with
    // counts 12 and 3 give 2, not 0.
    for (const TMC& c : MC) {
        if (kind == 1)
            n += c.Plan;
        else if (kind == 3 && c.Count < c.Plan)
            n += c.Plan - c.Count;
    }
    return n;
}

std::string CountAbit(int kind) {
    return std::to_string(CountAbitN(kind));
}
std::string CountApps(int kind) {
    return std::to_string(CountAppsN(kind));
}
std::string CountPlaces(int kind) {
    return std::to_string(CountPlacesN(kind));
}

namespace {

const std::vector<std::string>& Labels() {
    // The index is the row number, so the order must match the Count indices in ComputeStat.
    static const std::vector<std::string> labels = {
        W("Параметр"),
        W("План приема, чел."),
        W("Абитуриентов в базе, чел."),
        W(" - из них оригиналов, чел."),
        W(" - из них копий, чел."),
        W("Заявлений по специальностям, шт."),
        W(" - из них оригиналов, шт."),
        W(" - из них копий, шт."),
        W("Прошли по конкурсу, чел."),
        W("Не прошли по конкурсу, чел."),
        W("Вакантных мест, шт."),
        W("Конкурс по ПАЛВИС, чел./место"),
    };
    return labels;
}

} // namespace

const std::string& StatLabel(int row) {
    // Static because a reference to it is returned.
    static const std::string none;
    const auto& labels = Labels();
    if (row < 0 || static_cast<size_t>(row) >= labels.size())
        return none;
    return labels[row];
}

const std::string& StatValueCaption() {
    static const std::string caption = W("Значение");
    return caption;
}

double StatRatio(int64_t placed, int64_t unplaced, int64_t plan) {
    if (plan <= 0)
        return 0;
    // For example, 1 applicant for 8 places is 0.125, scaled to 12.5, rounded to 12 and returned
    // as 0.12.
    const double ratio = static_cast<double>(placed + unplaced) / static_cast<double>(plan);
    // nearbyint under the default rounding mode sends an exact half to the even neighbour.
    return std::nearbyint(ratio * 100) / 100;
}

TStatFigures ComputeStat() {
    TStatFigures f;
    f.Count[1] = CountPlacesN(1);
    f.Count[2] = CountAbitN(0);
    f.Count[3] = CountAbitN(1);
    f.Count[4] = CountAbitN(2);
    f.Count[5] = CountAppsN(0);
    f.Count[6] = CountAppsN(1);
    f.Count[7] = CountAppsN(2);
    f.Count[8] = CountAbitN(3);
    f.Count[9] = CountAbitN(4);
    f.Count[10] = CountPlacesN(3);
    f.Ratio = StatRatio(f.Count[8], f.Count[9], f.Count[1]);
    return f;
}
