/*
 * Turns a status, the searched applicant and the last-enrolled line into colours; statuses without
 * one give an invalid QColor, which callers test with isValid().
 */
#include "gui/today/listcolors.h"

#include "gui/widgets/colors.h"

QColor StatusBackground(today::TStatus s) {
    switch (s) {
    case today::TStatus::In:
        return VclColor(clLightGreen);
    case today::TStatus::Out:
        return VclColor(clLightRed);
    default:
        return {};
    }
}

QColor FoundBackground() {
    return VclColor(clLightBlue);
}

QColor EdgeLineColor() {
    return QColor(0xC0, 0x00, 0x00);
}
