#include "entry/scores.h"

#include "conf/number.h"
#include "conf/store.h"
#include "conf/walk.h"
#include "text/cp1251.h"

#include <cmath>

namespace {

// Decimal text to a 32-bit integer; 0 when it is none.
int32_t IntOr0(const std::string& text) {
    int32_t v = 0;
    return DecimalToInt32(text, v) ? v : 0;
}

// The count a text stands for, as the average takes it (low 16 bits), or 0.
uint16_t Count16(const std::string& text) {
    return static_cast<uint16_t>(IntOr0(Trim(text)));
}

bool FitsCount(const std::string& text, int32_t& value) {
    return DecimalToInt32(Trim(text), value) && value >= 0 && value <= kMaxAttCount;
}

int32_t ScoreOf(const TEkzBal& ekzBal, const std::string& name) {
    return IntOr0(ekzBal(name));
}

} // namespace

uint16_t AttAverage(const std::string& t5, const std::string& t4, const std::string& t3) {
    const uint16_t x = Count16(t5), y = Count16(t4), z = Count16(t3);
    const long double sum = static_cast<long double>(x) + y + z;
    if (sum == 0)
        return 0;
    const long double avg = (5.0L * x + 4.0L * y + 3.0L * z) / sum * 100.0L;
    return static_cast<uint16_t>(std::nearbyint(avg));
}

bool AttCountFits(const std::string& text) {
    int32_t v = 0;
    return FitsCount(text, v);
}

bool AttCountsUsable(const std::string& t5, const std::string& t4, const std::string& t3) {
    int32_t x = 0, y = 0, z = 0;
    return FitsCount(t5, x) && FitsCount(t4, y) && FitsCount(t3, z) && x + y + z > 0;
}

std::string ExamList(const std::string& d) {
    if (d.empty())
        return std::string();
    // The list is reached through the item's link to its exam set.
    const TLinksGuard links(1);
    return FirstValue(W("Справочники%Специальности") + Sep + d);
}

uint16_t ProfBalOf(const std::string& examList, const TEkzBal& ekzBal) {
    return static_cast<uint16_t>(ScoreOf(ekzBal, examList.substr(0, examList.find('+'))));
}

uint16_t SumBalOf(const std::string& examList, const TEkzBal& ekzBal) {
    int64_t sum = 0;
    size_t start = 0;
    while (start < examList.size()) {
        const size_t plus = examList.find('+', start);
        const size_t end = plus == std::string::npos ? examList.size() : plus;
        sum += ScoreOf(ekzBal, examList.substr(start, end - start));
        start = end + 1;
    }
    return static_cast<uint16_t>(sum);
}

uint16_t LgotaKind(int itemIndex, const std::string& text) {
    // A benefit name is one plain node text; Sep or "[" would address some other node.
    if (itemIndex == 0 || text.find(Sep) != std::string::npos ||
        text.find('[') != std::string::npos)
        return 0;
    return static_cast<uint16_t>(ValueInt(W("Справочники%Льготы") + Sep + text));
}
