// PrintTable with the print preview linked in (the tests).
#include "gui/widgets/tablefile.h"
#include "gui/widgets/tablepreview.h"

void PrintTable(const TTable& table, QWidget* parent) {
    PreviewTable(table, parent);
}
