/*
 * Reads the rows of groups, applicants and applications out of CSV and notes what is wrong with
 * them by line, so that one pass can tell many faults. The order of calls matters: groups are read
 * and indexed first, then applicants are read and their codes indexed, since application rows are
 * resolved to positions in both lists through those indexes. The check for repeated choices comes
 * last and works on the applications that were kept. TTodayReading carries the lists and indexes
 * from step to step. Applicant and application rows go to a sink with a line base, so several
 * parts of one file can be parsed at once, each with its own sink and faults. Only a missing or
 * wrong header or a read error ends a file early; a bad row is told and the reading goes on.
 */
#include "io/today_rows.h"

#include "data/hugepages.h"
#include "io/csv_in.h"
#include "io/shown.h"
#include "io/today_folder.h"
#include "par/parallel.h"
#include "par/threads.h"
#include "text/utf8.h"
#include "today/runs.h"

#include <algorithm>

using today::TApplicant;
using today::TApplication;
using today::TCategory;
using today::TData;
using today::TGroup;

namespace {

// The numeric limits must stay below ten digits, because Number turns longer text away before it
// looks at the range.
constexpr uint32_t kMaxPlan = 1000000;
constexpr uint32_t kMaxTotal = 1000;
// Scores are stored in a byte each, so this limit may not pass 255.
constexpr uint32_t kMaxScore = 100;
// Priorities are stored in a byte and also index the table in CheckChoicesOf, which is sized from
// this limit.
constexpr uint32_t kMaxPriority = 99;
// These count characters, not bytes: a code of 40 two-byte letters takes 80 bytes and still
// passes.
constexpr size_t kMaxGroupChars = 64, kMaxProgramChars = 32, kMaxNameChars = 300,
                 kMaxCodeChars = 40;
bool Ascii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Characters of well-formed UTF-8: the bytes that begin one.
size_t Chars(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count as
    // one character.
    for (const char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A plain whole number lo..hi: digits only, no sign, no leading zero but in 0 itself.
bool Number(TTodayFaults& f, size_t line, std::string_view s, const char* name, uint32_t lo,
            uint32_t hi, uint32_t& v) {
    // Nine digits give at most 999999999, which fits in 32 bits, so x cannot overflow below. The
    // value v is written only on success; after a failure it keeps what the caller put there.
    if (!s.empty() && s.size() <= 9 && (s[0] != '0' || s.size() == 1)) {
        uint32_t x = 0;
        size_t i = 0;
        // The cast wraps characters below '0' round to large values, '/' to 255 for instance, so a
        // single comparison tests both ends of the digit range.
        while (i < s.size() && static_cast<unsigned char>(s[i] - '0') < 10)
            x = x * 10 + static_cast<uint32_t>(s[i++] - '0');
        if (i == s.size() && x >= lo && x <= hi) {
            v = x;
            return true;
        }
    }
    // The text has failed by now and only the wording is left to choose: "-5" and an empty field
    // are no whole number, "007" has a leading zero, and a ten-digit number is told as outside the
    // range.
    const bool digits = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c - '0') < 10;
    });
    if (!digits)
        f.At(line, [&] { return std::string(name) + " is not a whole number: " + Shown(s); });
    else if (s.size() > 1 && s[0] == '0')
        f.At(line, [&] { return std::string(name) + " " + Shown(s) + " has a leading zero"; });
    else
        f.At(line, [&] {
            return std::string(name) + " " + (s.size() <= 20 ? std::string(s) : Shown(s)) +
                   " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
        });
    return false;
}

// Takes exactly "0" or "1". Any other text is handed to Number with the range 0..1, which must
// refuse it and so supplies the message: "2" is outside 0..1, "01" has a leading zero. That is why
// its result is ignored and v stays as it was.
bool Flag(TTodayFaults& f, size_t line, std::string_view s, const char* name, bool& v) {
    if (s.size() == 1 && (s[0] == '0' || s[0] == '1')) {
        v = s[0] == '1';
        return true;
    }
    uint32_t x = 0;
    Number(f, line, s, name, 0, 1, x);
    return false;
}

