#pragma once
// The rows of the three files of a today folder: each field checked, each fault told with its
// line, the good rows kept. A whole file is read this way, or a part of the applications file
// on a thread of its own.
#include "io/name_index.h"
#include "io/today_faults.h"
#include "today/model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TCsvIn;

// A national campaign's applications file is a few hundred MB; rows are counted in 32 bits.
inline constexpr size_t kMaxTodayFileBytes = (size_t{4} << 30) - 1;
// Bytes of the shortest valid rows ("a,,0,0", "a,g,1,0,0,"), with their line breaks.
inline constexpr size_t kShortestTodayApplicant = 7, kShortestTodayApplication = 11;

// What the checks of the other files need of a group row, good or bad.
struct TTodayGroupRow {
    size_t Line = 0;
    bool IdOk = false;
    int ExamCount = -1; // -1 when the exams are faulty
    bool CategoryOk = false;
    std::string VacanciesTo;
};

// The files read so far: the records (bad rows of groups and applicants included, so that the
// rows referring to them are not blamed too), and what the later checks need of them.
struct TTodayReading {
    today::TData Data;
    std::vector<TTodayGroupRow> GroupRows; // per group of Data
    std::vector<size_t> ApplicantLines;    // per applicant of Data
    std::vector<uint8_t> CodeOk;           // per applicant: its code passed its own checks
    TNameIndex Groups{0};
    TNameIndex Codes{0};
    std::string GroupsName, ApplicantsName; // as the messages of the applications name them
};

// The groups, their ids unique, every vacancies_to a group, no cycle along them.
void ReadTodayGroups(TCsvIn& in, TTodayFaults& f, TTodayReading& r);
// The applicants, their codes unique; rows is room to reserve.
void ReadTodayApplicants(TCsvIn& in, TTodayFaults& f, TTodayReading& r, size_t rows);

// Where the good application rows go, with their lines: appended to vectors, or into room made
// beforehand for a part.
class TApplicationSink final {
public:
    TApplicationSink(std::vector<today::TApplication>& rows, std::vector<uint32_t>& lines)
        : Rows_(&rows), Lines_(&lines) {}
    TApplicationSink(today::TApplication* rows, uint32_t* lines, size_t room)
        : At_(rows), AtLines_(lines), Room_(room) {}

    // False when the room made beforehand is all taken.
    bool Put(const today::TApplication& b, uint32_t line) {
        if (Rows_) {
            Rows_->push_back(b);
            Lines_->push_back(line);
            return true;
        }
        if (Count_ == Room_)
            return false;
        At_[Count_] = b;
        AtLines_[Count_++] = line;
        return true;
    }
    size_t Count() const { return Count_; }

private:
    std::vector<today::TApplication>* Rows_ = nullptr;
    std::vector<uint32_t>* Lines_ = nullptr;
    today::TApplication* At_ = nullptr;
    uint32_t* AtLines_ = nullptr;
    size_t Room_ = 0, Count_ = 0;
};

// The application rows of in, checked against the groups and applicants read. header: in
// begins with the header line; lineBase: the lines of the file before in's text.
void ReadTodayApplications(TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                           const TTodayReading& r, TApplicationSink& out);
// One application per applicant and group, and one per applicant and priority, over the
// applications read (lines: the line of each).
void CheckTodayChoices(TTodayFaults& f, const TTodayReading& r, const std::vector<uint32_t>& lines);
