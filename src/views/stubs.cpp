// STUBS: placeholders for the handlers of the result views, the search and the competition
// runs, so that the window links before they are written. Each body is to be replaced by the
// real one (and this file removed once all of them are).
#include "app/unitmain.h"

#include <QPainter>
#include <QRect>

// --- search ---
bool TFormMain::FindInTable(TStringGrid*) {
    return false;
}
void TFormMain::sbFindClick(QObject*) {}
void TFormMain::sbFindAllClick(QObject*) {}
void TFormMain::eFindKeyPress(QObject*, char&) {}