// A text of lo..hi characters in well-formed UTF-8.
bool Text(TTodayFaults& f, size_t line, std::string_view s, const char* name, size_t lo,
          size_t hi) {
    // Validity comes first because Chars counts correctly only in well-formed text. Pure ASCII is
    // valid by definition and skips the full check.
    if (!Ascii(s) && !utf8::Valid(s)) {
        f.At(line, [&] { return std::string(name) + " " + Shown(s) + " is not valid UTF-8"; });
        return false;
    }
    if (s.size() < lo) { // lo is 0 or 1, and no character is shorter than a byte
        f.At(line, [&] { return std::string(name) + " is empty"; });
        return false;
    }
    // A text has no more characters than bytes, so counting is needed only when the bytes exceed
    // the limit. With a limit of 40, a text of 40 bytes passes uncounted, and one of 60 bytes made
    // of two-byte letters is counted as 30 and passes too. A limit of SIZE_MAX switches this check
    // off.
    if (s.size() > hi) {
        const size_t n = Chars(s);
        if (n > hi) {
            f.At(line, [&] {
                return std::string(name) + " " + Shown(s) + " has " + std::to_string(n) +
                       " characters, at most " + std::to_string(hi);
            });
            return false;
        }
    }
    return true;
}

// C0 and C1 controls and DEL, in well-formed UTF-8.
bool HasControl(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // U+0080 to U+009F are written as C2 80 to C2 9F. C2 A0, the no-break space, is the first
        // character past them and is allowed.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

// The header line; false (with the fault) when the file cannot be read on.
bool Header(TCsvIn& in, std::string_view expected, TTodayFaults& f) {
    const auto r = in.Next();
    if (r == TCsvIn::TRead::End) {
        f.At(1, "the file is empty; its first line must be the header \"" + std::string(expected) +
                    "\"");
        return false;
    }
    if (r == TCsvIn::TRead::Error) {
        f.At(in.Line(), in.Fault());
        return false;
    }
    // The header is put together again from its fields, but only as far as the comparison and the
    // message need. Each field is cut at 81 characters and the loop stops once more than 80 are
    // gathered, so a huge first line is not copied whole. The expected headers are shorter than
    // that, so a cut line cannot equal one.
    std::string found;
    for (size_t k = 0; k < std::min(in.Count(), TCsvIn::kKeptFields) && found.size() <= 80; ++k)
        found.append(k ? "," : "").append(in.View(k).substr(0, 81));
    if (found != expected) {
        f.At(in.Line(), [&] {
            return "the header must be \"" + std::string(expected) + "\", not " + Shown(found);
        });
        return false;
    }
    return true;
}

// The next data row of fields fields: Record, End, or Error when the quoting is broken (the
// file cannot be read on). A row of another shape is a fault and skipped.
enum class TRow { Record, End, Error };
TRow NextRow(TCsvIn& in, size_t fields, TTodayFaults& f, size_t lineBase = 0) {
    for (;;) {
        const auto r = in.Next();
        if (r == TCsvIn::TRead::End)
            return TRow::End;
        if (r == TCsvIn::TRead::Error) {
            f.At(in.Line() + lineBase, in.Fault());
            return TRow::Error;
        }
        // An empty line arrives as one empty field. It is tested before the field count so that it
        // gets a message of its own; the files read here have at least four columns, so no good
        // row is caught.
        if (in.Count() == 1 && in.View(0).empty()) {
            f.At(in.Line() + lineBase, "empty line");
            continue;
        }
        if (in.Count() != fields) {
            f.At(in.Line() + lineBase, [&] {
                return std::to_string(in.Count()) + " fields, expected " + std::to_string(fields);
            });
            continue;
        }
        return TRow::Record;
    }
}

// A row with faults is still added, with flags for what can be used of it. Its group can then
// still be found by id, and rows that refer to it do not raise faults that merely follow from the
// first one.
void ReadGroupRows(TCsvIn& in, TTodayFaults& f, TTodayReading& r) {
    if (!Header(in, kTodayGroupsHeader, f))
        return;
    while (NextRow(in, 7, f) == TRow::Record) {
        const size_t line = in.Line();
        TGroup g;
        TTodayGroupRow row;
        row.Line = line;
        const std::string_view id = in.View(0), program = in.View(1), name = in.View(2),
                               category = in.View(3), plan = in.View(4), exams = in.View(5),
                               to = in.View(6);
        if (Text(f, line, id, "group", 1, kMaxGroupChars)) {
            g.Id = id;
            // Only ids marked here enter the index, so a bad id cannot be reported as a duplicate
            // as well.
            row.IdOk = true;
        }
        if (Text(f, line, program, "program", 1, kMaxProgramChars))
            g.Program = program;
        if (Text(f, line, name, "name", 0, kMaxNameChars))
            g.Name = name;
        // An unknown category leaves CategoryOk unset, and the bvi check of the applications then
        // passes over this group instead of judging it by a category it does not have.
        if (today::CategoryFromWord(category, g.Category))
            row.CategoryOk = true;
        else
            f.At(line, [&] {
                return "category " + Shown(category) +
                       " is not one of general, special, separate, target";
            });
        // The result can be ignored: a failure has been counted in f, and a single fault is enough
        // to keep the data from being handed over.
        Number(f, line, plan, "plan", 0, kMaxPlan, g.Plan);
        if (Text(f, line, exams, "exams", 0, SIZE_MAX)) {
            bool ok = true;
            size_t count = 0;
            // The end of a name is clamped to the end of the text, and the loop runs while from is
            // at most the size, so a trailing semicolon is seen as an empty name. In "a;b" from
            // goes 0, 2, 4 and stops; in "a;" it reaches 2, where the name would be empty. An
            // empty field skips the loop and means no exams.
            for (size_t from = 0; !exams.empty() && from <= exams.size();) {
                const size_t semi = std::min(exams.find(';', from), exams.size());
                if (semi == from) {
                    f.At(line, [&] { return "exams " + Shown(exams) + " holds an empty name"; });
                    ok = false;
                    break;
                }
                // Counting goes on past the limit so that the message can give the full number,
                // while no more than kMaxExams names are stored.
                if (++count <= today::kMaxExams)
                    g.Exams.emplace_back(exams.substr(from, semi - from));
                from = semi + 1;
            }
            if (ok && count > today::kMaxExams) {
                f.At(line, [&] {
                    return "exams " + Shown(exams) + " names " + std::to_string(count) +
                           " exams, at most " + std::to_string(today::kMaxExams);
                });
                ok = false;
            }
            // The count is set only for a good list, as Scores holds applications against any
            // count that is not negative.
            if (ok)
                row.ExamCount = static_cast<int>(count);
        }
        // An empty vacancies_to means no transfer, and CheckGroups skips it, so a faulty one is
        // told once only.
        if (Text(f, line, to, "vacancies_to", 0, kMaxGroupChars))
            row.VacanciesTo = to;
        else
            row.VacanciesTo.clear();
        // Both vectors grow together: position g in Groups and in GroupRows is the same row, and
        // the later checks rely on it.
        r.Data.Groups.push_back(std::move(g));
        r.GroupRows.push_back(std::move(row));
    }
}

// The ids unique, every vacancies_to a group, and no cycle along them.
void CheckGroups(TTodayFaults& f, TTodayReading& r) {
    std::vector<TGroup>& groups = r.Data.Groups;
    // The index works with positions in the list, and this gives it the text that belongs to a
    // position.
    const auto id = [&groups](int32_t g) { return std::string_view(groups[g].Id); };
    r.Groups = TNameIndex(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!r.GroupRows[g].IdOk)
            continue;
        // Rows go in from first to last, and a result of 0 or more is the position of the row that
        // already holds this id.
        const int32_t first = r.Groups.Insert(groups[g].Id, static_cast<int32_t>(g), id);
        if (first >= 0)
            f.At(r.GroupRows[g].Line, [&] {
                return "group " + Shown(groups[g].Id) + " is already on line " +
                       std::to_string(r.GroupRows[first].Line);
            });
    }
    // A separate pass, because a group may hand its vacancies to one further down the file, which
    // must be in the index by then.
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string& to = r.GroupRows[g].VacanciesTo;
        if (to.empty())
            continue;
        groups[g].VacanciesTo = r.Groups.Find(to, id);
        if (groups[g].VacanciesTo < 0)
            f.At(r.GroupRows[g].Line,
                 [&] { return "vacancies_to " + Shown(to) + " is no group of the file"; });
    }
    // Each chain walked once: 1 on the walk now, 2 done.
    std::vector<uint8_t> state(groups.size(), 0);
    std::vector<int32_t> path;
    for (size_t start = 0; start < groups.size(); ++start) {
        path.clear();
        int32_t g = static_cast<int32_t>(start);
        // The walk ends at a group without a target, at one finished in an earlier walk, or at one
        // of its own path. Since finished groups are not entered again, the whole takes time
        // linear in the number of groups.
        while (g >= 0 && state[g] == 0) {
            state[g] = 1;
            path.push_back(g);
            g = groups[g].VacanciesTo;
        }
        // State 1 can only belong to the present walk, as the loop at the end turns the whole path
        // to 2. The path may have a tail before the cycle: for A to B to C to B it is A, B, C with
        // g at B, and the cycle is B, C.
        if (g >= 0 && state[g] == 1) {
            // The cycle is path from g on; it is told at its first line.
            const auto from = std::find(path.begin(), path.end(), g);
            const auto first = std::min_element(from, path.end(), [&](int32_t a, int32_t b) {
                return r.GroupRows[a].Line < r.GroupRows[b].Line;
            });
            // Rotates the cycle to begin at its earliest line, so the message does not depend on
            // where the walk entered: rows 5, 2, 9 become 2, 9, 5.
            std::vector<int32_t> cycle(first, path.end());
            cycle.insert(cycle.end(), from, first);
            f.At(r.GroupRows[*first].Line, [&] {
                std::string text;
                // Running to k equal to the size repeats the first group at the end, as in "B -> C
                // -> B", and a group that points to itself reads "A -> A". With more than seven
                // groups, six are named, then the dots, and setting k to the last position lets
                // the next step print the closing group.
                for (size_t k = 0; k <= cycle.size(); ++k) {
                    if (k == 6 && cycle.size() > 7) {
                        text += " -> ...";
                        k = cycle.size() - 1;
                        continue;
                    }
                    text += (k ? " -> " : "") + groups[cycle[k % cycle.size()]].Id;
                }
                return "vacancies_to " + Shown(groups[cycle[1 % cycle.size()]].Id) +
                       " closes a cycle of transfers: " + text;
            });
        }
        for (const int32_t p : path)
            state[p] = 2;
    }
}

} // namespace

