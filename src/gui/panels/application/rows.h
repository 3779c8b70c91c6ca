#pragma once
// Helpers of the priority rows' boxes that need no panel: the selected text, the faculty of a
// specialty, the copy of a box's items.
#include <string>

class QComboBox;
class QObject;
class QString;

// The text of a box's selected item; empty without selection (or without box).
QString BoxText(const QComboBox* box);
// True when the box has a selected item.
bool HasChoice(const QComboBox* box);

// Name of the faculty group whose own list holds the specialty item text t; empty if none.
std::string FakOfSpec(const std::string& t);
// The destination's items become a copy of the source's, with its number of lines shown.
void CopyItems(QComboBox* destination, const QComboBox* source);
