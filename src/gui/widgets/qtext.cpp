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
    // Through the one strict decoder: a character beyond the BMP or a lone surrogate (which
    // toUtf8 writes as U+FFFD) has no Windows-1251 byte and becomes '?'.
    const QByteArray utf8 = text.toUtf8();
    return cp::FromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