void ReadTodayApplicantRows(TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                            TTodaySink<TApplicant>& out) {
    // Only the part at the start of the file has a header; for the others header is false and the
    // first line is already data.
    if (header && !Header(in, kTodayApplicantsHeader, f))
        return;
    while (NextRow(in, 4, f, lineBase) == TRow::Record) {
        const size_t line = in.Line() + lineBase;
        TApplicant a;
        const std::string_view code = in.View(0), name = in.View(1);
        bool codeOk = Text(f, line, code, "code", 1, kMaxCodeChars);
        // The order matters, since HasControl expects well-formed UTF-8, which Text has just
        // confirmed.
        if (codeOk && HasControl(code)) {
            f.At(line, [&] { return "code " + Shown(code) + " holds a control character"; });
            codeOk = false;
        }
        if (codeOk) // else empty, which no good code is
            a.Code = out.Keep(code);
        // A name may be empty and has no upper limit; only its encoding is checked.
        if (Text(f, line, name, "name", 0, SIZE_MAX))
            a.Name = out.Keep(name);
        Flag(f, line, in.View(2), "consent", a.Consent);
        Flag(f, line, in.View(3), "pp", a.Pp);
        // A row with faults is put all the same. If its code is good, its applications still find
        // their applicant and are not reported in their turn.
        if (!out.Put(std::move(a), static_cast<uint32_t>(line)))
            f.At(line, "more rows than the part was counted to hold");
    }
}

