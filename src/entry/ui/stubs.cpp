// STUBS: placeholders for the handlers and methods of the application entry, so that the
// window links before they are written. Each body is to be replaced by the real one (and this
// file removed once all of them are). bAddKeyPress is already the real one.
#include "app/unitmain.h"

#include <QAbstractButton>

void TFormMain::FakChange(QObject*) {}
void TFormMain::SpecChange(QObject*) {}
void TFormMain::sbDelSpecClick(QObject*) {}
void TFormMain::FilterSpecRow(int) {}
void TFormMain::FilterSpecAll(int) {}
void TFormMain::FakBySpec(int) {}
QLineEdit* TFormMain::EkzEdit(const std::string&) {
    return nullptr;
}
void TFormMain::ResetColor() {}
void TFormMain::ColorSpec(const std::string&) {}
void TFormMain::ColorEkz() {}
void TFormMain::ColorMyReset() {}
void TFormMain::DelSpaceSpec() {}
void TFormMain::FIOExit(QObject*) {}
void TFormMain::AttBalExit(QObject*) {}
void TFormMain::CheckEkz(const std::string&) {}
void TFormMain::CheckForm() {}
void TFormMain::bAddClick(QObject*) {}
void TFormMain::StoreMy(uint16_t) {}
uint16_t TFormMain::LgotaType() {
    return 0;
}
std::string TFormMain::EkzBal(const std::string&) {
    return "0";
}
int32_t TFormMain::ProfBal(const std::string&) {
    return 0;
}
int32_t TFormMain::SumBal(const std::string&) {
    return 0;
}
void TFormMain::ShowMy() {}

// Enter in the registration button registers exactly as a click does: the button clicks
// itself, so bAddClick runs once, with the button as sender.
void TFormMain::bAddKeyPress(QObject* sender, char& key) {
    if (key != 13)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        button->click();
    else
        bAddClick(sender);
}
