#pragma once
// A synthetic admission dataset shaped like the embedded one (46 lists, 702 places,
// 1,948 applicants, about 7,285 applications, ~40% originals), scaled by a factor.
#include <cstdint>

// Fills MC (plans times scale), MA and MB; everything reset.
void Synthesize(int scale, uint32_t seed = 2009);