void CheckTodayCodes(TTodayFaults& f, TTodayReading& r) {
    const std::vector<TApplicant>& all = r.Data.Applicants;
    const auto code = [&all](int32_t a) { return std::string_view(all[a].Code); };
    r.Codes = TNameIndex(all.size());
    // Spans of applicants on several threads, each a block of codes at a time, whose slots are
    // fetched from memory together before any is written. A code met again is noted, and told
    // afterwards against the first row of it, which is the one the index keeps.
    constexpr size_t kBlock = 64, kPerThread = size_t{1} << 16;
    const unsigned threads = par::ThreadsFor(all.size(), kPerThread);
    // One list for each thread, so that noting a repeated code needs no lock.
    std::vector<std::vector<int32_t>> again(threads);
    par::ParallelFor(threads, threads, [&](size_t t) {
        uint32_t hashes[kBlock];
        // The spans cover the rows without gap or overlap: 100 rows on 3 threads give 0 to 33, 33
        // to 66 and 66 to 100, upper ends excluded.
        const size_t lo = all.size() * t / threads, hi = all.size() * (t + 1) / threads;
        for (size_t from = lo; from < hi; from += kBlock) {
            const size_t to = std::min(hi, from + kBlock);
            for (size_t a = from; a < to; ++a)
                r.Codes.Prefetch(hashes[a - from] = TNameIndex::Hash(all[a].Code));
            for (size_t a = from; a < to; ++a) {
                // An empty code marks a row whose code was faulty. Two such rows are not
                // duplicates of each other.
                if (all[a].Code.empty())
                    continue;
                // What comes back is the later of the two rows, which need not be a: another
                // thread may have entered a higher row with this code already. So it is the
                // returned row that is noted.
                const int32_t later = r.Codes.InsertShared(all[a].Code, hashes[a - from],
                                                           static_cast<int32_t>(a), code);
                if (later >= 0)
                    again[t].push_back(later);
            }
        }
    });
    std::vector<int32_t> rows;
    for (const std::vector<int32_t>& v : again)
        rows.insert(rows.end(), v.begin(), v.end());
    // Which thread noted a row depends on timing, so the rows are sorted to tell the faults in the
    // same order on each run. A code on rows 3, 8 and 12 gives two faults, for 8 and 12, both
    // naming row 3.
    std::sort(rows.begin(), rows.end());
    for (const int32_t a : rows) {
        const int32_t first = r.Codes.Find(all[a].Code, code);
        f.At(r.ApplicantLines[a], [&] {
            return "code " + Shown(all[a].Code) + " is already on line " +
                   std::to_string(r.ApplicantLines[first]);
        });
    }
}

