/*
 * Converts categories to and from their words and manages the memory behind the applicants' texts.
 */
#include "today/model.h"

#include <algorithm>
#include <iterator>

namespace today {

namespace {
// Must follow the order of TCategory, as both conversions use the enum value as the index.
constexpr const char* kWords[] = {"general", "special", "separate", "target"};
}

const char* CategoryWord(TCategory c) {
    return kWords[size_t(c)];
}

bool CategoryFromWord(std::string_view word, TCategory& c) {
    for (size_t i = 0; i < std::size(kWords); ++i)
        if (word == kWords[i]) {
            c = TCategory(i);
            return true;
        }
    return false;
}

void TTextStore::Reserve(size_t bytes) {
    if (Room_ < bytes)
        Grow(bytes);
}

void TTextStore::Grow(size_t least) {
    // Blocks grow with the store, so that a large one holds few; a block's unused pages are
    // never touched.
    constexpr size_t kLeast = size_t{16} << 10, kMost = size_t{16} << 20;
    // An empty store starts with 16 KiB, one holding 1 MiB adds 512 KiB, and growth stops at 16
    // MiB unless least is larger.
    const size_t size = std::max(least, std::clamp(Bytes_ / 2, kLeast, kMost));
    Blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    At_ = Blocks_.back().get();
    Room_ = size;
}

void TTextStore::Adopt(TTextStore&& other) {
    if (Blocks_.empty()) {
        *this = std::move(other);
    } else {
        // Other's blocks go in before the current one, whose room stays in use.
        Blocks_.insert(Blocks_.end() - 1, std::make_move_iterator(other.Blocks_.begin()),
                       std::make_move_iterator(other.Blocks_.end()));
        // At_ and Room_ still describe the last block, so they stay as they are.
        Bytes_ += other.Bytes_;
    }
    other = TTextStore();
}

TData::TData(const TData& other) : Groups(other.Groups), Applications(other.Applications) {
    size_t bytes = 0;
    for (const TApplicant& a : other.Applicants)
        bytes += a.Code.size() + a.Name.size();
    // One block of the exact total serves all the texts below.
    Text.Reserve(bytes);
    Applicants.reserve(other.Applicants.size());
    // Adding them anew makes the views point into this store, not the other's.
    for (const TApplicant& a : other.Applicants)
        AddApplicant(a.Code, a.Name, a.Consent, a.Pp);
}

TData& TData::operator=(const TData& other) {
    // The copy is complete before the move, so a failed allocation leaves this object unchanged.
    if (this != &other)
        *this = TData(other);
    return *this;
}

} // namespace today
