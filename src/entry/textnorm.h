#pragma once
// Cleaning of typed names and small string routines, on Windows-1251 byte strings.
#include <string>

// Every word gets a capital first letter and small letters after it (the program's own
// alphabets); a word starts at the beginning and after every blank and hyphen. Then the text
// is trimmed, blank runs are folded (OneSpace) and the blanks around hyphens tidied (DashSpace).
std::string CapWords(const std::string& text);
// Drops leading blanks and folds every run of blanks into one; one trailing blank may remain.
std::string OneSpace(const std::string& text);
// Once any hyphen stands after a blank, every hyphen gets a blank after it (dashes);
// otherwise blanks right after hyphens go (joining hyphens).
std::string DashSpace(const std::string& text);
// The pattern of the characters a clean name keeps: Cyrillic letters, blank and hyphen.
inline constexpr const char* kFIOChars = "& -";
// The clean form of a surname, first name or patronymic: capitalised, only the characters of
// kFIOChars, no hyphens at the ends, trimmed.
std::string NormFIO(const std::string& text);
// The characters NormFIO drops from text because kFIOChars does not allow them, each once, in
// the order of their first occurrence; blanks, control characters, a change of case and the
// hyphens tidied at the ends are no loss and do not count.
std::string FIODropped(const std::string& text);
// Removes ch from the front (TrimLeftChar) or the end (TrimRightChar) as long as it is there.
std::string TrimLeftChar(char ch, const std::string& text);
std::string TrimRightChar(char ch, const std::string& text);
// A multi-line text on one line: each run of control characters becomes one blank, never a
// leading one and never right after a blank.
std::string MemoLine(const std::string& text);