namespace {

// The scores of an application to group g: empty, or as many as its exams.
bool Scores(TTodayFaults& f, size_t line, std::string_view s, const TTodayReading& r, int32_t g,
            TApplication& b) {
    // No scores at all is accepted whatever the number of exams.
    if (s.empty())
        return true;
    size_t count = 1 + static_cast<size_t>(std::count(s.begin(), s.end(), ';'));
    // Without a known group there is no exam count to compare with, and only the general limit
    // applies.
    const int want = g >= 0 ? r.GroupRows[g].ExamCount : -1;
    // This must come before the loop below, which writes one score for each number and would run
    // past kMaxExams otherwise.
    if ((want >= 0 && count != static_cast<size_t>(want)) || count > today::kMaxExams) {
        f.At(line, [&] {
            std::string text = "scores " + Shown(s) + " holds " + std::to_string(count) +
                               (count == 1 ? " number" : " numbers");
            if (want >= 0)
                text += "; group " + Shown(r.Data.Groups[g].Id) + " has " + std::to_string(want) +
                        (want == 1 ? " exam" : " exams");
            else
                text += ", at most " + std::to_string(today::kMaxExams);
            return text;
        });
        return false;
    }
    bool ok = true;
    size_t k = 0;
    // The same walk as over the exams, so "80;;75" yields three pieces. The empty one fails in
    // Number, and the rest are still checked so that each bad score is told.
    for (size_t from = 0; from <= s.size(); ++k) {
        const size_t semi = std::min(s.find(';', from), s.size());
        uint32_t v = 0;
        if (Number(f, line, s.substr(from, semi - from), "score", 0, kMaxScore, v))
            b.Scores[k] = static_cast<uint8_t>(v);
        else
            ok = false;
        from = semi + 1;
    }
    b.ScoreCount = static_cast<uint8_t>(count);
    return ok;
}

} // namespace

