/*
 * Puts the mnemonic mark into a caption and takes it out again.
 */
#include "gui/widgets/mnemonic.h"

QString WithMnemonic(const QString& caption, const QString& letter) {
    // An empty letter would be found at position 0 and mark the first character.
    const qsizetype at = letter.isEmpty() ? -1 : caption.indexOf(letter);
    if (at < 0)
        return caption;
    QString marked = caption;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

QString VisibleCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A "&" at the very end marks nothing and stays visible.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // the marked letter, or the second "&" of "&&"
        out += caption[i];
    }
    return out;
}
