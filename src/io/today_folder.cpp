#include "io/today_folder.h"

#include "data/hugepages.h"
#include "io/csv_in.h"
#include "io/file_in.h"
#include "io/pending_file.h"
#include "io/today_rows.h"
#include "io/today_tables.h"
#include "par/pages.h"
#include "par/parallel.h"
#include "par/threads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

using today::TApplication;
using today::TData;

namespace {

constexpr size_t kReadBlock = size_t{4} << 20;
constexpr size_t kPartBlock = size_t{256} << 10;    // bytes a part is parsed in
constexpr size_t kScanBlock = size_t{64} << 10;     // bytes a part is scanned in
constexpr size_t kBytesPerThread = size_t{4} << 20; // the least share of a thread
constexpr size_t kPartsPerThread = 4;               // parts differ in cost; many even that out
constexpr size_t kNone = SIZE_MAX;

size_t LineBreaks(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The readers of the rows of the two large files, as the parts call them.
void ReadApplicantRows(TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                       TTodaySink<today::TApplicant>& out) {
    ReadTodayApplicantRows(in, header, lineBase, f, out);
}
auto ApplicationRows(const TTodayReading& r) {
    return [&r](TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                TTodaySink<TApplication>& out) {
        ReadTodayApplications(in, header, lineBase, f, r, out);
    };
}

// The rows of a file in one piece.
template <typename T, typename ReadRows>
void ReadWhole(TCsvIn& in, TTodayFaults& f, std::vector<T>& rows, std::vector<uint32_t>& lines,
               size_t room, ReadRows read, today::TTextStore* text = nullptr) {
    rows.reserve(room);
    HugePages(rows); // read all over by the ranking and the tables
    lines.reserve(room);
    TTodaySink<T> sink(rows, lines);
    if (text)
        sink.KeepTextsIn(*text);
    read(in, true, 0, f, sink);
}

// A cut of a regular file: first the range scanned for line breaks, then its whole lines
// [Begin, End) parsed on a thread of their own.
struct TPart {
    size_t Lo = 0, Hi = 0;
    size_t Breaks = 0;         // line breaks in [Lo, Hi)
    size_t FirstBreak = kNone; // where the first of them stands
    bool Quote = false;
    bool Failed = false;

    size_t Begin = 0, End = 0;
    size_t LinesBefore = 0; // line breaks before Begin
    size_t Room = 0;        // rows it may hold: its lines
};

void Scan(const TFileIn& file, TPart& p) {
    char block[kScanBlock];
    for (size_t at = p.Lo; at < p.Hi;) {
        const size_t want = std::min(sizeof block, p.Hi - at);
        if (file.ReadAt(block, want, at) != static_cast<long long>(want)) {
            p.Failed = true;
            return;
        }
        if (std::memchr(block, '"', want))
            p.Quote = true;
        for (const char *c = block, *e = block + want;
             (c = static_cast<const char*>(std::memchr(c, '\n', e - c))) != nullptr; ++c) {
            if (p.FirstBreak == kNone)
                p.FirstBreak = at + static_cast<size_t>(c - block);
            ++p.Breaks;
        }
        at += want;
    }
}

// Why cutting at line breaks is safe: with no quote in the file every line break ends a
// record, so each part holds whole records, and the breaks before a part tell its lines.
// False when the file must be read in one piece.
bool Cut(const TFileIn& file, unsigned threads, std::vector<TPart>& parts) {
    const size_t size = file.SizeHint();
    parts.assign(size_t{threads} * kPartsPerThread, {});
    for (size_t t = 0; t < parts.size(); ++t) {
        parts[t].Lo = size * t / parts.size();
        parts[t].Hi = size * (t + 1) / parts.size();
    }
    par::ParallelFor(parts.size(), threads, [&](size_t t) { Scan(file, parts[t]); });
    size_t before = 0;
    for (size_t t = 0; t < parts.size(); ++t) {
        if (parts[t].Quote || parts[t].Failed)
            return false;
        // A part begins after the first line break at or behind its range's start.
        if (t == 0) {
            parts[t].Begin = 0;
        } else {
            size_t u = t;
            size_t breaks = before;
            while (u < parts.size() && parts[u].FirstBreak == kNone)
                breaks += parts[u++].Breaks;
            parts[t].Begin = u < parts.size() ? parts[u].FirstBreak + 1 : size;
            parts[t].LinesBefore = u < parts.size() ? breaks + 1 : 0;
        }
        before += parts[t].Breaks;
    }
    const bool openEnd = size > 0 && [&] {
        char last = 0;
        return file.ReadAt(&last, 1, size - 1) == 1 && last != '\n';
    }();
    for (size_t t = 0; t < parts.size(); ++t) {
        TPart& p = parts[t];
        p.End = t + 1 < parts.size() ? parts[t + 1].Begin : size;
        if (p.Begin >= p.End) {
            p.End = p.Begin; // nothing of its own
            continue;
        }
        const size_t next =
            t + 1 < parts.size() && parts[t + 1].Begin < size ? parts[t + 1].LinesBefore : before;
        p.Room = next - p.LinesBefore + (p.End == size && openEnd ? 1 : 0);
    }
    return true;
}

// The rows of a large regular file parsed in parts on several threads, each part into its own
// room of the rows (its texts, where text is given, into a store of its own that text adopts
// in the end), its faults kept apart and merged in the order of the parts. False, with
// nothing kept, when the file must be read in one piece.
template <typename T, typename ReadRows>
bool ReadSplit(const TFileIn& file, TTodayFaults& f, std::vector<T>& rows,
               std::vector<uint32_t>& lines, ReadRows read, today::TTextStore* text = nullptr) {
    const unsigned threads = par::ThreadsFor(file.SizeHint(), kBytesPerThread);
    std::vector<TPart> parts;
    if (threads < 2 || !file.Regular() || !Cut(file, threads, parts))
        return false;
    size_t room = 0;
    std::vector<size_t> first(parts.size());
    for (size_t t = 0; t < parts.size(); ++t) {
        first[t] = room;
        room += parts[t].Room;
    }
    par::ResizeTouched(rows, room); // huge pages too: read all over by the ranking and tables
    par::ResizeTouched(lines, room);
    std::vector<size_t> got(parts.size(), 0);
    std::vector<TTodayFaults> faults(parts.size(), TTodayFaults(f.File()));
    // A part's texts are no longer than the part. Their room is made here, on one thread, so
    // that it comes from one arena of the allocator rather than one per thread.
    std::vector<today::TTextStore> texts(text ? parts.size() : 0);
    for (size_t t = 0; t < texts.size(); ++t)
        texts[t].Reserve(parts[t].End - parts[t].Begin);
    std::atomic<bool> readFault{false};
    par::ParallelFor(parts.size(), threads, [&](size_t t) {
        const TPart& p = parts[t];
        if (p.Begin == p.End)
            return;
        size_t at = p.Begin;
        TCsvIn in(
            [&](char* to, size_t want) -> size_t {
                want = std::min(want, p.End - at);
                if (want == 0)
                    return 0;
                if (file.ReadAt(to, want, at) != static_cast<long long>(want)) {
                    readFault = true;
                    return 0;
                }
                at += want;
                return want;
            },
            kPartBlock, kMaxTodayFileBytes + 1);
        if (t > 0)
            in.KeepBom();
        TTodaySink<T> sink(rows.data() + first[t], lines.data() + first[t], p.Room);
        if (text)
            sink.KeepTextsIn(texts[t]);
        read(in, t == 0, p.LinesBefore, faults[t], sink);
        got[t] = sink.Count();
    });
    if (readFault) {
        rows.clear();
        lines.clear();
        return false;
    }
    // Rows a fault left out leave gaps: the rows close up.
    size_t n = 0;
    for (size_t t = 0; t < parts.size(); ++t) {
        if (n != first[t]) {
            std::move(rows.begin() + first[t], rows.begin() + first[t] + got[t], rows.begin() + n);
            std::move(lines.begin() + first[t], lines.begin() + first[t] + got[t],
                      lines.begin() + n);
        }
        n += got[t];
        f.Merge(faults[t]);
        if (text)
            text->Adopt(std::move(texts[t]));
    }
    rows.resize(n);
    lines.resize(n);
    return true;
}

// What the three files hold, or the faults.
bool Finish(TTodayReading& r, TTodayFaults& fg, TTodayFaults& fa, TTodayFaults& fb, TData& data,
            std::vector<std::string>& faults) {
    fg.Tell(faults);
    fa.Tell(faults);
    fb.Tell(faults);
    if (fg.Count() || fa.Count() || fb.Count())
        return false;
    data = std::move(r.Data);
    return true;
}

} // namespace

bool ParseTodayTexts(const TTodayTexts& texts, TData& data, std::vector<std::string>& faults) {
    TTodayFaults fg(texts.GroupsName), fa(texts.ApplicantsName), fb(texts.ApplicationsName);
    TTodayReading r;
    r.GroupsName = texts.GroupsName;
    r.ApplicantsName = texts.ApplicantsName;
    TCsvIn groups(texts.Groups), applicants(texts.Applicants), applications(texts.Applications);
    ReadTodayGroups(groups, fg, r);
    r.Data.Text.Reserve(texts.Applicants.size());
    ReadWhole(applicants, fa, r.Data.Applicants, r.ApplicantLines, LineBreaks(texts.Applicants),
              ReadApplicantRows, &r.Data.Text);
    CheckTodayCodes(fa, r);
    std::vector<uint32_t> lines;
    ReadWhole(applications, fb, r.Data.Applications, lines,
              std::min(LineBreaks(texts.Applications),
                       texts.Applications.size() / kShortestTodayApplication + 1),
              ApplicationRows(r));
    r.Codes = TNameIndex(0); // the codes are looked up no more
    CheckTodayChoices(fb, r, lines);
    return Finish(r, fg, fa, fb, data, faults);
}

bool ReadTodayFolder(const std::string& dir, TData& data, std::vector<std::string>& faults) {
    const std::filesystem::path base(dir);
    TTodayReading r;
    r.GroupsName = (base / kTodayGroupsFile).string();
    r.ApplicantsName = (base / kTodayApplicantsFile).string();
    std::string applicationsName = (base / kTodayApplicationsFile).string();
    TFileIn groupsFile, applicantsFile, applicationsFile;
    bool opened = true;
    for (auto [file, name] :
         {std::pair{&groupsFile, &r.GroupsName}, std::pair{&applicantsFile, &r.ApplicantsName},
          std::pair{&applicationsFile, &applicationsName}})
        if (!file->Open(*name, kMaxTodayFileBytes)) {
            faults.push_back(file->Error());
            opened = false;
        }
    if (!opened)
        return false;
    TTodayFaults fg(r.GroupsName), fa(r.ApplicantsName), fb(applicationsName);
    // Each file is parsed as it is read, never held whole.
    const auto source = [](TFileIn& file) {
        return [&file](char* to, size_t room) { return file.Read(to, room); };
    };
    {
        TCsvIn in(source(groupsFile), kReadBlock, kMaxTodayFileBytes + 1);
        ReadTodayGroups(in, fg, r);
    }
    // The applicants and the applications in parts on threads where they are large enough,
    // else (or where a part cannot be read) in one piece.
    if (!ReadSplit(applicantsFile, fa, r.Data.Applicants, r.ApplicantLines, ReadApplicantRows,
                   &r.Data.Text)) {
        fa = TTodayFaults(r.ApplicantsName);
        r.Data.Text.Clear();
        r.Data.Text.Reserve(applicantsFile.SizeHint());
        TCsvIn in(source(applicantsFile), kReadBlock, kMaxTodayFileBytes + 1);
        ReadWhole(in, fa, r.Data.Applicants, r.ApplicantLines,
                  applicantsFile.SizeHint() / kShortestTodayApplicant + 1, ReadApplicantRows,
                  &r.Data.Text);
    }
    CheckTodayCodes(fa, r);
    std::vector<uint32_t> lines;
    if (!ReadSplit(applicationsFile, fb, r.Data.Applications, lines, ApplicationRows(r))) {
        fb = TTodayFaults(applicationsName);
        TCsvIn in(source(applicationsFile), kReadBlock, kMaxTodayFileBytes + 1);
        ReadWhole(in, fb, r.Data.Applications, lines,
                  applicationsFile.SizeHint() / kShortestTodayApplication + 1, ApplicationRows(r));
    }
    r.Codes = TNameIndex(0); // the codes are looked up no more
    CheckTodayChoices(fb, r, lines);
    // A file that could not be read to its end is the one fault told.
    for (const TFileIn* file : {&groupsFile, &applicantsFile, &applicationsFile})
        if (file->Failed()) {
            faults.push_back(file->Error());
            return false;
        }
    return Finish(r, fg, fa, fb, data, faults);
}

bool WriteTodayFolder(const std::string& dir, const TData& data, std::FILE* err) {
    std::error_code ec;
    const std::filesystem::path out(dir);
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        std::fprintf(err, "abitron-cli: %s: cannot create the directory: %s\n", dir.c_str(),
                     ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    // All three are complete before any takes its name.
    constexpr const char* kProgram = "abitron-cli";
    TPendingFile groups(out / kTodayGroupsFile), applicants(out / kTodayApplicantsFile),
        applications(out / kTodayApplicationsFile);
    return groups.Write([&](TCsvOut& o) { WriteTodayGroups(o, data); }, err, kProgram) &&
           applicants.Write([&](TCsvOut& o) { WriteTodayApplicants(o, data); }, err, kProgram) &&
           applications.Write([&](TCsvOut& o) { WriteTodayApplications(o, data); }, err,
                              kProgram) &&
           groups.Commit(err, kProgram) && applicants.Commit(err, kProgram) &&
           applications.Commit(err, kProgram);
}