void ReadTodayGroups(TCsvIn& in, TTodayFaults& f, TTodayReading& r) {
    ReadGroupRows(in, f, r);
    CheckGroups(f, r);
}

// Needs the groups and the codes indexed beforehand. It only reads r, which lets several parts run
// at once against the same indexes.
void ReadTodayApplications(TCsvIn& in, bool header, size_t lineBase, TTodayFaults& f,
                           const TTodayReading& r, TTodaySink<TApplication>& out) {
    if (header && !Header(in, kTodayApplicationsHeader, f))
        return;
    const std::string& groupsName = r.GroupsName;
    const std::string& applicantsName = r.ApplicantsName;
    const std::vector<TApplicant>& applicants = r.Data.Applicants;
    const std::vector<TGroup>& groups = r.Data.Groups;
    const auto code = [&applicants](int32_t a) { return std::string_view(applicants[a].Code); };
    const auto id = [&groups](int32_t g) { return std::string_view(groups[g].Id); };
    const int32_t applicantCount = static_cast<int32_t>(applicants.size());
    int32_t last = -1; // the applicant of the row before: his rows mostly stand together
    while (NextRow(in, 6, f, lineBase) == TRow::Record) {
        const size_t line = in.Line() + lineBase;
        const std::string_view c = in.View(0), g = in.View(1);
        TApplication b;
        bool ok = true;
        // Tries the applicant of the row before, then the one after him, and only then the index.
        // In a file ordered like the applicants, rows for A, A, B are resolved without a lookup:
        // last starts at -1, so A is the next one, then the same, then B is the next. An empty
        // code is kept from matching the next applicant, because applicants with a faulty code
        // have an empty one.
        if (last >= 0 && applicants[last].Code == c)
            b.Applicant = last;
        else if (last + 1 < applicantCount && !c.empty() && applicants[last + 1].Code == c)
            b.Applicant = last + 1;
        else
            b.Applicant = r.Codes.Find(c, code);
        if (b.Applicant < 0) {
            f.At(line,
                 [&] { return "code " + Shown(c) + " is no applicant of " + applicantsName; });
            ok = false;
        } else {
            // An unknown code leaves last alone, so the rows after it can still be matched from
            // the old place.
            last = b.Applicant;
        }
        b.Group = r.Groups.Find(g, id);
        if (b.Group < 0) {
            f.At(line, [&] { return "group " + Shown(g) + " is no group of " + groupsName; });
            ok = false;
        }
        uint32_t priority = 0, total = 0;
        if (Number(f, line, in.View(2), "priority", 1, kMaxPriority, priority))
            b.Priority = static_cast<uint8_t>(priority);
        else
            ok = false;
        bool bvi = false;
        // The condition below also stores the flag in b. The category is judged only when the
        // group was found and its category was read; otherwise the cause has been told already.
        if (!Flag(f, line, in.View(3), "bvi", bvi))
            ok = false;
        else if ((b.Bvi = bvi) && b.Group >= 0 && r.GroupRows[b.Group].CategoryOk &&
                 groups[b.Group].Category != TCategory::General) {
            f.At(line, [&] {
                return "bvi 1 in group " + Shown(g) + ", which is " +
                       today::CategoryWord(groups[b.Group].Category) +
                       ": only a general group admits without exams";
            });
            ok = false;
        }
        if (Number(f, line, in.View(4), "total", 0, kMaxTotal, total))
            b.Total = static_cast<uint16_t>(total);
        else
            ok = false;
        // Called even when the row has failed before, so that all its faults are told together.
        // The group may be negative here, which Scores allows for.
        if (!Scores(f, line, in.View(5), r, b.Group, b))
            ok = false;
        // Unlike applicants, applications with a fault are dropped. The later checks use the
        // applicant, group and priority as positions in arrays, so a kept row must have them all
        // valid.
        if (!ok)
            continue;
        if (!out.Put(std::move(b), static_cast<uint32_t>(line)))
            f.At(line, "more rows than the part was counted to hold");
    }
}

