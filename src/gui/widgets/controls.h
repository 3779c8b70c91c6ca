#pragma once
// Control helpers shared by the window's subsystems.
class QWidget;

// Shows a control: makes it visible and brings every page that encloses it to the front of its
// page control (a QTabWidget page or a TButtonPages page), up to the window.
void ShowControl(QWidget* control);
// True when the control could take the focus now: shown on screen, enabled, accepting focus.
bool CanFocus(const QWidget* control);
