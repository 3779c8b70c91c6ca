/*
 * Splits CSV text into records, taken from a view of memory or from blocks that a source function
 * delivers. Next calls Parse on what is buffered; when the data runs out before a record is
 * decided, Parse answers More, Refill moves the unread tail to the front and reads on behind it,
 * and the record is parsed again from its start. Fields are views into the buffer or into
 * unquoted_, so they hold only until the next call of Next.
 */
#include "cli/csv_in.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The bytes that end an unquoted field or break the quoting rules inside one.
constexpr auto kStops = [] {
    // CR is not among them: it is dropped only just before a line feed or the end of the data.
    std::array<bool, 256> stops{};
    stops[','] = stops['\n'] = stops['"'] = true;
    return stops;
}();

} // namespace

// The data is complete here, so the mark can be tested at once; with a source that waits for Next,
// since the first bytes may arrive in pieces.
TCsvIn::TCsvIn(std::string_view data) : data_(data), bomChecked_(true) {
    if (data_.substr(0, 3) == kBom)
        pos_ = 3;
}

TCsvIn::TCsvIn(TSource source, size_t blockBytes, size_t maxBytes)
    : atEnd_(false), source_(std::move(source)), block_(blockBytes ? blockBytes : 1),
      max_(std::max<size_t>(maxBytes, 1)) {}

TCsvIn::~TCsvIn() {
    std::free(buf_);
}

// Returns false only when the source had already ended. A read of 0 bytes sets atEnd_ but still
// returns true, so that the caller looks at the tail once more, now knowing that nothing follows.
bool TCsvIn::Refill() {
    if (atEnd_)
        return false;
    // With block_ at 4 MiB and rest at 6 MiB, want becomes 12 MiB if max_ allows it. The rest + 1
    // keeps a free byte, without which a request for 0 bytes would look like the end.
    const size_t rest = data_.size() - pos_;
    // Room for a whole block, and at least as much again as the record begun, so that a long
    // record is parsed afresh only a logarithmic number of times.
    const size_t want = std::max(std::min(rest + std::max(block_, rest), max_), rest + 1);
    // The tail moves before realloc, which may free the block that data_ still views. The two
    // ranges can overlap, hence memmove.
    if (rest && data_.data() + pos_ != buf_)
        std::memmove(buf_, data_.data() + pos_, rest);
    if (bufSize_ < want) {
        // realloc grows a large block by remapping its pages, without a copy.
        char* grown = static_cast<char*>(std::realloc(buf_, want));
        // On failure buf_ still owns the old block, and the destructor frees it.
        if (!grown)
            throw std::bad_alloc();
        buf_ = grown;
        bufSize_ = want;
    }
    const size_t got = source_(buf_ + rest, bufSize_ - rest);
    if (got == 0)
        atEnd_ = true;
    data_ = std::string_view(buf_, rest + got);
    pos_ = 0;
    return true;
}

void TCsvIn::Keep(std::string_view field) {
    if (count_ < kKeptFields)
        fields_[count_] = field;
    ++count_;
}

// p and line are local and go back to pos_ and line_ only with a complete record, so that parsing
// again after More counts no line break twice.
TCsvIn::TStep TCsvIn::Parse() {
    count_ = 0;
    recordLine_ = line_;
    const char* const d = data_.data();
    const size_t n = data_.size();
    size_t p = pos_;
    size_t line = line_;
    for (;;) {
        if (p < n && d[p] == '"') {
            const size_t from = ++p;
            bool doubled = false;
            size_t to = 0;
            for (;;) {
                const void* q = p < n ? std::memchr(d + p, '"', n - p) : nullptr;
                if (!q) {
                    if (!atEnd_)
                        return TStep::More;
                    fault_ = "a quoted field is not closed";
                    return TStep::Error;
                }
                const size_t at = static_cast<const char*>(q) - d;
                // Line breaks inside quotes belong to the field but still count, so that Line()
                // stays right for later records.
                for (const char* c = d + p;
                     (c = static_cast<const char*>(std::memchr(c, '\n', d + at - c))) != nullptr;
                     ++c)
                    ++line;
                p = at + 1;
                if (p >= n && !atEnd_)
                    return TStep::More; // a doubled quote may follow
                if (p < n && d[p] == '"') {
                    doubled = true;
                    ++p;
                    continue;
                }
                to = at;
                break;
            }
            // Before anything but a line feed or the end, the CR stays and fails the check below.
            if (p < n && d[p] == '\r') {
                if (p + 1 == n && !atEnd_)
                    return TStep::More;
                if (p + 1 == n || d[p + 1] == '\n')
                    ++p;
            }
            if (p < n && d[p] != ',' && d[p] != '\n') {
                fault_ = "a quoted field is followed by text before the next comma";
                return TStep::Error;
            }
            const std::string_view raw(d + from, to - from);
            if (doubled && count_ < kKeptFields) {
                // All the strings are made at once, because growing the vector later would move
                // strings that fields_ already views.
                if (unquoted_.size() < kKeptFields)
                    unquoted_.resize(kKeptFields);
                std::string& u = unquoted_[count_];
                u.clear();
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
            bool quote = false;
            for (;;) {
                while (e < n && !kStops[static_cast<unsigned char>(d[e])])
                    ++e;
                if (e < n && d[e] == '"') {
                    quote = true;
                    ++e;
                    continue;
                }
                break;
            }
            if (e == n && !atEnd_)
                return TStep::More;
            std::string_view raw(d + p, e - p);
            // "a" CR LF gives "a", while a CR before a comma stays in the field.
            if ((e == n || d[e] == '\n') && !raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            if (quote) {
                fault_ = "a quote inside a field that does not begin with one";
                return TStep::Error;
            }
            Keep(raw);
            p = e;
        }
        if (p >= n) {
            pos_ = p;
            line_ = line;
            return TStep::Record;
        }
        if (d[p] == '\n') {
            pos_ = p + 1;
            line_ = line + 1;
            return TStep::Record;
        }
        // The loop runs again even when nothing follows the comma, so "a," has two fields, the
        // second empty.
        ++p; // the comma
    }
}

TCsvIn::TRead TCsvIn::Next() {
    for (;;) {
        if (!bomChecked_) {
            if (data_.size() - pos_ < kBom.size() && Refill())
                continue;
            if (data_.substr(pos_, kBom.size()) == kBom)
                pos_ += kBom.size();
            bomChecked_ = true;
        }
        // A final line break starts no further record: "a" LF is one record, and a second LF adds
        // one with a single empty field.
        if (pos_ >= data_.size()) {
            count_ = 0;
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
            // Parse answers More only while atEnd_ is false, so the result needs no check: Refill
            // either brings bytes or sets atEnd_.
            Refill();
            break;
        }
    }
}
