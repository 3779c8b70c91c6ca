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
// rows referring to them are not blamed too; an applicant whose code is faulty has none), and
// what the later checks need of them.
struct TTodayReading {
    today::TData Data;
    std::vector<TTodayGroupRow> GroupRows; // per group of Data
    std::vector<uint32_t> ApplicantLines;  // per applicant of Data
    TNameIndex Groups{0};
    TNameIndex Codes{0};
    std::string GroupsName, ApplicantsName; // as the messages of the applications name them
};

// The groups, their ids unique, every vacancies_to a group, no cycle along them.
void ReadTodayGroups(TCsvIn& in, TTodayFaults& f, TTodayReading& r);

// Where the good rows of a file go, with their lines: appended to vectors, or into room made
// beforehand for a part of the file.
template <typename T> class TTodaySink final {
public:
    TTodaySink(std::vector<T>& rows, std::vector<uint32_t>& lines) : Rows_(&rows), Lines_(&lines) {}
    TTodaySink(T* rows, uint32_t* lines, size_t room) : At_(rows), AtLines_(lines), Room_(room) {}

    // False when the room made beforehand is all taken.
    bool Put(T&& row, uint32_t line) {
        if (Rows_) {
            Rows_->push_back(std::move(row));
            Lines_->push_back(line);
            return true;
        }
        if (Count_ == Room_)
            return false;
        At_[Count_] = std::move(row);
        AtLines_[Count_++] = line;
        return true;
    }
    size_t Count() const { return Count_; }

    // Where the texts of the rows are kept (the applicants' codes and names).
    void KeepTextsIn(today::TTextStore& text) { Text_ = &text; }
    std::string_view Keep(std::string_view text) { return Text_->Keep(text); }

private:
    today::TTextStore* Text_ = nullptr;
    std::vector<T>* Rows_ = nullptr;
    std::vector<uint32_t>* Lines_ = nullptr;
    T* At_ = nullptr;
    uint32_t* AtLines_ = nullptr;
    size_t Room_ = 0, Count_ = 0;
};

// The applicant rows of in, their texts kept where out keeps them. header: in begins with the
// header line; lineBase: the lines of the file before in's text.
void ReadTodayApplicantRows(TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                            TTodaySink<today::TApplicant>& out);
// The codes of the applicants read (r.Data.Applicants, r.ApplicantLines) unique, and indexed.
void CheckTodayCodes(TTodayFaults& f, TTodayReading& r);

// The application rows of in, checked against the groups and applicants read.
void ReadTodayApplications(TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                           const TTodayReading& r, TTodaySink<today::TApplication>& out);
// One application per applicant and group, and one per applicant and priority, over the
// applications read (lines: the line of each).
void CheckTodayChoices(TTodayFaults& f, const TTodayReading& r, const std::vector<uint32_t>& lines);
