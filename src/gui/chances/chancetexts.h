#pragma once
// What the user reads about his chances: the hint of a priority row after a run and the cells
// of the "Мои шансы" grid, worded from the explanation rows of the core. No Qt: texts are
// Windows-1251, as everywhere in the program.
#include "konk/explain.h"
#include "konk/figures.h" // MyAbit, the user's applicant
#include "konk/mode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The mode whose run left these run flags (the lists on screen are that run's).
TMode ModeOfFlags(bool onlyOrig, bool allApps);

// The three modes in the order of the window's buttons.
inline constexpr std::array<TMode, 3> kChanceModes = {TMode::PrikazOr, TMode::PrikazKop,
                                                      TMode::Konk};

// One to three short lines, joined by '\n': passes or not and where he stands; the last place
// within the plan and his margin; what decided and the points he lacks. myLgota is the
// benefit kind of the applicant the row belongs to.
std::string ChanceHint(const TExplainRow& row, TMode mode, uint16_t myLgota);

// The cells of one mode in the "Мои шансы" grid.
struct TChanceCells {
    std::string Verdict; // "проходит", "не проходит"; "нужен оригинал" for a passing copy
    std::string Position; // "12" in the list; "(12)" where it would stand outside it
    std::string Edge; // total of the last place within the plan; "есть места" if not full
    std::string Margin;  // "+5", "0", "-3" against that place
    std::string Lacking; // points of total lacking; "не пройти" when no total passes
};
TChanceCells ChanceCells(const TExplainRow& row, TMode mode);
// The captions of the five cells, in that order.
const std::array<std::string, 5>& ChanceCellCaptions();

// The hint of each priority row for the run that MA, MB and MC hold (of mode): the user's
// application whose list code is that of the row's specialty item text; empty where he has
// none. The search for the lacking points runs the mode again on the arrays and puts back the
// lists of that run.
std::array<std::string, 5> MyRowHints(const std::array<std::string, 5>& specItems, TMode mode);

// The user's applications explained in each of the three modes, on copies of the arrays: the
// lists, places and run flags stay as they are. Index 0..2 as kChanceModes; empty rows before
// the first registration.
std::array<std::vector<TExplainRow>, 3> MyChances();
