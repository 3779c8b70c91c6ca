/*
 * Words a field's rule and the outcome of its check as Russian text. PatternText and BoundsText
 * describe parts of a rule, RuleText joins them, and both the tooltip and the messages about a
 * value take their description from RuleText, so they agree on what is asked. Text is handled one
 * byte per character, which the capital at the start of a sentence and the cut of a long list both
 * rely on. No state is kept between calls.
 */
#include "entry/advice.h"

#include "conf/store.h"
#include "entry/alphabet.h"
#include "entry/scores.h"
#include "entry/textnorm.h"
#include "text/cp1251.h"

#include <algorithm>

namespace {

constexpr size_t kMostShown = 40; // dropped characters named at most

std::string Quoted(const std::string& text) {
    return W("«") + text + W("»");
}

// A single character as the user reads it: a blank by name, anything else in quotes.
std::string CharText(char c) {
    if (c == ' ')
        return W("пробел");
    return Quoted(std::string(1, c));
}

// "a", "a и b", "a, b и c".
std::string Enumerate(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += i + 1 == parts.size() ? W(" и ") : std::string(", ");
        out += parts[i];
    }
    return out;
}

// The dot alone decides: "31.12.2009" is a date and "100" a number. A bound written with a dot is
// therefore worded as a date.
bool IsDate(const std::string& bound) {
    return bound.find('.') != std::string::npos;
}

// A bound made only of blanks counts as absent, as it does in BoundsText.
bool HasBounds(const TTest& rule) {
    return !Trim(rule.Min).empty() || !Trim(rule.Max).empty();
}

// One dated bound is enough for the whole rule to be worded as a date.
bool DateBounds(const TTest& rule) {
    return IsDate(rule.Min) || IsDate(rule.Max);
}

// Chars that allow digits and nothing else.
bool DigitsOnly(const std::string& chars) {
    // all_of is true for an empty string, so emptiness is ruled out first; otherwise a rule
    // without Chars would be described as a whole number.
    return !chars.empty() &&
           std::all_of(chars.begin(), chars.end(), [](char c) { return c == '#' || c == '%'; });
}

bool AllDigits(const std::string& value) {
    return !value.empty() &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Sentence(std::string text) {
    if (!text.empty())
        text[0] = ToCapital(text[0]);
    return text;
}

// Starts with its own line break so that it can be appended to a finished message, and is empty
// for a rule that checks nothing, which then adds no blank line.
std::string Expected(const TTest& rule) {
    const std::string wanted = RuleText(rule);
    if (wanted.empty())
        return wanted;
    std::string out(1, '\n');
    out += W("Ожидается: ");
    out += wanted;
    out += '.';
    return out;
}

} // namespace

// Parts appear in the order of their first use and each wording once: "#%" gives "цифры" a single
// time, because both signs stand for digits.
std::string PatternText(const std::string& pattern) {
    std::vector<std::string> parts;
    const auto add = [&parts](const std::string& part) {
        if (std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    };
    for (const char c : pattern) {
        switch (c) {
        case '&':
            add(W("русские буквы"));
            break;
        case '$':
            add(W("латинские буквы"));
            break;
        case '#':
        case '%':
            add(W("цифры"));
            break;
        case '*':
        case '?':
            // Every character: what came before says nothing more.
            parts.clear();
            add(W("любые знаки"));
            break;
        case ' ':
            add(W("пробел"));
            break;
        case '-':
            add(W("дефис"));
            break;
        default:
            add(Quoted(std::string(1, c)));
            break;
        }
    }
    return Enumerate(parts);
}

// Two bounds of the same kind share one phrase, so 21 and 100 give "от 21 до 100". A single bound,
// or a number paired with a date, is worded on its own side: 21 and 31.12.2009 give "не меньше 21
// и не позже 31.12.2009".
std::string BoundsText(const TTest& rule) {
    const std::string min = Trim(rule.Min), max = Trim(rule.Max);
    if (!min.empty() && !max.empty() && IsDate(min) == IsDate(max))
        return IsDate(min) ? W("с ") + min + W(" по ") + max : W("от ") + min + W(" до ") + max;
    std::vector<std::string> parts;
    if (!min.empty())
        parts.push_back((IsDate(min) ? W("не раньше ") : W("не меньше ")) + min);
    if (!max.empty())
        parts.push_back((IsDate(max) ? W("не позже ") : W("не больше ")) + max);
    return Enumerate(parts);
}

// A blank Level switches the description off whatever the other fields hold. Digits with numeric
// bounds merge into one phrase: Chars "#", Min 21, Max 100 give "целое число от 21 до 100".
// Otherwise characters and bounds are separate parts: Chars "#." with Min 01.01.1990 gives "только
// цифры и «.», дата не раньше 01.01.1990".
std::string RuleText(const TTest& rule) {
    if (Trim(rule.Level).empty())
        return std::string();
    std::vector<std::string> parts;
    const std::string bounds = BoundsText(rule);
    if (DigitsOnly(rule.Chars) && HasBounds(rule) && !DateBounds(rule)) {
        parts.push_back(W("целое число ") + bounds);
    } else {
        if (!rule.Chars.empty())
            parts.push_back(W("только ") + PatternText(rule.Chars));
        if (HasBounds(rule))
            parts.push_back((DateBounds(rule) ? W("дата ") : W("число ")) + bounds);
    }
    if (!rule.Mask.empty())
        parts.push_back(W("по образцу ") + Quoted(rule.Mask));
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? std::string() : std::string(", ")) + p;
    return out;
}

