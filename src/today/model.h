#pragma once
// Today's rules: the records of a campaign under priority-based enrolment. Groups, applicants
// and applications as the three files of a today folder hold them; texts are UTF-8, as in the
// files. Indices are 0-based; -1 means "none".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace today {

enum class TCategory : uint8_t { General, Special, Separate, Target };

// A competition group: one programme in one category, with its own plan and ranked list.
struct TGroup {
    std::string Id;
    std::string Program;
    std::string Name;
    TCategory Category = TCategory::General;
    uint32_t Plan = 0;              // as published
    std::vector<std::string> Exams; // in the order that breaks ties
    int32_t VacanciesTo = -1;       // the group that receives this group's unfilled places
};

// An applicant's texts are views into the text store of the data that holds him: a national
// campaign has a million applicants, and strings of their own would cost twice the memory.
struct TApplicant {
    std::string_view Code; // unique
    std::string_view Name; // may be empty
    bool Consent = false;
    bool Pp = false; // преимущественное право
};

inline constexpr size_t kMaxExams = 8;

// The small fields share one word, within the bounds of the files: a national campaign holds
// millions of applications, and 20 bytes each rather than 24 save a tenth of its memory.
struct TApplication {
    int32_t Applicant = -1;
    int32_t Group = -1;
    uint8_t Priority : 7 = 0; // 1 is the first choice, at most 99
    bool Bvi : 1 = false;
    uint16_t Total : 11 = 0;    // at most 1000
    uint8_t ScoreCount : 4 = 0; // 0 for empty scores, else the group's exam count
    uint8_t Scores[kMaxExams] = {};
};
static_assert(sizeof(TApplication) == 20);

// Texts kept in blocks that never move, so that views into them stay valid while the store
// (or the store its blocks went to) lives.
class TTextStore {
public:
    TTextStore() = default;
    // A store moved from is empty.
    TTextStore(TTextStore&& other) noexcept { *this = std::move(other); }
    TTextStore& operator=(TTextStore&& other) noexcept {
        if (this != &other) {
            Blocks_ = std::move(other.Blocks_);
            Bytes_ = std::exchange(other.Bytes_, 0);
            At_ = std::exchange(other.At_, nullptr);
            Room_ = std::exchange(other.Room_, 0);
            other.Blocks_.clear();
        }
        return *this;
    }
    TTextStore(const TTextStore&) = delete;
    TTextStore& operator=(const TTextStore&) = delete;

    // A copy of text in the store.
    std::string_view Keep(std::string_view text) {
        if (text.empty())
            return {};
        if (Room_ < text.size())
            Grow(text.size());
        char* to = At_;
        std::memcpy(to, text.data(), text.size());
        At_ += text.size();
        Room_ -= text.size();
        Bytes_ += text.size();
        return {to, text.size()};
    }
    // Room for at least bytes more without a new block: a reader that knows the size of what
    // it keeps asks once. Pages of the block not written to cost no memory.
    void Reserve(size_t bytes);
    // The blocks of other become this store's; views into them stay valid.
    void Adopt(TTextStore&& other);
    void Clear() { *this = TTextStore(); }

private:
    void Grow(size_t least);
    std::vector<std::unique_ptr<char[]>> Blocks_;
    size_t Bytes_ = 0; // kept so far
    char* At_ = nullptr;
    size_t Room_ = 0;
};

// A campaign. Applications keep the order of applications.csv. The applicants' texts live in
// the campaign's own store: a copy keeps its own, a move takes the blocks along.
struct TData {
    std::vector<TGroup> Groups;
    std::vector<TApplicant> Applicants;
    std::vector<TApplication> Applications;

    TData() = default;
    TData(TData&&) noexcept = default;
    TData& operator=(TData&&) noexcept = default;
    TData(const TData& other);
    TData& operator=(const TData& other);

    // An applicant whose code and name are kept in the campaign's store.
    TApplicant& AddApplicant(std::string_view code, std::string_view name, bool consent = false,
                             bool pp = false) {
        Applicants.push_back({Text.Keep(code), Text.Keep(name), consent, pp});
        return Applicants.back();
    }

    TTextStore Text; // the applicants' codes and names
};

// The word of a category in the files ("general", ...), and back; false for another word.
const char* CategoryWord(TCategory c);
bool CategoryFromWord(std::string_view word, TCategory& c);

} // namespace today
