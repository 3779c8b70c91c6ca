#include "gui/today/faulttexts.h"

#include "gui/window/filefaults.h"

#include <string_view>

namespace {

struct TPhrase {
    std::string_view English;
    const char* Russian; // UTF-8 here
};

// Longer phrases before the shorter ones they hold.
constexpr TPhrase kPhrases[] = {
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

// "FILE: N more faults not shown" as "FILE: не показано ещё ошибок: N".
bool MoreNotShown(const std::string& fault, std::string& out) {
    for (const std::string_view tail :
         {std::string_view(" more faults not shown"), std::string_view(" more fault not shown")}) {
        if (fault.size() <= tail.size() ||
            fault.compare(fault.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string head = fault.substr(0, fault.size() - tail.size());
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
    if (std::string more; MoreNotShown(text, more))
        return FileFaultText(more);
    for (const TPhrase& p : kPhrases) {
        // Each phrase once at most: a second would be a value's text.
        if (const size_t at = text.find(p.English); at != std::string::npos)
            text.replace(at, p.English.size(), p.Russian);
    }
    return FileFaultText(text);
}
