/*
 * Chooses the window font by measuring. The first installed family of the list is taken, then
 * shrunk pixel by pixel until a sample sentence is narrow enough; the result is kept for the
 * program's life.
 */
#include "gui/widgets/font.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace {

constexpr int kDesignPixels = 11; // MS Sans Serif 8 pt at 96 dots per inch
constexpr int kSmallestPixels = 8;
// MS Sans Serif 8 pt averages about 6 pixels per character on Cyrillic text.
constexpr double kMaxAverageWidth = 6.0;

// The sample has 56 characters, so its width may be at most 336 pixels.
bool Fits(const QFont& font) {
    static const QString sample =
        QString::fromUtf8("Съешь же ещё этих мягких французских булок, да выпей чаю");
    const QFontMetrics m(font);
    return m.horizontalAdvance(sample) <= kMaxAverageWidth * sample.size();
}

QFont Sized(QFont font) {
    for (int px = kDesignPixels; px >= kSmallestPixels; --px) {
        font.setPixelSize(px);
        if (Fits(font))
            return font;
    }
    // Nothing fitted: the font stays at the smallest size tried, 8 pixels.
    return font;
}

} // namespace

QStringList FontFamilies() {
    return {"MS Sans Serif", "Microsoft Sans Serif",  "Liberation Sans",
            "Arial",         "DejaVu Sans Condensed", "DejaVu Sans"};
}

QFont FitFont(const QStringList& families) {
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        QFont font(family);
        // "Microsoft Sans Serif" does not contain this text, so it is measured like the others.
        if (family.contains("MS Sans Serif")) {
            font.setPixelSize(kDesignPixels);
            return font;
        }
        return Sized(font);
    }
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({"Sans Serif"});
    return Sized(font);
}

QFont ProgramFont() {
    static const QFont font = FitFont(FontFamilies());
    return font;
}

QFont PointSized(const QFont& font, int points) {
    QFont out = font;
    // pixelSize is -1 for a font sized in points.
    const int px = font.pixelSize() > 0 ? font.pixelSize() : kDesignPixels;
    // Adding 4 rounds to the nearest pixel: 11 pixels at 10 points give 114 / 8 = 14.
    out.setPixelSize((px * points + 4) / 8);
    return out;
}
