#pragma once
// The result hints of the user's priority rows: after a run each painted row tells in its
// tooltip why it passes or fails. A hint lives as long as the row's result colour: it is
// cleared with the colours and never shown on a box in the window colour. It does not take
// the box's own tooltip away; that one follows below the hint.
#include <QString>

class QWidget;
class TApplicationPanel;
struct TFormValues;

// The hint of one box; an empty text clears it.
void SetResultHint(QWidget* box, const QString& hint);
// The hint the box shows now: empty without one or once the box has lost its result colour.
QString ResultHint(const QWidget* box);

// After a run: the hints of the rows ShowMy paints, from the explanation of the user's
// applications for the run on screen. form holds the specialty texts of the five rows.
void ShowRowHints(TApplicationPanel& panel, const TFormValues& form);
// The ten boxes without hints.
void ClearRowHints(TApplicationPanel& panel);