std::string RuleTip(const TTest& rule) {
    return Sentence(RuleText(rule));
}

// Each fault sets the reason and leaves the switch, so that the expected form is appended in one
// place; only None returns early, with no text at all.
std::string FaultText(const std::string& caption, const TTest& rule, const TFieldCheck& check) {
    const std::string field = Quoted(caption);
    const std::string value = check.Value;
    std::string why;
    switch (check.Fault) {
    case TFieldFault::None:
        return std::string();
    case TFieldFault::Missing:
        why = W("Поле ") + field + W(" не заполнено, а оно обязательно.");
        break;
    case TFieldFault::Chars:
        why = W("В поле ") + field + W(" недопустимый знак: ") + CharText(check.Bad) + ".";
        break;
    case TFieldFault::Mask:
        // A zero Bad means that there is no single character to name, and the message then ends
        // after the pattern.
        why = W("Значение поля ") + field + W(" не подходит к образцу ") + Quoted(rule.Mask) +
              (check.Bad ? W(": не на своём месте ") + CharText(check.Bad) : std::string()) + ".";
        break;
    case TFieldFault::Min:
        why = W("В поле ") + field +
              (IsDate(rule.Min) ? W(" дата ") + value + W(" раньше допустимой ")
                                : W(" число ") + value + W(" меньше наименьшего допустимого ")) +
              Trim(rule.Min) + ".";
        break;
    case TFieldFault::Max:
        why = W("В поле ") + field +
              (IsDate(rule.Max) ? W(" дата ") + value + W(" позже допустимой ")
                                : W(" число ") + value + W(" больше наибольшего допустимого ")) +
              Trim(rule.Max) + ".";
        break;
    case TFieldFault::NoNumber:
        // The order matters: a rule with a dated bound speaks of a date even when the value is all
        // digits. Under the other rules, digits that still gave no number are reported as too
        // long, and anything else as unreadable.
        if (DateBounds(rule))
            why = W("Значение поля ") + field + W(" не читается как дата.");
        else if (AllDigits(value))
            why = W("В поле ") + field + W(" слишком длинное число.");
        else
            why = W("Значение поля ") + field + W(" не читается как число.");
        break;
    }
    return why + Expected(rule);
}

std::string NeededText(const std::string& caption, const TTest& rule,
                       const std::vector<std::string>& specs) {
    // One specialty a line: their names are long.
    std::string names;
    // Each name but the last ends in a comma and the last in a full stop, so the closing request
    // always starts on a new line after the list.
    for (size_t i = 0; i < specs.size(); ++i)
        names += Quoted(specs[i]) + (i + 1 < specs.size() ? ",\n" : ".\n");
    const std::string whose =
        specs.size() == 1 ? W("выбранной специальности") : W("выбранных специальностей");
    return W("Экзамен ") + Quoted(caption) + W(" нужен для ") + whose + ":\n" + names +
           W("Введите его результат.") + Expected(rule);
}

std::string CountsFaultText(TCountsFault fault) {
    switch (fault) {
    case TCountsFault::None:
        return std::string();
    case TCountsFault::NoMarks:
        return W("В аттестате должна быть хотя бы одна оценка:\nсейчас все три количества "
                 "оценок равны нулю.");
    case TCountsFault::TooLarge:
        // The limit is printed from kMaxAttCount, so the message follows the constant if it
        // changes.
        return W("Количество оценок каждого вида должно быть не больше ") +
               std::to_string(kMaxAttCount) + ",\n" +
               W("иначе средний балл аттестата не вычисляется.");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn about a newly added one.
    return std::string();
}

std::string DroppedText(const std::string& dropped) {
    if (dropped.empty())
        return std::string();
    // Exactly 40 characters are shown whole; 41 become the first 40 and an ellipsis.
    const std::string shown =
        dropped.size() > kMostShown ? dropped.substr(0, kMostShown) + W("…") : dropped;
    return W("При выходе из поля удалены знаки ") + Quoted(shown) + ":\n" +
           W("в этом поле допускаются только ") + PatternText(kFIOChars) + ".";
}
