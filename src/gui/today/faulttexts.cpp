/*
 * Translates an English fault message into Russian by replacing known phrases inside it, while
 * names, numbers and quoted values between the phrases stay as they are. TodayFaultText drives the
 * work: a line that only counts further faults is handled by itself, and any other text goes
 * through Counts, the first phrase table, Places and the second table, in that order. Each step
 * rewrites the text the next one reads, so the order of steps and of table entries matters. What
 * matches no phrase stays in English, and the result goes through FileFaultText in either case.
 */
#include "gui/today/faulttexts.h"

#include "gui/window/filefaults.h"

#include <string_view>

namespace {

// One replacement. The tables are tried from top to bottom on the same text, so an entry that is
// part of another must stand below it. If "the file is empty" came before "the file is empty; its
// first line must be the header ", the longer phrase would never match and its second half would
// stay in English.
struct TPhrase {
    // Blanks at the edges belong to the phrase and need their counterpart in the Russian text.
    // They also tell entries apart: "the page has no table " expects a table's number after it,
    // while the entry without the last blank covers a page with no tables.
    std::string_view English;
    const char* Russian; // UTF-8 here
    // Guards short phrases that could also occur further inside a message. The entry "\" is"
    // removes the closing verb after a quoted sheet name; without this flag it would also take the
    // verb out of a quoted value followed by " is above ", and that later phrase would no longer
    // match.
    bool AtEnd = false;  // only where it ends the fault
};

// Longer phrases before the shorter ones they hold.
constexpr TPhrase kPhrases[] = {
    {": a folder, not a file", ": это папка, а не файл", true},
    {"the file is empty; its first line must be the header ",
     "файл пуст; его первая строка должна быть заголовком "},
    {"the header must be ", "заголовок должен быть "},
    {" is not a whole number: ", " — не целое число: "},
    {" has a leading zero", " начинается с нуля"},
    {" is outside ", " вне пределов "},
    {" is not valid UTF-8", " — не UTF-8"},
    {" characters, at most ", " символов, допустимо не больше "},
    {" is not one of general, special, separate, target",
     " — не general, special, separate или target"},
    {" holds an empty name", " содержит пустое название"},
    {" exams, at most ", " экзаменов, допустимо не больше "},
    {" is already on line ", " уже есть в строке "},
    {" is no group of the file", " — такой группы в файле нет"},
    {" closes a cycle of transfers: ", " замыкает круг передачи мест: "},
    {" holds a control character", " содержит управляющий символ"},
    {" is no applicant of ", " — такого абитуриента нет в "},
    {" is no group of ", " — такой группы нет в "},
    {": only a general group admits without exams",
     ": без вступительных испытаний принимает только общий конкурс"},
    {" already applies to group ", " уже подал заявление в группу "},
    {" fields, expected ", " полей, ожидалось "},
    {"a quoted field is not closed", "поле в кавычках не закрыто"},
    {"a quoted field is followed by text before the next comma",
     "после поля в кавычках до запятой идёт текст"},
    {"a quote inside a field that does not begin with one",
     "кавычка внутри поля, которое не начинается с кавычки"},
    {"a line is longer than ", "строка длиннее "},
    {"empty line", "пустая строка"},
    {"the file is empty", "файл пуст"},
    {", which is ", ", а это "},
    {" is empty", " пусто"},
    {", not ", ", а не "},
};

// The published tables' own phrases, after those above (which the importer shares for its
// groups.csv). Places ("SOURCE, row N") are said by Places.
constexpr TPhrase kPublishedPhrases[] = {
    // groups.csv
    {" with a source column", " со столбцом source"},
    {" fields, the header has ", " полей, а в заголовке "},
    {"the source of the group ", "источник группы "},
    {" has no source", " без источника (столбец source пуст)"},
    {": cannot be imported", ": не удаётся импортировать", true},
    {"applicants (imported)", "абитуриенты (из таблиц)"},
    {"applications (imported)", "заявления (из таблиц)"},
    // reading a file
    {": cannot open: ", ": не открывается: "},
    {": cannot read: ", ": не читается: "},
    {"No such file or directory", "нет такого файла или папки", true},
    {"Permission denied", "нет прав на чтение", true},
    {"Too many levels of symbolic links", "слишком много уровней символических ссылок", true},
    {"Not a directory", "в пути файл вместо папки", true},
    {"Is a directory", "это папка, а не файл", true},
    {"Input/output error", "ошибка ввода-вывода", true},
    {"File name too long", "слишком длинное имя", true},
    {"the file is larger than ", "файл больше "},
    // the tables of a file
    {"a table of a page is named by its number from 1", "таблица страницы задаётся номером с 1"},
    {"a CSV file holds one table, it has no part ", "в файле CSV одна таблица, в нём нет части "},
    {": line ", ": строка "},
    {"a quoted field is followed by text before the next separator",
     "после поля в кавычках до разделителя идёт текст"},
    {"the table has more rows or cells than can be read",
     "в таблице больше строк или ячеек, чем можно прочитать"},
    {"the sheet has more rows or cells than can be read",
     "на листе больше строк или ячеек, чем можно прочитать"},
    {"the page is too large", "страница слишком велика"},
    {"the page cannot be read", "страницу не удаётся прочитать"},
    {"the page has no table ", "на странице нет таблицы "},
    {" (it has ", " (всего таблиц: "},
    {"the page has no table", "на странице нет ни одной таблицы"},
    {"the workbook has no sheet ", "в книге нет листа "},
    {" (its sheets:", " (листы книги:"},
    {"the workbook has no sheet", "в книге нет ни одного листа"},
    {"the workbook does not say where the sheet ", "в книге не указано, где находится лист "},
    {"\" is", "\"", true},
    {"the workbook has no part ", "в книге нет части "},
    {": unpacks to more than ", ": после распаковки больше "},
    {": the shared strings are too large", ": общие строки книги слишком велики"},
    {"the XML declares a document type, which a workbook never does",
     "в XML объявлен тип документа, чего в книгах не бывает"},
    {"the XML is too large", "XML слишком велик"},
    {"the XML cannot be read", "XML не удаётся прочитать"},
    {"the XML is broken", "XML повреждён"},
    {"not a workbook (ZIP archive): ", "это не книга электронной таблицы (архив ZIP): "},
    {"Not a zip archive", "не архив ZIP", true},
    {"Zip archive inconsistent", "архив ZIP повреждён", true},
    {"Premature end of file", "файл обрывается раньше конца", true},
    {"CRC error", "не сходится контрольная сумма (CRC)", true},
    {"Compression method not supported", "такой способ сжатия не поддерживается", true},
    {"Encryption method not supported", "архив зашифрован", true},
    {"Multi-disk zip archives not supported", "многотомный архив ZIP не поддерживается", true},
    {" MiB", " МиБ", true},
    {" KiB", " КиБ", true},
    // the header row of a table
    {"no header row: no row names both a code column (\"Уникальный код\", \"СНИЛС\", ...) and "
     "a total column (\"Сумма конкурсных баллов\", ...)",
     "нет строки заголовка: ни в одной строке нет сразу столбца кода («Уникальный код», "
     "«СНИЛС», ...) и столбца суммы баллов («Сумма конкурсных баллов», ...)"},
    {"no column gives the priority (\"Приоритет\", ...)",
     "нет столбца приоритета («Приоритет», ...)"},
    {"no column for the exam ", "нет столбца экзамена "},
    {": columns \"", ": столбцы \""},
    {"\" and \"", "\" и \""},
    {" both give the exam ", " оба дают экзамен "},
    {" both give the code", " оба дают код"},
    {" both give the name", " оба дают ФИО"},
    {" both give the priority", " оба дают приоритет"},
    {" both give the consent", " оба дают согласие"},
    {" both give the total", " оба дают сумму баллов"},
    {" both give the achievements", " оба дают баллы за достижения"},
    {" both give the bvi", " оба дают признак БВИ"},
    {" both give the pp", " оба дают преимущественное право"},
    {": column \"", ": столбец \""},
    {" names exam ", " — экзамен "},
    {", but the group has ", ", а у группы экзаменов: "},
    // the cells of a row
    {", column \"", ", столбец \""},
    {" is not a whole number", " — не целое число", true},
    {" is above ", " больше "},
    {" is neither a yes nor a no", " — ни «да», ни «нет»", true},
    {": no code", ": нет кода", true},
    {" is longer than 40 characters", " длиннее 40 символов", true},
    {": no priority", ": нет приоритета", true},
    {": the priority 0: priorities begin at 1", ": приоритет 0, а приоритеты начинаются с 1"},
    {"admission without exams is only for a general group, this one is ",
     "приём без вступительных испытаний бывает только в общем конкурсе, а категория этой "
     "группы — "},
    {"no score, while other exams have one", "нет балла, хотя у других экзаменов баллы есть"},
    {"no total, and no exam scores to sum",
     "нет суммы баллов и нет баллов экзаменов, из которых её сложить"},
    {"the scores and achievements sum to ", "баллы экзаменов и достижения в сумме дают "},
    {", above ", ", больше "},
    // one code in two rows
    {" is twice in the group ", " дважды в группе "},
    {" has the priority ", " с приоритетом "},
    {" twice: ", " дважды: "},
    {"the code ", "код "},
    {"the group ", "группа "},
};

// Each phrase once at most: a second would be a value's text.
void Say(std::string& text, const TPhrase& p) {
    if (p.AtEnd) {
        // The size is compared first because the subtraction below is unsigned and would wrap
        // round for a text shorter than the phrase.
        if (text.size() >= p.English.size() &&
            text.compare(text.size() - p.English.size(), p.English.size(), p.English) == 0)
            text.replace(text.size() - p.English.size(), p.English.size(), p.Russian);
    } else if (const size_t at = text.find(p.English); at != std::string::npos) {
        // Only the first occurrence is replaced. The Russian text may differ in length, which is
        // harmless here because no position is kept from one phrase to the next.
        text.replace(at, p.English.size(), p.Russian);
    }
}

bool Digit(const std::string& s, size_t at) {
    // An index at or past the end gives false, so callers can look ahead or count up without
    // testing the length themselves. Only the ASCII digits count, so no byte of a Cyrillic letter
    // is taken for one.
    return at < s.size() && s[at] >= '0' && s[at] <= '9';
}

// A table's places, "SOURCE, row N" (with ", column ..." after it), as "SOURCE, строка N"; one
// fault may name two, "..., row 3 and row 5" or "A, row 3 and B, row 4".
std::string Places(const std::string& text) {
    // All separators are ASCII, so the text can be copied byte by byte without splitting a UTF-8
    // letter: bytes that start no separator go to out unchanged.
    static constexpr std::string_view kRow = ", row ", kAndRow = " and row ", kAnd = " and ";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // The digit is required so that ", row " inside a name or a value, with no number after
        // it, is left alone.
        const bool row = text.compare(i, kRow.size(), kRow) == 0 && Digit(text, i + kRow.size());
        if (!row) {
            out += text[i++];
            continue;
        }
        out += ", строка ";
        i += kRow.size();
        while (Digit(text, i))
            out += text[i++];
        // After the number i may equal the text's length; compare accepts that position and simply
        // finds no match. "A, row 3 and row 5" becomes "A, строка 3 и строка 5", the second number
        // being copied here because no comma leads to it.
        if (text.compare(i, kAndRow.size(), kAndRow) == 0 && Digit(text, i + kAndRow.size())) {
            out += " и строка ";
            i += kAndRow.size();
            while (Digit(text, i))
                out += text[i++];
        } else if (text.compare(i, kAnd.size(), kAnd) == 0 &&
                   text.find(kRow, i) != std::string::npos) {
            // Reached only when another ", row " follows, so an "and" in the rest of the message
            // is not touched. In "A, row 3 and B, row 4" just the conjunction is replaced here;
            // the outer loop then copies B and translates its row.
            out += " и ";
            i += kAnd.size();
        }
    }
    return out;
}

