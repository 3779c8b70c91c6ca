#include "gui/panels/results/celltexts.h"
#include "conf/names.h"

#include "data/model.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace {

struct TColumn {
    const char* Caption;
    int Width;
};

constexpr std::array<TColumn, kListCols> kColumns = {{
    {"NN", 30},
    {"РегНомер", 60},
    {"ФИО", 130},
    {"Специальность", 90},
    {"Копия", 70},
    {"Приоритет", 70},
    {"Сумм.балл", 100},
    {"Проф.балл", 100},
    {"Ср.балл аттестата", 100},
    {"Льгота", 100},
}};

const std::string kNone;

// The locale's decimal separator when Windows-1251 holds it as one printable character that
// is no digit; "." otherwise (the Arabic and Persian separators have no byte there).
char DecimalSeparator(const QLocale& locale) {
    const QString sep = locale.decimalPoint();
    if (sep.size() == 1) {
        const int c = cp::FromUnicode(sep[0].unicode());
        if (c > ' ' && c != 127 && !(c >= '0' && c <= '9'))
            return char(c);
    }
    return '.';
}

// Averages already written, by their value times 100; made again when the decimal separator
// changes.
struct TAttBalCache {
    char Separator = 0; // the separator the texts were made with
    std::vector<std::string> Text;
    std::vector<bool> Made;
};

} // namespace

const std::string& ColumnCaption(int col) {
    static const std::array<std::string, kListCols> captions = [] {
        std::array<std::string, kListCols> out;
        for (int c = 0; c < kListCols; ++c)
            out[c] = W(kColumns[c].Caption);
        return out;
    }();
    return col >= 0 && col < kListCols ? captions[col] : kNone;
}

int ColumnWidth(int col) {
    return col >= 0 && col < kListCols ? kColumns[col].Width : 0;
}

const std::string& OrigText(uint8_t orig) {
    return orig != 0 ? CatalogueNames().Original : CatalogueNames().Copy;
}

const std::string& LgotaText(uint16_t kind) {
    static const std::array<std::string, 4> names = {LgotaName(0), LgotaName(1), LgotaName(2),
                                                     LgotaName(3)};
    return kind < names.size() ? names[kind] : kNone;
}

std::string DecimalText(double value, const QLocale& locale) {
    // The C locale writes Latin digits and no group separators, whatever the user's locale;
    // only the separator is the user's. Other locales' own digits have no byte in Windows-1251.
    std::string text =
        QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest).toStdString();
    const char sep = DecimalSeparator(locale);
    for (char& c : text)
        if (c == '.')
            c = sep;
    return text;
}

std::string DecimalText(double value) {
    return DecimalText(value, QLocale());
}

TCellText::TCellText() : Original_(&OrigText(1)), Copy_(&OrigText(0)) {
    for (uint16_t k = 0; k <= kLgotas; ++k)
        Lgotas_[k] = &LgotaText(k);
}

const std::string& TCellText::Number(uint32_t value, bool marked, int slot) {
    // Scores, priorities and the row numbers of most lists, in a table small enough to stay in
    // the cache.
    static constexpr uint32_t kTabled = 1024;
    static const std::vector<std::string> table = [] {
        std::vector<std::string> out(kTabled);
        for (uint32_t v = 0; v < kTabled; ++v)
            out[v] = std::to_string(v);
        return out;
    }();
    if (!marked && value < kTabled)
        return table[value];
    std::string& out = Buffers_[slot >= 0 && slot < kSlots ? slot : 0];
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, value).ptr;
    out.assign(buf, end);
    if (marked)
        out += ' ';
    return out;
}

const std::string& TCellText::AttBal(uint16_t value) {
    static TAttBalCache cache;
    if (!FormatChecked_) {
        FormatChecked_ = true;
        const char sep = DecimalSeparator(QLocale());
        if (sep != cache.Separator) {
            cache.Separator = sep;
            cache.Text.clear();
            cache.Made.clear();
        }
    }
    if (value >= cache.Text.size()) {
        cache.Text.resize(value + 1u);
        cache.Made.resize(value + 1u, false);
    }
    if (!cache.Made[value]) {
        cache.Text[value] = DecimalText(value / 100.0);
        cache.Made[value] = true;
    }
    return cache.Text[value];
}
