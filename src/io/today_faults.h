#pragma once
// The faults of one file of a today folder: every one counted, the first ten by line kept
// with their messages, however late a check finds them.
#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class TTodayFaults final {
public:
    static constexpr size_t kShown = 10;

    explicit TTodayFaults(std::string file) : File_(std::move(file)) {}

    // Counts a fault at line; message is its text, or a function giving it, called only when
    // the fault is kept.
    template <typename Message> void At(size_t line, const Message& message) {
        ++Count_;
        if (Kept_.size() == kShown && line >= Kept_.back().first)
            return;
        // After the faults of the same line found before, so that a row's read in order.
        const auto at = std::upper_bound(
            Kept_.begin(), Kept_.end(), line,
            [](size_t l, const std::pair<size_t, std::string>& k) { return l < k.first; });
        if constexpr (std::is_invocable_v<Message>)
            Kept_.insert(at, {line, message()});
        else
            Kept_.insert(at, {line, std::string(message)});
        if (Kept_.size() > kShown)
            Kept_.pop_back();
    }
    // The faults found in another part of the same file.
    void Merge(const TTodayFaults& other) {
        for (const auto& [line, message] : other.Kept_)
            At(line, message);
        Count_ += other.Count_ - other.Kept_.size();
    }

    size_t Count() const { return Count_; }
    const std::string& File() const { return File_; }

    // The messages, "FILE:LINE: fault", then a line saying how many more there are.
    void Tell(std::vector<std::string>& out) const {
        for (const auto& [line, message] : Kept_)
            out.push_back(File_ + ":" + std::to_string(line) + ": " + message);
        if (Count_ > Kept_.size()) {
            const size_t more = Count_ - Kept_.size();
            out.push_back(File_ + ": " + std::to_string(more) +
                          (more == 1 ? " more fault" : " more faults") + " not shown");
        }
    }

private:
    std::string File_;
    std::vector<std::pair<size_t, std::string>> Kept_;
    size_t Count_ = 0;
};
