/*
 * Turns the header titles of published lists into known columns. A title is first brought to one
 * plain form by NormTitle, and MatchTitle then looks it up among the group's exams, the table of
 * known titles and the numbered exam titles, in that order. IsHeaderRow uses the lookup to tell a
 * header from other rows, and MatchHeader uses it to map a whole header to cell indexes,
 * collecting faults as text instead of stopping at the first one.
 */
#include "io/published/columns.h"

#include "text/utf8.h"

#include <string_view>

namespace published {

namespace {

// Title is compared byte for byte with what NormTitle returns, so an entry with a capital letter,
// a doubled blank or a trailing colon would match nothing.
struct TAlias {
    TColumn Column;
    std::string_view Title; // as NormTitle gives it: lower case, "е" for "ё"
};

// Every title a university writes for a column. One line adds one.
constexpr TAlias kAliases[] = {
    {TColumn::Code, "уникальный код"},
    {TColumn::Code, "код"},
    {TColumn::Code, "код поступающего"},
    {TColumn::Code, "снилс"},
    {TColumn::Code, "снилс или уникальный код"},
    {TColumn::Code, "id"},
    {TColumn::Code, "идентификатор"},
    {TColumn::Code, "регистрационный номер"},
    {TColumn::Code, "рег. номер"},
    {TColumn::Name, "фио"},
    {TColumn::Name, "фамилия имя отчество"},
    {TColumn::Name, "поступающий"},
    {TColumn::Priority, "приоритет"},
    {TColumn::Priority, "приоритет зачисления"},
    {TColumn::Consent, "согласие"},
    {TColumn::Consent, "согласие на зачисление"},
    {TColumn::Consent, "заявление о согласии на зачисление"},
    {TColumn::Consent, "оригинал"},
    {TColumn::Consent, "оригинал документа об образовании"},
    {TColumn::Total, "сумма конкурсных баллов"},
    {TColumn::Total, "сумма баллов"},
    {TColumn::Total, "сумма"},
    {TColumn::Total, "итого"},
    {TColumn::Total, "конкурсный балл"},
    {TColumn::Total, "сумма баллов за ви и ид"},
    {TColumn::Total, "балл"},
    {TColumn::Achievements, "ид"},
    {TColumn::Achievements, "индивидуальные достижения"},
    {TColumn::Achievements, "баллы за ид"},
    {TColumn::Bvi, "бви"},
    {TColumn::Bvi, "без вступительных испытаний"},
    {TColumn::Bvi, "основание бви"},
    {TColumn::Bvi, "основание приема без ви"},
    {TColumn::Pp, "пп"},
    {TColumn::Pp, "преимущественное право"},
};

// Exams by number: the prefix, then an optional blank and a digit 1 to 8.
constexpr std::string_view kExamPrefixes[] = {"ви", "предмет"};

// The no-break space (0xA0) counts as a blank too, so a title padded with it still equals the same
// title typed with plain spaces.
bool Blank(char32_t u) {
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f' || u == 0xA0;
}

// Lowers Latin and Cyrillic letters by fixed distances between code points and leaves any other
// character as it is, so the result does not depend on the locale.
char32_t Lower(char32_t u) {
    if (u >= 'A' && u <= 'Z')
        return u + 32;
    if (u >= 0x410 && u <= 0x42F) // А-Я
        return u + 32;
    // Must come before the range below, which also holds 0x401: there it would become 0x451, and
    // titles with "ё" would no longer equal those with "е".
    if (u == 0x401 || u == 0x451) // Ё, ё
        return 0x435;
    if (u >= 0x400 && u <= 0x40F) // Ѐ-Џ
        return u + 80;
    return u;
}

} // namespace

const char* ColumnWord(TColumn c) {
    switch (c) {
    case TColumn::Code:
        return "code";
    case TColumn::Name:
        return "name";
    case TColumn::Priority:
        return "priority";
    case TColumn::Consent:
        return "consent";
    case TColumn::Total:
        return "total";
    case TColumn::Achievements:
        return "achievements";
    case TColumn::Bvi:
        return "bvi";
    case TColumn::Pp:
        return "pp";
    case TColumn::Exam:
        return "exam";
    case TColumn::None:
        break;
    }
    return "ignored";
}

// A blank is not written when met but remembered, and one space goes out before the next
// character. This joins runs of blanks and drops those at both ends: "  Сумма   баллов: " becomes
// "сумма баллов".
std::string NormTitle(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool blank = false;
    for (size_t i = 0; i < s.size();) {
        const char32_t u = utf8::Next(s, i);
        if (u == utf8::kBroken) {
            out += '?';
            blank = false;
            continue;
        }
        if (Blank(u)) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        utf8::Append(out, Lower(u));
    }
    // Takes off a single mark with the blanks before it: "балл *" gives "балл", while "балл **"
    // keeps one asterisk.
    while (!out.empty() && (out.back() == ':' || out.back() == '*' || out.back() == ' ')) {
        const bool mark = out.back() != ' ';
        out.pop_back();
        if (mark) { // one mark only, and the blank before it
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            break;
        }
    }
    return out;
}

// The first match wins. A title that is empty after NormTitle, such as a lone ":", names no
// column.
TTitle MatchTitle(std::string_view title, const std::vector<std::string>& exams) {
    const std::string t = NormTitle(title);
    if (t.empty())
        return {};
    // The group's own exam names go first, so an exam whose name equals a known title is taken as
    // the exam. Both sides pass through NormTitle, so case and spacing do not matter.
    for (size_t k = 0; k < exams.size(); ++k)
        if (NormTitle(exams[k]) == t)
            return {TColumn::Exam, static_cast<int>(k)};
    for (const TAlias& a : kAliases)
        if (a.Title == t)
            return {a.Column, -1};
    // "ВИ1" and "ВИ 1" both leave the rest "1" and give index 0; "Предмет 3" gives index 2. "ВИ
    // 12" leaves three characters and matches nothing.
    for (const std::string_view p : kExamPrefixes) {
        if (t.size() < p.size() + 1 || t.compare(0, p.size(), p) != 0)
            continue;
        std::string_view rest = std::string_view(t).substr(p.size());
        if (rest.size() == 2 && rest[0] == ' ')
            rest.remove_prefix(1);
        if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '8')
            return {TColumn::Exam, rest[0] - '1'};
    }
    return {};
}

