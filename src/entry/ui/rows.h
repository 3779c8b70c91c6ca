#pragma once
// The five priority rows of the application form: each a faculty box and a specialty box.
// These routines act on the one main window (FormMain) and address the boxes by row number.
#include <string>

class QComboBox;
class QObject;
class QString;

// The faculty box (c116i .. c120i) and the specialty box (c121r .. c125r) of row 1 to 5;
// none for any other number or when there is no main window.
QComboBox* FakBox(int row);
QComboBox* SpecBox(int row);
// Row number 1 to 5 of a faculty box / specialty box; 0 for any other control.
int FakRow(const QObject* box);
int SpecRow(const QObject* box);

// The text of a box's selected item; empty without selection (or without box).
QString BoxText(const QComboBox* box);
// True when the box has a selected item.
bool HasChoice(const QComboBox* box);

// Refills the specialty box of the row from its faculty: the faculty's own specialties, or every
// specialty of the catalogue when the row has no faculty. The box ends without selection.
void FillSpecBox(int row);
// Name of the faculty group whose own list holds the specialty item text t; empty if none.
std::string FakOfSpec(const std::string& t);
// The destination's items become a copy of the source's, with its number of lines shown.
void CopyItems(QComboBox* destination, const QComboBox* source);
