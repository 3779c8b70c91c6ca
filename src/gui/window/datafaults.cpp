/*
 * Rewords English fault lines in Russian by matching them against a table of patterns.
 * FaultInRussian first offers the line to FileFaultText, then tries Translated on what follows
 * each ": ", and last on the whole line. A line that nothing matches comes back in its own words,
 * so a new fault without a wording is still shown.
 */
#include "gui/window/datafaults.h"

#include "gui/widgets/qtext.h"
#include "gui/window/filefaults.h"
#include "text/cp1251.h"

#include <QRegularExpression>
#include <QString>

#include <utility>
#include <vector>

namespace {

// The pair is tied by position: the captures are numbered by their opening brackets, so adding a
// group to the pattern shifts the numbers in the Russian text. Literal brackets and dots in the
// pattern need a backslash.
struct TWording {
    const char* English; // a whole fault after its "FILE:LINE: " (a regular expression)
    const char* Russian; // %1, %2, ... are the captures
};

// The wordings of the reader's lines and of the export; the reasons a file or a folder is
// refused are the file faults' (filefaults.h).
constexpr TWording kWordings[] = {
    {R"((\w+) is not a whole number: (.*))", "поле %1 — не целое число: %2"},
    {R"((\w+) (.*) is outside (\d+)\.\.(\d+))", "поле %1: значение %2 вне пределов %3..%4"},
    {R"(the file is empty; its first line must be the header (".*"))",
     "файл пуст; его первой строкой должен быть заголовок %1"},
    {R"(the header must be (".*"), not (.*))", "заголовок должен быть %1, а не %2"},
    {R"(empty line)", "пустая строка"},
    {R"((\d+) fields, expected (\d+))", "полей в строке: %1, а должно быть %2"},
    {R"(too many rows \(at most (\d+)\))", "слишком много строк (не больше %1)"},
    {R"(index (\d+), expected (\d+) \(rows are numbered from 0 in order\))",
     "поле index: %1, а должно быть %2 (строки нумеруются с 0 по порядку)"},
    {R"((\w+) (.*) is not valid UTF-8 or holds a character that Windows-1251 cannot encode)",
     "поле %1: %2 — не текст UTF-8 или содержит знак, которого нет в кодировке Windows-1251"},
    {R"(regnom (.*) has (\d+) characters, expected 4)",
     "поле regnom: в %1 знаков %2, а должно быть 4"},
    {R"(more rows than the part was counted to hold)",
     "строк больше, чем насчитано при разбиении файла"},
    {R"(abit (\d+) has no applicant \(the applicants are 0\.\.(\d+)\))",
     "поле abit: абитуриента %1 нет (абитуриенты: 0..%2)"},
    {R"(abit (\d+) has no applicant \(there are no applicants\))",
     "поле abit: абитуриента %1 нет (абитуриентов нет совсем)"},
    {R"(abit (\d+) after abit (\d+): the applications of one applicant must stand together, in non-decreasing abit order)",
     "поле abit: %1 после %2 — заявления одного абитуриента должны стоять подряд, abit не "
     "убывает"},
    {R"(spec (.*): the catalogue has no lists)", "поле spec: %1 — в каталоге нет ни одного списка"},
    {R"(a quoted field is not closed)", "поле в кавычках не закрыто"},
    {R"(a quoted field is followed by text before the next comma)",
     "после поля в кавычках до запятой стоит текст"},
    {R"(a quote inside a field that does not begin with one)",
     "кавычка внутри поля, которое начинается не с кавычки"},
    {R"(further faults not shown)", "дальнейшие ошибки не показаны"},
    {R"(exists and is not a file)", "уже есть, и это не файл"},
    {R"(cannot create a file in the folder: (.*))", "файл в папке не создаётся: %1"},
    {R"(cannot write: (.*))", "не записывается: %1"},
    {R"(cannot replace: (.*))", "не заменяется: %1"},
    {R"(cannot open: (.*))", "не открывается: %1"},
    {R"(cannot read: (.*))", "не читается: %1"},
};

// Gives an empty string when no wording fits, which the caller tests for, so a Russian text in the
// table must not be empty.
QString Translated(const QString& fault) {
    // The patterns are compiled once, on the first call. Each is anchored at both ends, so a
    // wording must cover the whole text and not just a piece of it, and the dot also matches line
    // breaks, which a quoted value may contain.
    static const auto compiled = [] {
        std::vector<std::pair<QRegularExpression, QString>> out;
        for (const TWording& w : kWordings)
            out.emplace_back(QRegularExpression(QStringLiteral("^(?:") +
                                                    QString::fromUtf8(w.English) +
                                                    QStringLiteral(")$"),
                                                QRegularExpression::DotMatchesEverythingOption),
                             QString::fromUtf8(w.Russian));
        return out;
    }();
    // The first match in table order wins, so a narrower wording has to stand before a broader one
    // that would also fit.
    for (const auto& [re, russian] : compiled) {
        const QRegularExpressionMatch m = re.match(fault);
        if (!m.hasMatch())
            continue;
        // "age 200 is outside 0..120" has the captures age, 200, 0 and 120 and becomes "поле age:
        // значение 200 вне пределов 0..120". Captured text goes in untranslated.
        QString out = russian;
        // From the highest number down, so that %1 does not take the front of %10.
        for (int k = m.lastCapturedIndex(); k >= 1; --k)
            out.replace(QLatin1Char('%') + QString::number(k), m.captured(k));
        return out;
    }
    return {};
}

} // namespace

std::string FaultInRussian(const std::string& fault) {
    // A result equal to the plain conversion of the fault is taken to mean that FileFaultText did
    // not know it.
    if (std::string file = FileFaultText(fault); file != cp::FromUtf8(fault))
        return file;
    const QString text = QString::fromUtf8(fault);
    // The fault as a whole first: the folder's own faults begin with a path that may hold ": ".
    for (qsizetype at = 0;;) {
        // In "a.csv:3: empty line" the first split falls after the 3, since the colon before it
        // has no space behind it. The place "a.csv:3:" is kept as it is and only "empty line" is
        // translated.
        const qsizetype colon = text.indexOf(QStringLiteral(": "), at);
        if (colon < 0)
            break;
        QString place = text.left(colon + 1);
        const QString russian = Translated(text.mid(colon + 2));
        if (!russian.isEmpty())
            return FromQ(place + QLatin1Char(' ') + russian);
        // Going from left to right tries the longest remainder first, so "a.csv: cannot open:
        // denied" is matched as "cannot open: denied". With a path such as "my: dir/a.csv:3: empty
        // line" the first split finds nothing and the next one succeeds.
        at = colon + 1;
    }
    // Reached by a fault without a place, such as "cannot read: denied", where the split left only
    // "denied" to match.
    const QString whole = Translated(text);
    return FromQ(whole.isEmpty() ? text : whole);
}
