#include "gui/widgets/qtext.h"

#include "text/cp1251.h"

QString Q(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text)
        out += QChar(static_cast<char16_t>(cp::ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string FromQ(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // a character beyond the BMP: no Windows-1251 byte
            out += '?';
            continue;
        }
        const int b = cp::FromUnicode(ch.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}
