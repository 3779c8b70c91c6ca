/*
 * Cleans typed names and flattens multi-line text, byte by byte. NormFIO runs CapWords, which sets
 * the case and then folds blanks and tidies hyphens, before it filters by kFIOChars and strips the
 * ends. FIODropped tests the raw text against the same pattern, so it can name what that filter
 * removes.
 */
#include "entry/textnorm.h"

#include "conf/store.h"
#include "entry/alphabet.h"
#include "entry/charset.h"

std::string CapWords(const std::string& text) {
    if (Trim(text).empty())
        return std::string();
    std::string out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const char c : text) {
        out += wordStart ? ToCapital(c) : ToSmall(c);
        // Any character clears the flag, so a word that begins with a digit stays small.
        wordStart = c == ' ' || c == '-';
    }
    // OneSpace must come before DashSpace, which removes just one blank after a hyphen: "a-  b" is
    // first folded to "a- b", then joined to "A-B".
    return DashSpace(OneSpace(Trim(out)));
}

std::string OneSpace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    return out;
}

std::string DashSpace(const std::string& text) {
    if (text.find('-') == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    // One " -" anywhere decides for the whole text: "A -B-C" becomes "A - B- C", while "A- B"
    // becomes "A-B". A hyphen at the very end gets no blank.
    if (text.find(" -") != std::string::npos) {
        for (size_t i = 0; i < text.size(); ++i) {
            out += text[i];
            if (text[i] == '-' && i + 1 < text.size() && text[i + 1] != ' ')
                out += ' ';
        }
    } else {
        for (size_t i = 0; i < text.size(); ++i) {
            if (i > 0 && text[i] == ' ' && text[i - 1] == '-')
                continue;
            out += text[i];
        }
    }
    return out;
}

std::string NormFIO(const std::string& text) {
    std::string t = CapWords(text);
    t = FilterChars(t, kFIOChars);
    t = TrimLeftChar('-', t);
    t = TrimRightChar('-', t);
    // Stripping a hyphen can bare a blank: "Ivan -" leaves "Ivan " until this last trim.
    return Trim(t);
}

std::string FIODropped(const std::string& text) {
    const TCharTable kept = PatternTable(kFIOChars);
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 32 && !InTable(kept, c) &&
            out.find(c) == std::string::npos)
            out += c;
    return out;
}

std::string TrimLeftChar(char ch, const std::string& text) {
    const size_t first = text.find_first_not_of(ch);
    // A text made up of ch alone has no first other character and gives an empty string.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRightChar(char ch, const std::string& text) {
    const size_t last = text.find_last_not_of(ch);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string MemoLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Without the cast, Cyrillic bytes would be negative where char is signed and pass for
        // control characters. "a\r\nb" gives "a b"; blanks already in the text are copied as they
        // are.
        if (static_cast<unsigned char>(c) >= 32)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}
