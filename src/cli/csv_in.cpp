#include "cli/csv_in.h"

TCsvIn::TCsvIn(std::string_view data) : Data_(data) {
    if (Data_.substr(0, 3) == "\xEF\xBB\xBF")
        Pos_ = 3;
}

std::string& TCsvIn::NewField() {
    if (Count_ >= kKeptFields) {
        ++Count_;
        Skipped_.clear();
        return Skipped_;
    }
    if (Fields_.size() <= Count_)
        Fields_.emplace_back();
    std::string& f = Fields_[Count_++];
    f.clear();
    return f;
}

TCsvIn::TRead TCsvIn::Next() {
    Count_ = 0;
    if (Pos_ >= Data_.size())
        return TRead::End;
    RecordLine_ = Line_;
    const size_t n = Data_.size();
    for (;;) {
        std::string& f = NewField();
        if (Pos_ < n && Data_[Pos_] == '"') {
            ++Pos_;
            for (;;) {
                const size_t q = Data_.find('"', Pos_);
                if (q == std::string_view::npos) {
                    Fault_ = "a quoted field is not closed";
                    return TRead::Error;
                }
                const std::string_view chunk = Data_.substr(Pos_, q - Pos_);
                for (char c : chunk)
                    Line_ += c == '\n';
                f += chunk;
                Pos_ = q + 1;
                if (Pos_ < n && Data_[Pos_] == '"') {
                    f += '"';
                    ++Pos_;
                    continue;
                }
                break;
            }
            if (Pos_ < n && Data_[Pos_] == '\r' && (Pos_ + 1 == n || Data_[Pos_ + 1] == '\n'))
                ++Pos_;
            if (Pos_ < n && Data_[Pos_] != ',' && Data_[Pos_] != '\n') {
                Fault_ = "a quoted field is followed by text before the next comma";
                return TRead::Error;
            }
        } else {
            size_t e = Pos_;
            while (e < n && Data_[e] != ',' && Data_[e] != '\n')
                ++e;
            std::string_view raw = Data_.substr(Pos_, e - Pos_);
            if ((e == n || Data_[e] == '\n') && !raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            if (raw.find('"') != std::string_view::npos) {
                Fault_ = "a quote inside a field that does not begin with one";
                return TRead::Error;
            }
            f.assign(raw);
            Pos_ = e;
        }
        if (Pos_ >= n)
            return TRead::Record;
        if (Data_[Pos_] == '\n') {
            ++Pos_;
            ++Line_;
            return TRead::Record;
        }
        ++Pos_; // the comma
    }
}
