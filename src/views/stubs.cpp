// STUBS: placeholders for the handlers of the result views, the search and the competition
// runs, so that the window links before they are written. Each body is to be replaced by the
// real one (and this file removed once all of them are).
#include "app/unitmain.h"

#include <QPainter>
#include <QRect>

// --- result views ---
void TFormMain::HeaderOB() {}
void TFormMain::CreateKonkTabs() {}
void TFormMain::FindReset() {}
void TFormMain::ShowRow(TStringGrid*, int, int) {}
void TFormMain::ShowKonk() {}
void TFormMain::ShowOB() {}
TStringGrid* TFormMain::ActiveGrid() {
    return nullptr;
}
TStringGrid* TFormMain::GridBySpec(const std::string&) {
    return nullptr;
}
void TFormMain::ColorDrawCell(TStringGrid*, int, int, QPainter&, const QRect&) {}
void TFormMain::ShowStat() {}
void TFormMain::sgStatDrawCell(TStringGrid*, int, int, QPainter&, const QRect&) {}

// --- search ---
bool TFormMain::FindInTable(TStringGrid*) {
    return false;
}
void TFormMain::sbFindClick(QObject*) {}
void TFormMain::sbFindAllClick(QObject*) {}
void TFormMain::eFindKeyPress(QObject*, char&) {}

// --- competition runs ---
void TFormMain::mPrikazClick(QObject*) {}
void TFormMain::ResetKonk() {}
