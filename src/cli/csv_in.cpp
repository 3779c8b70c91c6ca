#include "cli/csv_in.h"

TCsvIn::TCsvIn(std::string_view data) : data_(data) {
    if (data_.substr(0, 3) == "\xEF\xBB\xBF")
        pos_ = 3;
}

std::string& TCsvIn::NewField() {
    if (count_ >= kKeptFields) {
        ++count_;
        skipped_.clear();
        return skipped_;
    }
    if (fields_.size() <= count_)
        fields_.emplace_back();
    std::string& f = fields_[count_++];
    f.clear();
    return f;
}

TCsvIn::TRead TCsvIn::Next() {
    count_ = 0;
    if (pos_ >= data_.size())
        return TRead::End;
    recordLine_ = line_;
    const size_t n = data_.size();
    for (;;) {
        std::string& f = NewField();
        if (pos_ < n && data_[pos_] == '"') {
            ++pos_;
            for (;;) {
                const size_t q = data_.find('"', pos_);
                if (q == std::string_view::npos) {
                    fault_ = "a quoted field is not closed";
                    return TRead::Error;
                }
                const std::string_view chunk = data_.substr(pos_, q - pos_);
                for (char c : chunk)
                    line_ += c == '\n';
                f += chunk;
                pos_ = q + 1;
                if (pos_ < n && data_[pos_] == '"') {
                    f += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            if (pos_ < n && data_[pos_] == '\r' && (pos_ + 1 == n || data_[pos_ + 1] == '\n'))
                ++pos_;
            if (pos_ < n && data_[pos_] != ',' && data_[pos_] != '\n') {
                fault_ = "a quoted field is followed by text before the next comma";
                return TRead::Error;
            }
        } else {
            size_t e = pos_;
            while (e < n && data_[e] != ',' && data_[e] != '\n')
                ++e;
            std::string_view raw = data_.substr(pos_, e - pos_);
            if ((e == n || data_[e] == '\n') && !raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            if (raw.find('"') != std::string_view::npos) {
                fault_ = "a quote inside a field that does not begin with one";
                return TRead::Error;
            }
            f.assign(raw);
            pos_ = e;
        }
        if (pos_ >= n)
            return TRead::Record;
        if (data_[pos_] == '\n') {
            ++pos_;
            ++line_;
            return TRead::Record;
        }
        ++pos_; // the comma
    }
}
