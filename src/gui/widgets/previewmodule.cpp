// The entry of the module abitron-preview.
#include "gui/widgets/tablepreview.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void AbitronPreviewTable(const TTable& table, QWidget* parent) {
    PreviewTable(table, parent);
}