// "TEXT has N characters, at most M" and "EXAMS names N exams, at most M" as "TEXT: N ...": the
// verb stands before a count the phrases after it cannot hold.
void Counts(std::string& text) {
    // Every occurrence of a verb is tried, since a name in front may hold the same word. "X has 45
    // characters, at most 40" becomes "X: 45 characters, at most 40", and the first phrase table
    // then turns the rest into "X: 45 символов, допустимо не больше 40".
    for (const std::string_view verb : {std::string_view(" has "), std::string_view(" names ")})
        for (size_t at = text.find(verb); at != std::string::npos; at = text.find(verb, at + 1)) {
            size_t end = at + verb.size();
            while (Digit(text, end))
                ++end;
            // No digits after the verb means it states no count, as in " has no source" or " names
            // exam ", which are phrases of the second table.
            if (end == at + verb.size())
                continue;
            static constexpr std::string_view kChars = " characters, at most ",
                                              kExams = " exams, at most ";
            // The words after the number decide. A count followed by something else, as after ",
            // but the group has ", keeps its verb for the table entry that contains it.
            if (text.compare(end, kChars.size(), kChars) == 0 ||
                text.compare(end, kExams.size(), kExams) == 0) {
                text.replace(at, verb.size(), ": ");
                // One replacement ends the work, because at most one such count is expected in a
                // fault.
                return;
            }
        }
}

