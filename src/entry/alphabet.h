#pragma once
// The program's own two Cyrillic alphabets, 33 letters each, mapped by position. Case is never
// taken from the locale, and Latin letters are never case-mapped.
#include <string>

// "абвгдеёжзийклмнопрстуфхцчшщьыъэюя"
const std::string& SmallLetters();
// "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ"
const std::string& CapitalLetters();

// The capital at the small letter's position; any other character unchanged.
char ToCapital(char c);
// The small letter at the capital's position; any other character unchanged.
char ToSmall(char c);