namespace {

// The checks of CheckTodayChoices for applicants lo .. hi - 1: start gives each one's rows,
// which are rows[start[a] ..] where rows is given, else start[a] .. themselves.
void CheckChoicesOf(TTodayFaults& f, const TTodayReading& r, const std::vector<uint32_t>& lines,
                    size_t lo, size_t hi, const std::vector<uint32_t>& start,
                    const uint32_t* rows) {
    const std::vector<TApplication>& apps = r.Data.Applications;
    // byPriority holds, at each priority, the first row of the current applicant that has it, with
    // UINT32_MAX for none. The three vectors live outside the loop so that their memory is reused
    // from one applicant to the next.
    std::vector<uint32_t> byPriority(kMaxPriority + 1, UINT32_MAX), sorted, run;
    for (size_t a = lo; a < hi; ++a) {
        // Rows that stand together are simply numbered start[a] up to start[a + 1] - 1. Writing
        // them out lets the code below treat both layouts alike.
        if (!rows) {
            run.resize(start[a + 1] - start[a]);
            for (uint32_t k = start[a]; k < start[a + 1]; ++k)
                run[k - start[a]] = k;
        }
        const uint32_t* const from = rows ? rows + start[a] : run.data();
        const uint32_t* const to = from + (start[a + 1] - start[a]);
        for (const uint32_t* k = from; k < to; ++k) { // in file order
            const TApplication& b = apps[*k];
            // The slot keeps the first row, so a third application with the same priority is also
            // told against the first, not the second.
            uint32_t& first = byPriority[b.Priority];
            if (first == UINT32_MAX)
                first = *k;
            else
                f.At(lines[*k], [&] {
                    return "priority " + std::to_string(b.Priority) + " of code " +
                           Shown(r.Data.Applicants[a].Code) + " is already on line " +
                           std::to_string(lines[first]);
                });
        }
        // Resets only the slots this applicant used, which is less work than refilling the whole
        // table each time and leaves it clean for the next one.
        for (const uint32_t* k = from; k < to; ++k)
            byPriority[apps[*k].Priority] = UINT32_MAX;
        if (to - from < 2)
            continue;
        // Nothing to tell when no two name one group, as with nearly everyone.
        bool twice = false;
        // Comparing 16 rows pair by pair takes at most 120 comparisons and needs no copy; longer
        // lists go straight to the sort.
        if (to - from <= 16) {
            for (const uint32_t* k = from + 1; k < to && !twice; ++k)
                for (const uint32_t* j = from; j < k && !twice; ++j)
                    twice = apps[*j].Group == apps[*k].Group;
            if (!twice)
                continue;
        }
        // By group, then in file order; an applicant has a few applications.
        sorted.assign(from, to);
        // std::sort does not keep the order of equal elements, so the row number decides between
        // rows of the same group.
        std::sort(sorted.begin(), sorted.end(), [&](uint32_t x, uint32_t y) {
            return apps[x].Group != apps[y].Group ? apps[x].Group < apps[y].Group : x < y;
        });
        // Steps back from k to the first row of the same group; staying at k means the row is
        // itself the first. For sorted groups 4, 7, 7, 7 the rows at 2 and 3 both go back to 1,
        // which gives two faults naming the same line.
        for (size_t k = 1; k < sorted.size(); ++k) {
            size_t j = k;
            while (j > 0 && apps[sorted[j - 1]].Group == apps[sorted[k]].Group)
                --j;
            if (j == k)
                continue;
            const uint32_t first = sorted[j], again = sorted[k];
            f.At(lines[again], [&] {
                return "code " + Shown(r.Data.Applicants[a].Code) + " already applies to group " +
                       Shown(r.Data.Groups[apps[again].Group].Id) + " on line " +
                       std::to_string(lines[first]);
            });
        }
    }
}

} // namespace