// No exams are passed, so the answer depends on the row alone and not on the group being read. A
// code or a total by itself is not enough.
bool IsHeaderRow(const std::vector<std::string>& cells) {
    static const std::vector<std::string> noExams;
    bool code = false, total = false;
    for (const std::string& c : cells) {
        const TColumn k = MatchTitle(c, noExams).Column;
        code |= k == TColumn::Code;
        total |= k == TColumn::Total;
    }
    return code && total;
}

// Keeps the first cell found for each column; later ones for the same column are reported and do
// not replace it.
THeader MatchHeader(const std::vector<std::string>& cells, const std::vector<std::string>& exams) {
    THeader h;
    h.Exams.assign(exams.size(), -1);
    auto quoted = [&](int cell) { return "\"" + cells[static_cast<size_t>(cell)] + "\""; };
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty())
            continue;
        const TTitle t = MatchTitle(cells[i], exams);
        const int cell = static_cast<int>(i);
        int* slot = nullptr;
        // None has to leave the loop here: its value lies past the end of Of, which is indexed by
        // the column below.
        if (t.Column == TColumn::None) {
            h.Ignored.push_back(i);
            continue;
        }
        if (t.Column == TColumn::Exam) {
            // With three exams, "ВИ4" arrives as index 3, which would be outside Exams; the fault
            // tells it as exam 4.
            if (static_cast<size_t>(t.Exam) >= exams.size()) {
                h.Faults.push_back("column " + quoted(cell) + " names exam " +
                                   std::to_string(t.Exam + 1) + ", but the group has " +
                                   std::to_string(exams.size()));
                continue;
            }
            slot = &h.Exams[static_cast<size_t>(t.Exam)];
        } else {
            slot = &h.Of[static_cast<size_t>(t.Column)];
        }
        if (*slot >= 0) {
            h.Faults.push_back("columns " + quoted(*slot) + " and " + quoted(cell) +
                               " both give the " +
                               (t.Column == TColumn::Exam ? "exam \"" + exams[size_t(t.Exam)] + "\""
                                                          : std::string(ColumnWord(t.Column))));
            continue;
        }
        *slot = cell;
    }
    // A list may give no exam columns at all, or one for each exam. With columns for two exams out
    // of three, the third is reported by name.
    size_t present = 0;
    for (const int e : h.Exams)
        present += e >= 0;
    if (present > 0 && present < exams.size())
        for (size_t k = 0; k < exams.size(); ++k)
            if (h.Exams[k] < 0)
                h.Faults.push_back("no column for the exam \"" + exams[k] + "\"");
    return h;
}

} // namespace published
