#pragma once
// A synthetic admission dataset shaped like the embedded one (46 lists, 702 places,
// 1,948 applicants, about 7,285 applications, ~40% originals), scaled by a factor.
#include <cstdint>

// Fills MC (plans times scale), MA and MB; everything reset.
void Synthesize(int scale, uint32_t seed = 2009);

// The duel: list 0 with 4 places, three applicants holding three of them, and two applicants
// with k priority-1 applications each to it, scores interleaved, so that they push each other
// out of the last place once per pass (2k passes); beside it an unused list of one place. The
// tests' duel (tests/support/random_dataset.h) in its plainest variant; everything reset.
void SynthesizeDuel(int k);
