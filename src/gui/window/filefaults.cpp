/*
 * Turns a dataset module fault of the form "NAME: reason" into Russian Windows-1251 by matching
 * its ending against one table. The name before the reason is converted but not translated, and a
 * fault with no matching reason is converted whole.
 */
#include "gui/window/filefaults.h"

#include "text/cp1251.h"

#include <algorithm>
#include <string_view>

namespace {

struct TReason {
    std::string_view English; // as the dataset module ends a fault with it
    const char* Russian;      // UTF-8 here
};

constexpr TReason kReasons[] = {
    {"no such file in the folder", "в папке нет такого файла"},
    {"permission denied", "нет прав на чтение"},
    {"too many levels of symbolic links", "слишком много уровней символических ссылок"},
    {"not a regular file", "это не обычный файл (канал, устройство или сокет)"},
    {"a folder, not a file", "это папка, а не файл"},
    {"the file is larger than 2048 MiB", "файл больше 2048 МиБ"},
    {"a line is longer than 64 KiB", "строка длиннее 64 КиБ"},
    {"no such folder", "папки нет"},
    {"not a folder", "это не папка"},
};

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

std::string FileFaultText(const std::string& utf8Fault) {
    const std::string_view fault(utf8Fault);
    for (const TReason& r : kReasons) {
        // The min keeps the subtraction from wrapping when the fault is shorter than the reason.
        // For "x: not a folder", 15 - 12 gives 3.
        const size_t at = fault.size() - std::min(fault.size(), r.English.size());
        // The ": " must stand right before the reason, so a name that merely ends in the same
        // words is not cut.
        if (EndsWith(fault, r.English) && at >= 2 && fault.substr(at - 2, 2) == ": ")
            return cp::FromUtf8(std::string(fault.substr(0, at))) + cp::FromUtf8(r.Russian);
    }
    return cp::FromUtf8(utf8Fault);
}
