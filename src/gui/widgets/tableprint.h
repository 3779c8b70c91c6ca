#pragma once
// A table for people on paper or in a PDF file (Qt's print support): the heading, then the
// rows under the column titles, which every page repeats. Each column is as wide as in the
// window or as its longest text, and the whole table is made smaller where that is wider than
// the page.
#include "io/table.h"

#include <QString>

class QPagedPaintDevice;

// Paints the table onto the pages of device (a printer, a PDF writer), from its first page on.
// False when the device cannot be painted on.
bool PaintTable(const TTable& table, QPagedPaintDevice& device);

// Writes the table as a PDF file of A4 pages (landscape where the columns need it); an
// existing file is replaced only once the whole file has been written. False with the reason
// in words.
bool WriteTablePdf(const TTable& table, const QString& path, QString* reason);

// The page orientation a table fits best: landscape where its columns are wider than a
// portrait page.
bool WantsLandscape(const TTable& table);
