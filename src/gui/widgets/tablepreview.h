#pragma once
// The print preview of a table for people (Qt's print support), printed from there. The
// program reaches it through PrintTable (tablefile.h): linked in, or in the module
// abitron-preview that the program loads when it first prints, so that its start does not
// load Qt's print support.
#include "io/table.h"

class QWidget;

// Shows the table in the print preview (over parent), printed from there.
void PreviewTable(const TTable& table, QWidget* parent);

// The module's entry: PreviewTable under a name the program finds.
extern "C" void AbitronPreviewTable(const TTable& table, QWidget* parent);
