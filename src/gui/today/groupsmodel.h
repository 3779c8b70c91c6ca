#pragma once
// The rows of the grid sgTodayGroups: one per group in the order of groups.csv, with its
// plan published and final, enrolled, vacant, the passing total and the ties; a group whose
// places moved says how in its tooltip.
#include "dataset/today_day.h"
#include "gui/today/texttable.h"

void FillGroups(TTextTable& table, const TTodayDay& day);
