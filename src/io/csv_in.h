#pragma once
// CSV reader: comma-separated fields (or another separator, as spreadsheets write ";" or tab),
// a field in double quotes may hold separators, doubled quotes and line breaks; lines end in LF
// or CR LF. It reads either text already in memory or a
// source that hands out the bytes block by block, so that a large file never needs to be held
// whole: only the record being read and the rest of the current block stay in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCsvIn final {
public:
    // Puts up to room bytes at to; returns how many, 0 at the end of the data. A source that
    // fails says so itself (the reader then sees the end).
    using TSource = std::function<size_t(char* to, size_t room)>;

    // A UTF-8 byte order mark at the start is skipped.
    // The data must outlive the reader, which only views it.
    explicit TCsvIn(std::string_view data);
    explicit TCsvIn(std::string&&) = delete;
    // Reads from source, in blocks of about blockBytes, holding at most maxBytes at a time:
    // a source that gives more than that in one record must fail on its own.
    TCsvIn(TSource source, size_t blockBytes, size_t maxBytes = SIZE_MAX);
    ~TCsvIn();
    TCsvIn(const TCsvIn&) = delete;
    TCsvIn& operator=(const TCsvIn&) = delete;

    // Reads a byte order mark at the start as data: for a part of a text that begins further on.
    void KeepBom() {
        if (BomChecked_ && Pos_ == 3 && Data_.substr(0, 3) == "\xEF\xBB\xBF")
            Pos_ = 0;
        BomChecked_ = true;
    }

    // Fields are separated by sep instead of a comma (one byte: ';' or '\t'); before the first
    // Next.
    void SetSeparator(char sep) {
        Stops_[static_cast<unsigned char>(Sep_)] = false;
        Sep_ = sep;
        Stops_[static_cast<unsigned char>(Sep_)] = true;
        Stops_[static_cast<unsigned char>('\n')] = Stops_[static_cast<unsigned char>('"')] = true;
    }

    // Fields kept per record; those beyond are counted but not kept, so that a line of
    // millions of commas costs no more memory than its own bytes.
    static constexpr size_t kKeptFields = 64;
    // No valid record comes near this length: a longer one is a fault as soon as the reader
    // has passed the bound, so that no input makes it hold more than about a block.
    static constexpr size_t kMaxRecordBytes = size_t{64} << 10;

    enum class TRead { Record, End, Error };
    // Reads the next record. Record: Field(0) .. Field(Count() - 1) hold it (at most
    // kKeptFields of them). Error: the data breaks the quoting rules or a record is longer
    // than kMaxRecordBytes (Fault() says how); reading cannot go on.
    TRead Next();

    size_t Count() const { return Count_; }
    // Field k of the record just read; valid until the next call of Next.
    std::string_view View(size_t k) const { return Fields_[k]; }
    std::string Field(size_t k) const { return std::string(Fields_[k]); }
    // Line (from 1) on which the record just read begins.
    size_t Line() const { return RecordLine_; }
    const std::string& Fault() const { return Fault_; }
    // Whether reading stopped at a record longer than kMaxRecordBytes.
    bool Overlong() const { return Overlong_; }

private:
    enum class TStep { Record, Error, More };
    // Parses the record at Pos_; More when the data ends inside it while the source may
    // still give more.
    TStep Parse();
    // The common record: a whole line within the data, without a quote. Found a sixteen-byte
    // step at a time; false (nothing kept) when the record is not of that kind.
    bool ParsePlainLine();
    // Keeps the unread part of the block, reads more behind it; false at the end.
    bool Refill();
    void Keep(std::string_view field);
    TStep TooLong();

    std::string_view Data_;
    size_t Pos_ = 0;
    size_t Line_ = 1;
    size_t RecordLine_ = 0;
    bool AtEnd_ = true; // no more bytes beyond Data_

    TSource Source_;
    size_t Block_ = 0;
    size_t Max_ = SIZE_MAX;
    char* Buf_ = nullptr; // the block being parsed, for a source
    size_t BufSize_ = 0;
    bool BomChecked_ = false;
    char Sep_ = ',';
    // The bytes that end an unquoted field or break the quoting rules inside one.
    bool Stops_[256] = {};

    std::string_view Fields_[kKeptFields];
    // Unquoted text of quoted fields with doubled quotes, one per kept field so that each
    // view stays valid while the others are filled.
    std::vector<std::string> Unquoted_;
    size_t Count_ = 0;
    std::string Fault_;
    bool Overlong_ = false;
};
