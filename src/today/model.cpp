#include "today/model.h"

#include <iterator>

namespace today {

namespace {
constexpr const char* kWords[] = {"general", "special", "separate", "target"};
}

const char* CategoryWord(TCategory c) {
    return kWords[size_t(c)];
}

bool CategoryFromWord(std::string_view word, TCategory& c) {
    for (size_t i = 0; i < std::size(kWords); ++i)
        if (word == kWords[i]) {
            c = TCategory(i);
            return true;
        }
    return false;
}

} // namespace today
