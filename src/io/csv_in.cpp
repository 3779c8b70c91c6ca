/*
 * Splits CSV text into records whose fields are views, mostly straight into the data held. Next
 * drives the work: it skips a byte order mark, then calls Parse, which tries the fast
 * ParsePlainLine before its own byte-by-byte pass. When the data run out inside a record, Refill
 * moves the unread rest to the front of the buffer, reads more, and the record is parsed again
 * from its start. That works because Pos_ and Line_ advance only once a record is complete.
 */
#include "io/csv_in.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

} // namespace

// AtEnd_ keeps its default of true, so Refill returns at once and the empty Source_ is never
// called.
TCsvIn::TCsvIn(std::string_view data) : Data_(data), BomChecked_(true) {
    SetSeparator(',');
    if (Data_.substr(0, 3) == kBom)
        Pos_ = 3;
}

TCsvIn::TCsvIn(TSource source, size_t blockBytes, size_t maxBytes)
    : AtEnd_(false), Source_(std::move(source)), Block_(blockBytes ? blockBytes : 1),
      Max_(std::max<size_t>(maxBytes, 1)) {
    SetSeparator(',');
}

TCsvIn::~TCsvIn() {
    std::free(Buf_);
}

bool TCsvIn::Refill() {
    if (AtEnd_)
        return false;
    const size_t rest = Data_.size() - Pos_;
    // Room for a whole block, and at least as much again as the record begun, so that a long
    // record is parsed afresh only a logarithmic number of times.
    const size_t want = std::max(std::min(rest + std::max(Block_, rest), Max_), rest + 1);
    // Must precede realloc, which may move the buffer that Data_ still views.
    if (rest && Data_.data() + Pos_ != Buf_)
        std::memmove(Buf_, Data_.data() + Pos_, rest);
    if (BufSize_ < want) {
        // realloc grows a large block by remapping its pages, without a copy.
        char* grown = static_cast<char*>(std::realloc(Buf_, want));
        if (!grown)
            throw std::bad_alloc();
        Buf_ = grown;
        BufSize_ = want;
    }
    const size_t got = Source_(Buf_ + rest, BufSize_ - rest);
    if (got == 0)
        AtEnd_ = true;
    Data_ = std::string_view(Buf_, rest + got);
    Pos_ = 0;
    // True even if the source gave nothing: the caller then parses again with AtEnd_ set, which
    // completes a last record that has no line break.
    return true;
}

void TCsvIn::Keep(std::string_view field) {
    // A record of 70 fields has Count() 70, but only views 0 to 63 are set.
    if (Count_ < kKeptFields)
        Fields_[Count_] = field;
    ++Count_;
}

TCsvIn::TStep TCsvIn::TooLong() {
    Count_ = 0;
    Overlong_ = true;
    Fault_ = "a line is longer than " + std::to_string(kMaxRecordBytes >> 10) + " KiB";
    return TStep::Error;
}

bool TCsvIn::ParsePlainLine() {
#if defined(__SSE2__)
    const char* const d = Data_.data();
    const size_t n = Data_.size();
    const __m128i sep = _mm_set1_epi8(Sep_), quote = _mm_set1_epi8('"'),
                  newline = _mm_set1_epi8('\n');
    size_t field = Pos_;
    // Only whole steps of 16 bytes are loaded, so nothing past the data is read; a line ending in
    // the shorter tail is left to Parse.
    for (size_t at = Pos_; at + 16 <= n && at - Pos_ <= kMaxRecordBytes; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at));
        auto mask = [&](__m128i c) {
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)));
        };
        const unsigned lf = mask(newline);
        // Only the bytes before the line break belong to the record.
        const unsigned within = lf ? (lf & -lf) - 1 : 0xFFFFu;
        if (mask(quote) & within) {
            Count_ = 0;
            return false;
        }
        // s &= s - 1 clears the lowest bit, so the separators are taken from left to right.
        for (unsigned s = mask(sep) & within; s; s &= s - 1) {
            const size_t c = at + static_cast<size_t>(__builtin_ctz(s));
            Keep(std::string_view(d + field, c - field));
            field = c + 1;
        }
        if (lf) {
            const size_t end = at + static_cast<size_t>(__builtin_ctz(lf));
            // Leaves the line to Parse, which finds the same length and reports the fault.
            if (end - Pos_ > kMaxRecordBytes)
                break;
            std::string_view last(d + field, end - field);
            if (!last.empty() && last.back() == '\r')
                last.remove_suffix(1);
            Keep(last);
            RecordLine_ = Line_;
            ++Line_;
            Pos_ = end + 1;
            return true;
        }
    }
    // Parse starts the record over, so fields kept so far would otherwise be counted twice.
    Count_ = 0;
#endif
    return false;
}

