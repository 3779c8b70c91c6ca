#pragma once
// The embedded one-day dataset: packed applicant lines and application lines.
// Lines may hold any byte (CR, LF and NUL included), so each keeps its own length.
#include <string>
#include <vector>

const std::vector<std::string>& MemoA(); // one line per applicant
const std::vector<std::string>& MemoB(); // one line per application, grouped by applicant
