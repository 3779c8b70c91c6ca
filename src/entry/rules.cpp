#include "entry/rules.h"
#include "conf/names.h"

#include "conf/number.h"
#include "conf/store.h"
#include "conf/walk.h"
#include "entry/charset.h"
#include "entry/strtodate.h"
#include "text/cp1251.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kBadLevel = 3;

int LevelOf(const std::string& element) {
    int32_t v = 0;
    return DecimalToInt32(element, v) ? v : kBadLevel;
}

// The set each single pattern character allows, for every byte.
const std::vector<TCharTable>& SingleTables() {
    static const std::vector<TCharTable> tables = [] {
        std::vector<TCharTable> t(256);
        for (int c = 0; c < 256; ++c)
            t[c] = PatternTable(std::string(1, static_cast<char>(c)));
        return t;
    }();
    return tables;
}

// True when value passes the positional mask; value is the text already filtered by it. bad
// gets the first character out of place (none when the length is wrong).
bool FitsMask(const std::string& value, const std::string& mask, char& bad) {
    if (value.size() % mask.size() != 0)
        return false;
    const std::vector<TCharTable>& single = SingleTables();
    for (size_t i = 0; i < value.size(); ++i) {
        const auto m = static_cast<unsigned char>(mask[i % mask.size()]);
        if (!InTable(single[m], value[i])) {
            bad = value[i];
            return false;
        }
    }
    return true;
}

// -1, 0, 1 for value below, at, above bound; false when either does not convert.
bool CompareBound(const std::string& value, const std::string& bound, int& order) {
    int32_t v = 0, b = 0;
    const bool date = bound.find('.') != std::string::npos;
    const bool ok = date ? StrToDate(value, v) && StrToDate(bound, b)
                         : DecimalToInt32(value, v) && DecimalToInt32(bound, b);
    if (!ok)
        return false;
    order = v < b ? -1 : (v > b ? 1 : 0);
    return true;
}

} // namespace

TTest ReadTest(const std::string& name) {
    TTest rule;
    // Only a plain node text can name a field: Sep or "[" would address another node or
    // shift the walk into the field's list.
    if (name.empty() || name.find(Sep) != std::string::npos || name.find('[') != std::string::npos)
        return rule;
    // The rule walk follows links (c121r has a level behind its link that must stay unread).
    const TLinksGuard links(1);
    for (const TConfNode* node = FindPath(CatalogueNames().Fields + Sep + name); node;
         node = NextNode()) {
        switch (node->Kind) {
        case 7:
            rule.Level = node->Text;
            break;
        case 8:
            rule.Chars = node->Text;
            break;
        case 9:
            rule.Mask = node->Text;
            break;
        case 10:
            rule.Min = node->Text;
            break;
        case 11:
            rule.Max = node->Text;
            break;
        default:
            break;
        }
    }
    return rule;
}

TFieldCheck CheckValue(const TTest& rule, const std::string& input) {
    TFieldCheck check;
    if (rule.Level.empty())
        return check;
    std::string levels = rule.Level;
    std::string element;
    SplitFirst(levels, element);
    check.Level = LevelOf(element);
    const auto fail = [&check](TFieldFault fault) {
        if (check.Level >= 2)
            check.Fault = fault;
        return check;
    };
    if (input.empty())
        return fail(TFieldFault::Missing);
    if (!levels.empty()) {
        SplitFirst(levels, element);
        check.Level = LevelOf(element);
    }
    if (check.Level < 2)
        return check;

    if (!rule.Chars.empty()) {
        const TCharTable allowed = PatternTable(rule.Chars);
        for (const char c : input)
            if (!InTable(allowed, c)) {
                check.Bad = c;
                return fail(TFieldFault::Chars);
            }
    }
    std::string value = input;
    if (!rule.Mask.empty()) {
        value = FilterChars(value, rule.Mask);
        if (!FitsMask(value, rule.Mask, check.Bad))
            return fail(TFieldFault::Mask);
    }
    check.Value = value;
    int order = 0;
    if (!rule.Min.empty()) {
        if (!CompareBound(value, rule.Min, order))
            return fail(TFieldFault::NoNumber);
        if (order < 0)
            return fail(TFieldFault::Min);
    }
    if (!rule.Max.empty()) {
        if (!CompareBound(value, rule.Max, order))
            return fail(TFieldFault::NoNumber);
        if (order > 0)
            return fail(TFieldFault::Max);
    }
    check.Level = 1;
    return check;
}

int TestValue(const TTest& rule, const std::string& input) {
    return CheckValue(rule, input).Level;
}

int TestField(const std::string& name, const std::string& value) {
    return TestValue(ReadTest(name), value);
}
