#pragma once
// What a screen reader hears of a drop-down list: Qt on Linux names a combo box by the item it
// shows and leaves the label to a relation, so two boxes showing "ТЭФ" sound alike. A box given
// an accessible name is announced by that name, its item being its value.

// Installs the interface for TDropDownList once; later calls do nothing.
void InstallDropDownAccessible();