// "FILE: N more faults not shown" as "FILE: не показано ещё ошибок: N".
bool MoreNotShown(const std::string& fault, std::string& out) {
    for (const std::string_view tail :
         {std::string_view(" more faults not shown"), std::string_view(" more fault not shown")}) {
        // At least one character must remain in front of the ending to serve as the count. The
        // size test also keeps the subtraction beside it from wrapping round.
        if (fault.size() <= tail.size() ||
            fault.compare(fault.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string head = fault.substr(0, fault.size() - tail.size());
        // The last blank separates the count from the file, so blanks within a file name do no
        // harm. "my list.csv: 3 more faults not shown" gives the file "my list.csv:" and the count
        // "3", hence "my list.csv: не показано ещё ошибок: 3". Without a blank the whole head is
        // the count and no file is written.
        const size_t space = head.rfind(' ');
        const std::string count = space == std::string::npos ? head : head.substr(space + 1);
        const std::string file = space == std::string::npos ? std::string() : head.substr(0, space);
        out = (file.empty() ? std::string() : file + " ") + "не показано ещё ошибок: " + count;
        return true;
    }
    return false;
}

} // namespace

std::string TodayFaultText(const std::string& utf8Fault) {
    std::string text = utf8Fault;
    // Such a line is translated whole, so it skips the phrase tables. When MoreNotShown returns
    // false it has left more empty and text unchanged.
    if (std::string more; MoreNotShown(text, more))
        return FileFaultText(more);
    // Must run before the first table: that one translates " characters, at most " and " exams, at
    // most ", the English words by which Counts recognises its verb.
    Counts(text);
    for (const TPhrase& p : kPhrases)
        Say(text, p);
    text = Places(text);
    // The most general entries, such as "the group ", stand at the end of this table. Tried
    // earlier, that one would break up " is twice in the group " and ", but the group has " before
    // their own entries were reached.
    for (const TPhrase& p : kPublishedPhrases)
        Say(text, p);
    return FileFaultText(text);
}
