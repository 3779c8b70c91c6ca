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

    size_t Count() const { return count_; }
    const std::string& Field(size_t k) const { return fields_[k]; }
    // Line (from 1) on which the record just read begins.
    size_t Line() const { return recordLine_; }
    const std::string& Fault() const { return fault_; }

private:
    std::string& NewField();

    std::string_view data_;
    size_t pos_ = 0;
    size_t line_ = 1;
    size_t recordLine_ = 0;
    std::vector<std::string> fields_; // kept between records so that their storage is reused
    std::string skipped_;             // the text of a field beyond kKeptFields
    size_t count_ = 0;
    std::string fault_;
};
