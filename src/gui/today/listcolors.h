#pragma once
// The colours of today's lists, as the 2009 lists paint theirs: light green for an enrolled
// entry, light red for one that does not pass, light blue for the applicant looked for. The
// text on them is one that reads on them, in a dark theme too, where the palette's own text
// is light.
#include "gui/widgets/colors.h"
#include "today/enrol.h"

#include <QColor>

// The background of an entry of that status; invalid for the view's own.
QColor StatusBackground(today::TStatus s);
// The background of the applicant looked for.
QColor FoundBackground();
// The colour of the line under the last enrolled entry.
QColor EdgeLineColor();
// The text on these backgrounds: TextOn of widgets/colors.h.
