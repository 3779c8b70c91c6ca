#pragma once
// CSV reader over a whole file held in memory: comma-separated fields, a field in double
// quotes may hold commas, doubled quotes and line breaks; lines end in LF or CR LF.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TCsvIn final {
public:
    // A UTF-8 byte order mark at the start is skipped.
    // The data must outlive the reader, which only views it.
    explicit TCsvIn(std::string_view data);
    explicit TCsvIn(std::string&&) = delete;

    // Fields kept per record; those beyond are counted but not kept, so that a line of
    // millions of commas costs no more memory than its own bytes.
    static constexpr size_t kKeptFields = 64;

    enum class TRead { Record, End, Error };
    // Reads the next record. Record: Field(0) .. Field(Count() - 1) hold it (at most
    // kKeptFields of them). Error: the data breaks the quoting rules (Fault() says how);
    // reading cannot go on.
    TRead Next();

    size_t Count() const { return Count_; }
    const std::string& Field(size_t k) const { return Fields_[k]; }
    // Line (from 1) on which the record just read begins.
    size_t Line() const { return RecordLine_; }
    const std::string& Fault() const { return Fault_; }

private:
    std::string& NewField();

    std::string_view Data_;
    size_t Pos_ = 0;
    size_t Line_ = 1;
    size_t RecordLine_ = 0;
    std::vector<std::string> Fields_; // kept between records so that their storage is reused
    std::string Skipped_;             // the text of a field beyond kKeptFields
    size_t Count_ = 0;
    std::string Fault_;
};
