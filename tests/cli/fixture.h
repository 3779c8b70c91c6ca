#pragma once
// Small hand-made datasets for the tests of the statistics, the reserve list and the CLI.
#include "data/model.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

struct TFixApp {
    int32_t Abit;
    uint16_t Prior;
    int32_t Spec;
    uint16_t SumBal = 200;
    uint16_t ProfBal = 60;
};

// A letter and a number: "L12".
inline std::string Numbered(char letter, size_t n) {
    std::string s = std::to_string(n);
    s.insert(s.begin(), letter);
    return s;
}

// Lists "L0", "L1", ... with the given plans; applicants "R000".. with the given originals.
inline void SetFixture(const std::vector<uint16_t>& plans, const std::vector<uint8_t>& origs,
                       const std::vector<TFixApp>& apps) {
    MC.clear();
    for (size_t k = 0; k < plans.size(); ++k) {
        TMC c;
        c.Code = Numbered('L', k);
        c.Plan = plans[k];
        c.Items.assign(c.Plan, -1);
        MC.push_back(c);
    }
    MA.clear();
    for (size_t i = 0; i < origs.size(); ++i) {
        TMA a;
        char reg[8];
        std::snprintf(reg, sizeof reg, "R%03u", static_cast<unsigned>(i % 1000));
        a.RegNom = reg;
        a.FIO = Numbered('F', i);
        a.Orig = origs[i];
        a.AttBal = 400;
        MA.push_back(a);
    }
    MB.clear();
    for (const TFixApp& f : apps)
        MB.push_back({f.Abit, f.Prior, f.Spec, f.SumBal, f.ProfBal});
}

inline QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
