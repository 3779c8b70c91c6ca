#pragma once
// Menu mnemonics: the underlined letter that Alt (or the open menu) takes, marked by "&" in
// the caption Qt holds. The visible caption is the same text without the mark.
#include <QString>

// The caption with its first letter equal to letter marked ("Выход", "х" -> "Вы&ход"); the
// caption unchanged when it has no such letter.
QString WithMnemonic(const QString& caption, const QString& letter);
// The caption as the user reads it: single "&" marks dropped, "&&" as one "&".
QString VisibleCaption(const QString& caption);
