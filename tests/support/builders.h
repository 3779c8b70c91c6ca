#pragma once
// The one builder of small hand-made datasets: a few lists with tiny plans, a few applicants,
// their applications, straight into MA, MB and MC. Plain C++ (the benchmarks use it too).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/model.h"

namespace fx {

// Empties MA and MB and creates one list per plan, reset.
inline void Lists(std::vector<int> plans) {
    MA.clear();
    MB.clear();
    MC.clear();
    for (size_t k = 0; k < plans.size(); ++k) {
        TMC l;
        l.Code = "L";
        l.Code += std::to_string(k);
        l.Plan = uint16_t(plans[k]);
        l.Items.assign(l.Plan, -1);
        MC.push_back(l);
    }
}

// Appends an applicant and returns its index.
inline int32_t Abit(int orig = 1, int attBal = 400, int lgota = 0) {
    TMA a;
    char reg[8];
    std::snprintf(reg, sizeof reg, "A%03u", unsigned(MA.size() % 1000));
    a.RegNom = reg;
    a.FIO = "Test A.B.";
    a.Orig = uint8_t(orig);
    a.AttBal = uint16_t(attBal);
    a.Lgota = uint16_t(lgota);
    MA.push_back(a);
    return int32_t(MA.size() - 1);
}

// Appends an application and returns its index in MB.
inline int32_t App(int32_t abit, int prior, int spec, int sumBal = 150, int profBal = 50) {
    TMB b;
    b.Abit = abit;
    b.Prior = uint16_t(prior);
    b.Spec = spec;
    b.SumBal = uint16_t(sumBal);
    b.ProfBal = uint16_t(profBal);
    MB.push_back(b);
    return int32_t(MB.size() - 1);
}

} // namespace fx

// One application of a table-shaped fixture.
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

// The whole dataset as a table: lists "L0", "L1", ... with the given plans; applicants
// "R000", ... named "F0", ... with the given originals; the applications in order.
inline void SetFixture(const std::vector<uint16_t>& plans, const std::vector<uint8_t>& origs,
                       const std::vector<TFixApp>& apps) {
    fx::Lists(std::vector<int>(plans.begin(), plans.end()));
    for (size_t i = 0; i < origs.size(); ++i) {
        TMA& a = MA[static_cast<size_t>(fx::Abit(origs[i]))];
        char reg[8];
        std::snprintf(reg, sizeof reg, "R%03u", static_cast<unsigned>(i % 1000));
        a.RegNom = reg;
        a.FIO = Numbered('F', i);
    }
    for (const TFixApp& f : apps)
        fx::App(f.Abit, f.Prior, f.Spec, f.SumBal, f.ProfBal);
}
