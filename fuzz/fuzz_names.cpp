// The normalisation of typed names and the small text routines around it, on any bytes.
#include <string>

#include "conf/store.h"
#include "entry/charset.h"
#include "entry/textnorm.h"
#include "fuzz_check.h"

namespace {

// The cast matters where char is signed: without it bytes from 128 up would be negative and count
// as blank, so UTF-8 letters at an edge would fail the checks.
bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TCharTable nameChars = PatternTable("& -");
    const std::string text(fz::View(data, size));

    const std::string fio = NormFIO(text);
    for (char c : fio)
        FUZZ_CHECK(InTable(nameChars, c));
    // front() and back() are undefined on an empty string, so emptiness is tested first.
    FUZZ_CHECK(fio.empty() || (!Blank(fio.front()) && !Blank(fio.back())));
    FUZZ_CHECK(fio.size() <= 2 * text.size());

    const std::string cap = CapWords(text);
    FUZZ_CHECK(cap.empty() || (!Blank(cap.front()) && !Blank(cap.back())));
    FUZZ_CHECK(cap.find("  ") == std::string::npos);
    FUZZ_CHECK(cap.size() <= 2 * text.size());

    const std::string one = OneSpace(text);
    // A single space at the end is accepted; only a leading one or a double one fails.
    FUZZ_CHECK(one.find("  ") == std::string::npos && (one.empty() || one.front() != ' '));
    FUZZ_CHECK(OneSpace(one) == one);

    const std::string dash = DashSpace(text);
    FUZZ_CHECK(dash.size() <= 2 * text.size());

    const std::string memo = MemoLine(text);
    bool controls = false;
    for (char c : text)
        controls |= static_cast<unsigned char>(c) < 32;
    for (char c : memo)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 32);
    FUZZ_CHECK(memo.size() <= text.size());
    // Without a byte below 32 the text must come back unchanged: "a b" stays "a b", while "a\tb"
    // may differ.
    FUZZ_CHECK(controls || memo == text);

    if (!text.empty()) {
        // The character to trim is the text's own first one, so there is at least one to remove:
        // "aab" must not come back starting with "a".
        const std::string left = TrimLeftChar(text[0], text);
        FUZZ_CHECK(left.empty() || left.front() != text[0]);
        const std::string right = TrimRightChar(text.back(), text);
        FUZZ_CHECK(right.empty() || right.back() != text.back());
    }
    const std::string trimmed = Trim(text);
    FUZZ_CHECK(trimmed.empty() || (!Blank(trimmed.front()) && !Blank(trimmed.back())));
    FUZZ_CHECK(FilterChars(text, "*").size() <= text.size());
    return 0;
}