// One application per applicant and group, and one per applicant and priority.
void CheckTodayChoices(TTodayFaults& f, const TTodayReading& r,
                       const std::vector<uint32_t>& lines) {
    const std::vector<TApplication>& apps = r.Data.Applications;
    const size_t n = r.Data.Applicants.size();
    // Each applicant's rows in file order: where the file holds them applicant by applicant
    // in applicants order, as written, they are its runs; else they are gathered.
    std::vector<uint32_t> start;
    const bool inOrder = today::ApplicantRuns(r.Data, false, start);
    if (!inOrder) {
        // A counting sort: applications are counted one place to the right of their applicant, and
        // the running sums turn the counts into starts. For three applicants and applications of
        // 1, 0, 1 the counts 0, 1, 2, 0 become the starts 0, 1, 3, 3.
        start.assign(n + 1, 0);
        for (const TApplication& b : apps)
            ++start[b.Applicant + 1];
        for (size_t a = 0; a < n; ++a)
            start[a + 1] += start[a];
    }
    std::vector<uint32_t> rows;
    if (!inOrder) {
        rows.resize(apps.size());
        // The next free place for each applicant, a copy because start is still needed. Going
        // through the applications in file order keeps each applicant's rows in that order: in the
        // example above rows becomes 1, 0, 2.
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t k = 0; k < apps.size(); ++k)
            rows[fill[apps[k].Applicant]++] = static_cast<uint32_t>(k);
    }
    // Spans of applicants on several threads, each telling its faults apart; merged in the
    // order of the spans, as one thread would have told them.
    constexpr size_t kPerThread = size_t{1} << 15;
    // A thread is meant to have at least 32768 applicants, so that small files do not pay for
    // starting several.
    const unsigned threads = par::ThreadsFor(n, kPerThread);
    std::vector<TTodayFaults> told(threads, TTodayFaults(f.File()));
    // Each thread writes only its own element of told and shares the rest for reading. An
    // applicant falls wholly within one span, so no repeated choice is split between two threads.
    par::ParallelFor(threads, threads, [&](size_t t) {
        CheckChoicesOf(told[t], r, lines, n * t / threads, n * (t + 1) / threads, start,
                       inOrder ? nullptr : rows.data());
    });
    for (const TTodayFaults& part : told)
        f.Merge(part);
}
