#pragma once
// The 2009 day (or any 2009-format dataset) under today's rules, converted deterministically:
// the built-in demo of every today window and command.
#include "today/model.h"

namespace today {

// Converts MA, MB and MC with the catalogue as they are now (the user's registered
// application included).
TData ConvertFrom2009();

} // namespace today
