#pragma once
// The text of the help page, line by line (Windows-1251).
#include <string>
#include <vector>

const std::vector<std::string>& HelpLines();
// The lines joined by line breaks, as the help memo shows them.
std::string HelpText();
