/*
 * Holds the process-wide arrays that loading fills and the exports read, the run flags, and
 * lookups from list code to index and benefit kind to name.
 */
#include "data/model.h"

#include "text/cp1251.h"

std::vector<TMA> MA;
std::vector<TMB> MB;
std::vector<TMC> MC;
bool OnlyOrig = true;
bool AllApps = false;

uint8_t SpecIndex(const std::string& code) {
    uint8_t i = 0;
    // The counter is 8-bit: lists beyond the 256th are never reached.
    for (size_t k = 0; k < MC.size() && k < 256; ++k, ++i)
        if (MC[k].Code == code)
            return i;
    // Also the result for a match in list 0, so callers cannot tell the two apart.
    return 0;
}

std::string LgotaName(int kind) {
    switch (kind) {
    case 1:
        return W("Преимущество");
    case 2:
        return W("Вне конкурса");
    case 3:
        return W("Без экзаменов");
    default:
        return {};
    }
}