TCsvIn::TStep TCsvIn::Parse() {
    Count_ = 0;
    if (ParsePlainLine())
        return TStep::Record;
    RecordLine_ = Line_;
    const char* const d = Data_.data();
    const size_t n = Data_.size();
    size_t p = Pos_;
    // Whether a record that reaches end (the byte at which it ends, or at which a fault in it
    // shows) is too long. The same answer whether the data are in memory or read in blocks,
    // since blocks run out only at bytes the parse has not yet reached.
    auto tooLong = [&](size_t end) { return end - Pos_ > kMaxRecordBytes; };
    // A local count, since a parse that ends in More is repeated and would count the line breaks
    // inside quotes again.
    size_t line = Line_;
    for (;;) {
        if (p < n && d[p] == '"') {
            const size_t from = ++p;
            bool doubled = false;
            size_t to = 0;
            for (;;) {
                const void* q = p < n ? std::memchr(d + p, '"', n - p) : nullptr;
                if (!q) {
                    if (!AtEnd_)
                        return TStep::More;
                    if (tooLong(n))
                        return TooLong();
                    Fault_ = "a quoted field is not closed";
                    return TStep::Error;
                }
                const size_t at = static_cast<const char*>(q) - d;
                for (const char* c = d + p;
                     (c = static_cast<const char*>(std::memchr(c, '\n', d + at - c))) != nullptr;
                     ++c)
                    ++line;
                p = at + 1;
                if (p >= n && !AtEnd_)
                    return TStep::More; // a doubled quote may follow
                if (p < n && d[p] == '"') {
                    doubled = true;
                    ++p;
                    continue;
                }
                to = at;
                break;
            }
            // A CR is dropped only before LF or at the very end of the data; any other stays and
            // is reported below as text after the quote. If it is the last byte held, the next one
            // has to be read first.
            if (p < n && d[p] == '\r') {
                if (p + 1 == n && !AtEnd_)
                    return TStep::More;
                if (p + 1 == n || d[p + 1] == '\n')
                    ++p;
            }
            if (p < n && d[p] != Sep_ && d[p] != '\n') {
                if (tooLong(p))
                    return TooLong();
                Fault_ = Sep_ == ','
                             ? "a quoted field is followed by text before the next comma"
                             : "a quoted field is followed by text before the next separator";
                return TStep::Error;
            }
            const std::string_view raw(d + from, to - from);
            if (doubled && Count_ < kKeptFields) {
                // Sized once for all kept fields: growing it later could move the strings that
                // earlier views point to.
                if (Unquoted_.size() < kKeptFields)
                    Unquoted_.resize(kKeptFields);
                std::string& u = Unquoted_[Count_];
                u.clear();
                // For a""b this copies a, copies the first quote, skips the second and copies b,
                // giving a"b.
                for (size_t k = 0; k < raw.size(); ++k) {
                    u += raw[k];
                    if (raw[k] == '"')
                        ++k; // the second of the pair
                }
                Keep(u);
            } else {
                Keep(raw);
            }
        } else {
            // Fields are short: a byte loop over a table of the bytes that matter beats a
            // library search per field.
            size_t e = p;
            // The fault is only noted here and reported at the field's end, where the length check
            // comes first.
            bool quote = false;
            for (;;) {
                while (e < n && !Stops_[static_cast<unsigned char>(d[e])])
                    ++e;
                if (e < n && d[e] == '"') {
                    quote = true;
                    ++e;
                    continue;
                }
                break;
            }
            // The field may go on in the next block, or a CR at its end may turn out to belong to
            // a CR LF.
            if (e == n && !AtEnd_)
                return TStep::More;
            std::string_view raw(d + p, e - p);
            if ((e == n || d[e] == '\n') && !raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            if (quote) {
                if (tooLong(e))
                    return TooLong();
                Fault_ = "a quote inside a field that does not begin with one";
                return TStep::Error;
            }
            Keep(raw);
            p = e;
        }
        if (p >= n) {
            if (tooLong(p))
                return TooLong();
            Pos_ = p;
            Line_ = line;
            return TStep::Record;
        }
        if (d[p] == '\n') {
            if (tooLong(p))
                return TooLong();
            Pos_ = p + 1;
            Line_ = line + 1;
            return TStep::Record;
        }
        // The loop then reads a field even if nothing follows, so "a," at the end of the data
        // gives two fields, the second empty.
        ++p; // the separator
    }
}

TCsvIn::TRead TCsvIn::Next() {
    for (;;) {
        if (!BomChecked_) {
            // Refills until three bytes are held or the source ends, so a mark split between
            // blocks is still recognised.
            if (Data_.size() - Pos_ < kBom.size() && Refill())
                continue;
            if (Data_.substr(Pos_, kBom.size()) == kBom)
                Pos_ += kBom.size();
            BomChecked_ = true;
        }
        // Checked before parsing, so a line break at the end of the data does not produce an extra
        // empty record.
        if (Pos_ >= Data_.size()) {
            Count_ = 0;
            if (Refill())
                continue;
            return TRead::End;
        }
        switch (Parse()) {
        case TStep::Record:
            return TRead::Record;
        case TStep::Error:
            return TRead::Error;
        case TStep::More:
            // The record goes on beyond all that is held.
            if (Data_.size() - Pos_ > kMaxRecordBytes) {
                TooLong();
                return TRead::Error;
            }
            // The result can be ignored: More is returned only while AtEnd_ is false, so this call
            // either adds bytes or sets AtEnd_, and the loop cannot stall.
            Refill();
            break;
        }
    }
}
