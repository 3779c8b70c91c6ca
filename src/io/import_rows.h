#pragma once
// The rows of the two dataset files: each field checked, each fault told with its line, the
// good rows handed on. A whole file is read this way, or a part of one on a thread of its own.
#include "data/model.h"
#include "io/import.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TCsvIn;

// Larger files would not fit the memory a run may take; indices are 32-bit anyway.
inline constexpr size_t kMaxFileBytes = size_t{2} << 30;
inline constexpr size_t kMaxFaultsPerFile = 10;
// Bytes of the shortest valid row of each file, with its line break.
inline constexpr size_t kShortestApplicant = 14; // "0,1001,,0,0,0"
inline constexpr size_t kShortestApplication = 12;

// Collects the faults of one file, up to a limit.
class TFaults final {
public:
    TFaults(const std::string& file, std::vector<std::string>& out) : File_(file), Out_(out) {}

    void At(size_t line, const std::string& fault) {
        ++Count_;
        if (Count_ <= kMaxFaultsPerFile)
            Out_.push_back(File_ + ":" + std::to_string(line) + ": " + fault);
        else if (Count_ == kMaxFaultsPerFile + 1)
            Out_.push_back(File_ + ": further faults not shown");
    }
    size_t Count() const { return Count_; }
    bool Full() const { return Count_ > kMaxFaultsPerFile; }

private:
    const std::string& File_;
    std::vector<std::string>& Out_;
    size_t Count_ = 0;
};

// Where the good rows go: appended to a vector, or into rows made beforehand for a part.
template <typename T> class TRowSink final {
public:
    explicit TRowSink(std::vector<T>& all) : All_(&all) {}
    TRowSink(T* rows, size_t room) : Rows_(rows), Room_(room) {}

    // False when the rows made beforehand are all taken.
    bool Put(T&& row) {
        if (All_) {
            All_->push_back(std::move(row));
            return true;
        }
        if (Count_ == Room_)
            return false;
        Rows_[Count_++] = std::move(row);
        return true;
    }
    size_t Count() const { return Count_; }

private:
    std::vector<T>* All_ = nullptr;
    T* Rows_ = nullptr;
    size_t Room_ = 0;
    size_t Count_ = 0;
};

// Which part of a file the reader sees.
struct TRowsPart {
    bool Header = true;   // it begins with the header line
    int64_t FirstRow = 0; // the index its first row must have
    // A part read on its own stops at its first fault: the whole file is then read again in
    // one piece, which tells every fault as a plain reading does.
    bool StopAtFault = false;

    bool Stop(const TFaults& faults) const;
};

// rows: the data rows read, good or bad; -1 when the data cannot be read to its end.
void ReadApplicants(TCsvIn& in, TFaults& faults, TRowSink<TMA>& out, const TRowsPart& part,
                    int64_t& rows);
// applicants: the rows of the applicants file; -1 when unknown, and then no abit is blamed for
// lacking an applicant.
void ReadApplications(TCsvIn& in, TFaults& faults, int64_t applicants, TRowSink<TMB>& out,
                      const TRowsPart& part);
