#pragma once
// What the form tells its user about a field, in Russian (Windows-1251): what the field's rule
// asks for, and why a value failed its check. The texts are read off the rule itself and the
// outcome of the check, so they follow the catalogue wherever it changes.
#include "entry/form.h"
#include "entry/rules.h"

#include <string>
#include <vector>

// The characters a pattern allows, in words: "русские буквы, пробел и дефис" for "& -".
std::string PatternText(const std::string& pattern);
// The bounds of a rule in words: "от 21 до 100", "не меньше 21", "не позже 31.12.2009";
// empty for a rule without bounds.
std::string BoundsText(const TTest& rule);
// What a value must be under the rule: "целое число от 21 до 100", "только русские буквы,
// пробел и дефис"; empty for a rule that checks nothing.
std::string RuleText(const TTest& rule);
// RuleText as a sentence of its own ("Целое число от 21 до 100"), for a field's tooltip.
std::string RuleTip(const TTest& rule);
// Why the field named caption failed the check of its rule, then what is expected; empty when
// the check found nothing. Lines are parted by "\n".
std::string FaultText(const std::string& caption, const TTest& rule, const TFieldCheck& check);
// An empty exam field that the chosen specialties (their item texts) need, and what to enter.
std::string NeededText(const std::string& caption, const TTest& rule,
                       const std::vector<std::string>& specs);
// What is wrong with the certificate counts as a whole; empty for None.
std::string CountsFaultText(TCountsFault fault);
// The characters leaving a name field removed (FIODropped of what was typed), and why; empty
// when nothing was removed.
std::string DroppedText(const std::string& dropped);
