#pragma once
// Where a table for people goes: a file the user names (XLSX or PDF, by the name's suffix or
// the chosen filter) or the printer, through the print preview. Every window with a list to
// publish comes here with its table.
#include "io/table.h"

#include <QString>

class QWidget;

// Asks for the file (starting in startFolder, else the home folder) and writes the table
// there, telling the outcome in a message. Returns the folder of the chosen file, empty when
// the user cancelled.
QString SaveTable(const TTable& table, const QString& startFolder);

// Shows the table in the print preview (over parent), printed from there.
void PrintTable(const TTable& table, QWidget* parent);
