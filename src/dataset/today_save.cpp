/*
 * Saves a computed day as CSV tables in two passes: first every table is written to a pending
 * file, and only if all of that succeeded are the files committed, in the same order. Parts are
 * matched by position, so the order of TodayTableNames must agree with the numbers passed to the
 * writers. Error messages go to a memory stream, and the first of them becomes the caller's fault
 * text.
 */
#include "dataset/today_save.h"

#include "io/pending_file.h"
#include "io/today_tables.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// The writer's messages, caught instead of printed.
class TCaught final {
public:
    TCaught() : File_(open_memstream(&Text_, &Size_)) {}
    // The stream must be closed before its buffer is freed, because closing still flushes into it;
    // the buffer belongs to the caller of open_memstream.
    ~TCaught() {
        if (File_)
            std::fclose(File_);
        std::free(Text_);
    }
    // The stream holds the addresses of this object's Text_ and Size_, so a copy would not own a
    // working one.
    TCaught(const TCaught&) = delete;
    TCaught& operator=(const TCaught&) = delete;

    std::FILE* File() const { return File_ ? File_ : stderr; }
    // The first message without its program name and line break.
    std::string First() {
        if (!File_)
            return {};
        // Text_ and Size_ are up to date only after a flush or close.
        std::fflush(File_);
        std::string text(Text_ ? Text_ : "", Size_);
        if (const size_t colon = text.find(": "); colon != std::string::npos)
            text.erase(0, colon + 2);
        if (const size_t end = text.find('\n'); end != std::string::npos)
            text.erase(end);
        return text;
    }

private:
    // Text_ and Size_ stay declared before File_: members are initialised in this order, and the
    // initialisers must not run after open_memstream has received their addresses.
    char* Text_ = nullptr;
    size_t Size_ = 0;
    std::FILE* File_;
};

constexpr const char* kProgram = "abitron";

} // namespace

std::vector<std::string> TodayTableNames(bool withExplain) {
    std::vector<std::string> names{"lists.csv", "passing.csv", "enrol.csv"};
    if (withExplain)
        names.emplace_back("explain.csv");
    return names;
}

bool WriteTodayTables(const std::string& dir, const TTodayDay& day,
                      const std::vector<today::TStanding>* explain, std::string& fault) {
    std::error_code ec;
    const std::filesystem::path out(dir);
    if (!std::filesystem::is_directory(out, ec)) {
        fault = dir + ": " + (ec ? ec.message() : std::string("no such folder"));
        return false;
    }
    const std::vector<std::string> names = TodayTableNames(explain != nullptr);
    std::vector<std::unique_ptr<TPendingFile>> files;
    for (const std::string& n : names)
        files.push_back(std::make_unique<TPendingFile>(out / n));
    TCaught err;
    const auto written = [&](size_t k, const auto& write) {
        return files[k]->Write(write, err.File(), kProgram);
    };
    // The && chain stops at the first failed table, so no later writer runs and nothing is
    // committed.
    bool ok =
        written(0, [&](TCsvOut& o) { WriteTodayLists(o, day.Data, day.Ranking, day.Enrolment); }) &&
        written(1, [&](TCsvOut& o) { WriteTodayPassing(o, day.Data, day.Enrolment); }) &&
        written(2, [&](TCsvOut& o) { WriteTodayEnrol(o, day.Data, day.Enrolment); });
    if (ok && explain)
        ok = written(3, [&](TCsvOut& o) { WriteTodayExplain(o, day.Data, *explain); });
    // A failed commit ends the loop; files committed before it stay replaced.
    for (size_t k = 0; ok && k < files.size(); ++k)
        ok = files[k]->Commit(err.File(), kProgram);
    if (!ok)
        fault = err.First();
    return ok;
}
