#include "gui/panels/results/celltexts.h"
#include "conf/names.h"

#include "data/model.h"
#include "gui/widgets/qtext.h"
#include "text/cp1251.h"

#include <QLocale>

#include <array>
#include <charconv>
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

// The number format of the screen: the system's separator, no digit grouping.
QLocale ScreenLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// Averages already written, by their value times 100; made again when the system's number
// format changes.
struct TAttBalCache {
    QString Format; // the locale's name and separator the texts were made with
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

std::string DecimalText(double value) {
    return FromQ(ScreenLocale().toString(value, 'g', QLocale::FloatingPointShortest));
}

const std::string& TCellText::Number(uint32_t value, bool marked) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, value).ptr;
    Buffer_.assign(buf, end);
    if (marked)
        Buffer_ += ' ';
    return Buffer_;
}

const std::string& TCellText::AttBal(uint16_t value) {
    static TAttBalCache cache;
    if (!FormatChecked_) {
        FormatChecked_ = true;
        const QLocale system = QLocale::system();
        const QString format = system.name() + system.decimalPoint();
        if (format != cache.Format) {
            cache.Format = format;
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
