// The window's handlers that belong to a panel: each passes the call on.
#include "gui/window/unitmain.h"

#include "gui/panels/application/apppanel.h"
#include "gui/panels/results/resultviews.h"

#include <QColor>

// The list goes out by const reference: callers read it without a copy made here and cannot change
// it through this call.
const std::vector<QWidget*>& TFormMain::FormFields() const {
    return App_->Fields();
}
// A writable reference to the panel's own search state, so what a caller assigns is seen by Views_
// at once.
TFind& TFormMain::Find() {
    return Views_->Find;
}
// Assigning through this reference changes the panel's field and nothing else: no colour is
// refreshed. ShowNewData sets the same field to 1 and then calls ColorMyReset itself.
uint16_t& TFormMain::MyState() {
    return App_->MyState;
}
// Writable like MyState: there is no second copy in the window to keep in step.
uint8_t& TFormMain::ErrLevel() {
    return App_->ErrLevel;
}

// --- result views ---
void TFormMain::HeaderOB() {
    // When new data come in, ShowNewData calls this after ResetKonk and before FindReset, ShowOB
    // and ShowStat, with OnlyOrig and AllApps already set.
    Views_->HeaderOB();
}
void TFormMain::CreateKonkTabs() {
    Views_->CreateKonkTabs();
}
void TFormMain::FindReset() {
    Views_->FindReset();
}
void TFormMain::ShowRow(TStringGrid* grid, int row, int app) {
    Views_->ShowRow(grid, row, app);
}
void TFormMain::ShowKonk() {
    Views_->ShowKonk();
}
void TFormMain::ShowOB() {
    Views_->ShowOB();
}
TStringGrid* TFormMain::ActiveGrid() {
    return Views_->ActiveGrid();
}
TStringGrid* TFormMain::GridBySpec(const std::string& code) {
    return Views_->GridBySpec(code);
}
void TFormMain::ColorDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                              const QRect& rect) {
    // The painter is the caller's own, passed by reference, so any pen, brush or font changed
    // while drawing stays changed for the caller unless it is restored.
    Views_->ColorDrawCell(sender, col, row, painter, rect);
}
QColor TFormMain::ListCellFill(const TStringGrid* grid, int col, int row) {
    return Views_->ListCellFill(grid, col, row);
}
bool TFormMain::ListRowBold(const TStringGrid* grid, int row) {
    return Views_->ListRowBold(grid, row);
}
void TFormMain::ShowStat() {
    Views_->ShowStat();
}
void TFormMain::sgStatDrawCell(TStringGrid* sender, int col, int row, QPainter& painter,
                               const QRect& rect) {
    Views_->sgStatDrawCell(sender, col, row, painter, rect);
}
void TFormMain::ResetKonk() {
    Views_->ResetKonk();
}

// --- search ---
bool TFormMain::FindInTable(TStringGrid* grid) {
    return Views_->FindInTable(grid);
}
void TFormMain::sbFindClick(QObject* sender) {
    Views_->sbFindClick(sender);
}
void TFormMain::sbFindAllClick(QObject* sender) {
    Views_->sbFindAllClick(sender);
}
void TFormMain::eFindKeyPress(QObject* sender, char& key) {
    // The key goes both ways: eventFilter passes the typed Windows-1251 character, 13 for Enter,
    // and swallows the key press if it comes back as 0. A copy here instead of the reference would
    // lose that answer.
    Views_->eFindKeyPress(sender, key);
}
std::vector<TStringGrid*> TFormMain::SearchGrids() const {
    // The vector is the caller's own, but its pointers lead to the grids themselves, so changes
    // made through them show on screen.
    return Views_->SearchGrids();
}

// --- application entry ---
void TFormMain::FakChange(QObject* sender) {
    App_->FakChange(sender);
}
void TFormMain::SpecChange(QObject* sender) {
    App_->SpecChange(sender);
}
void TFormMain::sbDelSpecClick(QObject* sender) {
    App_->sbDelSpecClick(sender);
}
void TFormMain::FilterSpecRow(int row) {
    App_->FilterSpecRow(row);
}
void TFormMain::FilterSpecAll(int row) {
    App_->FilterSpecAll(row);
}
void TFormMain::FakBySpec(int row) {
    App_->FakBySpec(row);
}
QLineEdit* TFormMain::EkzEdit(const std::string& name) {
    return App_->EkzEdit(name);
}
void TFormMain::ResetColor() {
    App_->ResetColor();
}
void TFormMain::ColorSpec(const std::string& path) {
    App_->ColorSpec(path);
}
void TFormMain::ColorEkz() {
    App_->ColorEkz();
}
void TFormMain::ColorMyReset() {
    App_->ColorMyReset();
}
void TFormMain::DelSpaceSpec() {
    App_->DelSpaceSpec();
}
void TFormMain::FIOExit(QObject* sender) {
    App_->FIOExit(sender);
}
void TFormMain::AttBalExit(QObject* sender) {
    App_->AttBalExit(sender);
}
void TFormMain::CheckEkz(const std::string& path) {
    App_->CheckEkz(path);
}
void TFormMain::CheckForm() {
    App_->CheckForm();
}
void TFormMain::MarkError(QObject* control, int level) {
    App_->MarkError(control, level);
}
void TFormMain::bAddClick(QObject* sender) {
    App_->bAddClick(sender);
}
void TFormMain::bAddKeyPress(QObject* sender, char& key) {
    // The key is handed back as in eFindKeyPress, but eventFilter swallows Enter here even when it
    // is not set to 0, since Enter reaching the button would click it again.
    App_->bAddKeyPress(sender, key);
}
void TFormMain::StoreMy(uint16_t state) {
    App_->StoreMy(state);
}
uint16_t TFormMain::LgotaType() {
    return App_->LgotaType();
}
std::string TFormMain::EkzBal(const std::string& name) {
    return App_->EkzBal(name);
}
int32_t TFormMain::ProfBal(const std::string& path) {
    return App_->ProfBal(path);
}
int32_t TFormMain::SumBal(const std::string& path) {
    return App_->SumBal(path);
}
void TFormMain::ShowMy() {
    App_->ShowMy();
}
QComboBox* TFormMain::FakBox(int row) const {
    // The const covers the window only: the box returned can still be changed by the caller.
    return App_->FakBox(row);
}
QComboBox* TFormMain::SpecBox(int row) const {
    return App_->SpecBox(row);
}
int TFormMain::FakRow(const QObject* box) const {
    // Takes a plain QObject, so a handler can pass its sender without a cast.
    return App_->FakRow(box);
}
int TFormMain::SpecRow(const QObject* box) const {
    return App_->SpecRow(box);
}
