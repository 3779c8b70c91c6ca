/*
 * Builds the three CSV texts of a today folder from a groups file whose source column names a
 * published list for each group. ImportPublishedTexts reads the groups, loads the table of each
 * and passes it to TImporter, which finds the header, checks the rows and joins applicants by code
 * across all lists. Faults are gathered as it goes on, so one run can report many, and the texts
 * are written only when there are none. ImportPublished supplies the files from disk, FormatReport
 * puts the outcome into words, and ParseImported hands the texts to the today parser.
 */
#include "io/published/import.h"

#include "io/csv_in.h"
#include "io/csv_out.h"
#include "io/file_in.h"
#include "io/published/columns.h"
#include "io/published/source.h"
#include "io/published/values.h"
#include "io/today_folder.h"
#include "text/utf8.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace published {

namespace {

// The limits below are inclusive: a priority of 99 passes and 100 does not.
constexpr size_t kKeptFaults = 50;
constexpr size_t kMaxCodeChars = 40;
constexpr uint32_t kMaxPriority = 99, kMaxTotal = 1000, kMaxScore = 100;

// Fields keeps the order of kTodayGroupsHeader, and the code relies on the positions: 0 names the
// group in messages, 3 is its kind and 5 its exams. Line is the line in the groups file, for
// messages about the source.
struct TGroupRow {
    std::vector<std::string> Fields; // the today columns, without the source
    std::vector<std::string> Exams;
    bool General = false;
    std::string Source;
    size_t Line = 0;
};

// One per code, however many lists the code appears in.
struct TApplicantRow {
    std::string Code, Name;
    bool Consent = false, Pp = false;
};

// Applicant and Group are indexes into Applicants_ and Groups, which stay right when those vectors
// grow and move their elements.
struct TApplicationRow {
    size_t Applicant = 0, Group = 0;
    uint32_t Priority = 0, Total = 0;
    bool Bvi = false;
    std::vector<uint32_t> Scores; // empty, or one per exam of the group
};

// Where an application came from, for the faults that name two places.
struct TPlace {
    std::string Source;
    size_t Line = 0;
    std::string Text() const { return Source + ", row " + std::to_string(Line); }
};

// Holds what is shared between the lists of all groups. ReadGroups must come first, then ReadGroup
// for each group, and Write last, once the report has no faults.
class TImporter {
public:
    TImporter(TImportReport& report) : Report_(report) {}

    // Past the limit faults are just counted: 53 of them leave 50 texts and FaultsLeftOut at 3.
    // The first is kept, so an empty Faults still means that there was none.
    void Fault(std::string text) {
        if (Report_.Faults.size() < kKeptFaults)
            Report_.Faults.push_back(std::move(text));
        else
            ++Report_.FaultsLeftOut;
    }
    bool ReadGroups(std::string_view text, const std::string& name);
    void ReadGroup(size_t g, const TTable& table, const std::string& source);
    void Write(TImported& out) const;

    std::vector<TGroupRow> Groups;

private:
    void ReadRow(size_t g, const TRow& row, const THeader& header,
                 const std::vector<std::string>& titles, const std::string& source);

    TImportReport& Report_;
    std::vector<TApplicantRow> Applicants_;
    std::unordered_map<std::string, size_t> ByCode_;
    std::vector<TApplicationRow> Applications_;
    // (applicant, priority) -> the place that gave it; (applicant, group) -> its place.
    std::map<std::pair<size_t, uint32_t>, TPlace> Priorities_;
    // Both maps cover all lists read so far, so a clash is found between two sources as well as
    // within one.
    std::map<std::pair<size_t, size_t>, TPlace> InGroup_;
};

// An empty text means no exams, not one exam without a name. At the last part semi is npos, and
// substr cuts the huge length to the end of the text.
std::vector<std::string> SplitExams(const std::string& exams) {
    std::vector<std::string> out;
    if (exams.empty())
        return out;
    size_t from = 0;
    for (;;) {
        const size_t semi = exams.find(';', from);
        out.push_back(exams.substr(from, semi - from));
        if (semi == std::string::npos)
            return out;
        from = semi + 1;
    }
}

// A row with the wrong number of fields or without a source is reported and reading goes on; a bad
// header or a read error ends it at once. True only when nothing at all was reported.
bool TImporter::ReadGroups(std::string_view text, const std::string& name) {
    TCsvIn in(text);
    if (in.Next() != TCsvIn::TRead::Record) {
        Fault(name + ":1: " + (in.Fault().empty() ? "the file is empty" : in.Fault()));
        return false;
    }
    // The source column may stand anywhere; the others as a today folder has them.
    std::string header;
    size_t sourceAt = SIZE_MAX;
    const size_t columns = in.Count();
    for (size_t k = 0; k < columns && k < TCsvIn::kKeptFields; ++k) {
        // Just the first column of this title is the source; a second one is compared with the
        // expected header like any other.
        if (in.View(k) == "source" && sourceAt == SIZE_MAX) {
            sourceAt = k;
            continue;
        }
        if (!header.empty())
            header += ',';
        header += in.View(k);
    }
    if (header != kTodayGroupsHeader || sourceAt == SIZE_MAX) {
        Fault(name + ":1: the header must be " + std::string(kTodayGroupsHeader) +
              " with a source column");
        return false;
    }
    for (;;) {
        const TCsvIn::TRead r = in.Next();
        if (r == TCsvIn::TRead::End)
            break;
        const std::string at = name + ":" + std::to_string(in.Line()) + ": ";
        if (r == TCsvIn::TRead::Error) {
            Fault(at + in.Fault());
            return false;
        }
        // A blank line reads as one empty field and is passed over without a fault.
        if (in.Count() == 1 && in.View(0).empty())
            continue;
        // Checked before the fields are taken, so that sourceAt and each index below columns exist
        // in this row.
        if (in.Count() != columns) {
            Fault(at + std::to_string(in.Count()) + " fields, the header has " +
                  std::to_string(columns));
            continue;
        }
        TGroupRow g;
        g.Line = in.Line();
        for (size_t k = 0; k < columns; ++k)
            if (k == sourceAt)
                g.Source = in.Field(k);
            else
                g.Fields.push_back(in.Field(k));
        // The header was matched above, so these positions are those of kTodayGroupsHeader with
        // the source taken out.
        g.Exams = SplitExams(g.Fields[5]);
        g.General = g.Fields[3] == "general";
        if (g.Source.empty())
            Fault(at + "the group " + g.Fields[0] + " has no source");
        Groups.push_back(std::move(g));
    }
    return Report_.Faults.empty();
}

std::string Quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q += s;
    q += '"';
    return q;
}

// Counts characters, not bytes: utf8::Next moves i past one character, so a Cyrillic letter of two
// bytes counts once.
size_t Chars(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        utf8::Next(s, i);
    return n;
}

// Adds an entry to Report_.Sources on both ways out, so the report shows what became of a list
// even when none of its rows could be read.
void TImporter::ReadGroup(size_t g, const TTable& table, const std::string& source) {
    TSourceReport rep;
    rep.Group = Groups[g].Fields[0];
    rep.Source = source;
    size_t h = 0;
    // Title rows and any lines above the header are skipped; h ends at the header or at the row
    // count.
    while (h < table.Rows.size() && (table.Rows[h].Title || !IsHeaderRow(table.Rows[h].Cells)))
        ++h;
    if (h == table.Rows.size()) {
        Fault(source + ": no header row: no row names both a code column (\"Уникальный код\", "
                       "\"СНИЛС\", ...) and a total column (\"Сумма конкурсных баллов\", ...)");
        Report_.Sources.push_back(std::move(rep));
        return;
    }
    const std::vector<std::string>& titles = table.Rows[h].Cells;
    const THeader header = MatchHeader(titles, Groups[g].Exams);
    const std::string at = source + ", row " + std::to_string(table.Rows[h].Line) + ": ";
    for (const std::string& f : header.Faults)
        Fault(at + f);
    // IsHeaderRow asks for a code and a total but not for a priority, so its absence is found
    // here.
    if (header.At(TColumn::Priority) < 0)
        Fault(at + "no column gives the priority (\"Приоритет\", ...)");
    // Of is indexed by TColumn, so k converts straight back to the column; exams have their own
    // list below.
    for (size_t k = 0; k < kColumnKinds; ++k)
        if (header.Of[k] >= 0)
            rep.Used.emplace_back(titles[static_cast<size_t>(header.Of[k])],
                                  ColumnWord(static_cast<TColumn>(k)));
    for (size_t k = 0; k < header.Exams.size(); ++k)
        if (header.Exams[k] >= 0)
            rep.Used.emplace_back(titles[static_cast<size_t>(header.Exams[k])],
                                  "exam " + Groups[g].Exams[k]);
    for (const size_t i : header.Ignored)
        rep.Ignored.push_back(titles[i]);
    // When the columns themselves are in doubt no row is read, which spares a fault on each row
    // for one mistake in the header.
    if (header.Faults.empty() && header.At(TColumn::Priority) >= 0)
        for (size_t r = h + 1; r < table.Rows.size(); ++r) {
            const TRow& row = table.Rows[r];
            // The first empty row ends the list: whatever stands below it, such as notes or
            // another table, is not read.
            if (row.Empty())
                break;
            // Titles of parts of the list, and the header again where a printed list repeats it
            if (row.Title || IsHeaderRow(row.Cells))
                continue;
            ReadRow(g, row, header, titles, source);
            // Counts the rows handed to ReadRow, including those it refuses.
            ++rep.Rows;
        }
    Report_.Sources.push_back(std::move(rep));
}

// Checks the whole row first, going on after most faults so that they are told together, and
// touches the shared applicants, maps and applications only if the row is good.
void TImporter::ReadRow(size_t g, const TRow& row, const THeader& header,
                        const std::vector<std::string>& titles, const std::string& source) {
    // A column the table lacks (-1) and a row too short to reach it both read as an empty cell.
    auto cell = [&](int at) -> std::string_view {
        return at >= 0 && static_cast<size_t>(at) < row.Cells.size()
                   ? std::string_view(row.Cells[static_cast<size_t>(at)])
                   : std::string_view();
    };
    const std::string where = source + ", row " + std::to_string(row.Line);
    // at indexes titles directly, so it has to be the place of a real column, not the -1 that cell
    // accepts.
    auto fault = [&](int at, const std::string& what) {
        Fault(where + ", column " + Quoted(titles[static_cast<size_t>(at)]) + ": " + what);
    };
    bool ok = true;
    // Clears ok instead of returning, so the checks after it still run. With a limit of 99, "100"
    // is reported as above 99.
    auto number = [&](int at, uint32_t max, uint32_t& v) {
        const std::string_view c = cell(at);
        if (!ParseWhole(c, v)) {
            fault(at, Quoted(c) + " is not a whole number");
            ok = false;
        } else if (v > max) {
            fault(at, Quoted(c) + " is above " + std::to_string(max));
            ok = false;
        }
    };
    // A list without the column means no for everyone and is not a fault; a cell that is neither
    // yes nor no is.
    auto yesNo = [&](TColumn col) {
        const int at = header.At(col);
        if (at < 0)
            return false;
        const TYesNo v = ParseYesNo(cell(at));
        if (v == TYesNo::Neither) {
            fault(at, Quoted(cell(at)) + " is neither a yes nor a no");
            ok = false;
        }
        return v == TYesNo::Yes;
    };

    const int codeAt = header.At(TColumn::Code);
    const std::string code(cell(codeAt));
    // Without a code the row cannot be tied to an applicant, so nothing more of it is checked.
    if (code.empty()) {
        fault(codeAt, "no code");
        return;
    }
    // The message spells the number out, so it has to change together with kMaxCodeChars.
    if (Chars(code) > kMaxCodeChars) {
        fault(codeAt, "the code " + Quoted(code) + " is longer than 40 characters");
        return;
    }
    TApplicationRow a;
    a.Group = g;
    const int priorityAt = header.At(TColumn::Priority);
    if (cell(priorityAt).empty()) {
        fault(priorityAt, "no priority");
        ok = false;
    } else {
        number(priorityAt, kMaxPriority, a.Priority);
        // Nothing before this point clears ok, so it tells whether the number was read; a cell
        // already reported gets no second fault for the 0 left in Priority.
        if (ok && a.Priority == 0) {
            fault(priorityAt, "the priority 0: priorities begin at 1");
            ok = false;
        }
    }
    const bool consent = yesNo(TColumn::Consent);
    const bool pp = yesNo(TColumn::Pp);
    if (header.At(TColumn::Bvi) >= 0 && ParseBvi(cell(header.At(TColumn::Bvi)))) {
        if (Groups[g].General)
            a.Bvi = true;
        else {
            fault(header.At(TColumn::Bvi),
                  "admission without exams is only for a general group, this one is " +
                      Groups[g].Fields[3]);
            ok = false;
        }
    }
    // Scores must be given for all exams or for none. With two of three filled, the empty one is
    // reported; with none, the row must bring its own total.
    size_t filled = 0;
    for (const int e : header.Exams)
        filled += e >= 0 && !cell(e).empty();
    if (filled > 0 && filled < header.Exams.size()) {
        // Each e is a real column here: MatchHeader reports a partial set of exam columns, and
        // such a table gets no rows read.
        for (const int e : header.Exams)
            if (cell(e).empty())
                fault(e, "no score, while other exams have one");
        ok = false;
    } else if (filled > 0) {
        // header.Exams follows the group's exam order, so Scores does too, however the columns
        // stand in the list.
        for (const int e : header.Exams) {
            uint32_t v = 0;
            number(e, kMaxScore, v);
            a.Scores.push_back(v);
        }
    }
    uint32_t achievements = 0;
    const int idAt = header.At(TColumn::Achievements);
    // An empty achievements cell counts as 0.
    if (idAt >= 0 && !cell(idAt).empty())
        number(idAt, kMaxTotal, achievements);
    const int totalAt = header.At(TColumn::Total);
    // A total that the list gives is taken as it stands and is not compared with the scores.
    if (!cell(totalAt).empty()) {
        number(totalAt, kMaxTotal, a.Total);
    } else if (a.Scores.empty()) {
        // With an earlier fault, such as one missing score, this message would only repeat the
        // trouble, so it is left out.
        if (ok) {
            fault(totalAt, "no total, and no exam scores to sum");
            ok = false;
        }
    } else {
        // Scores 80, 75 and 90 with 10 for achievements give a total of 255.
        uint32_t sum = achievements;
        for (const uint32_t s : a.Scores)
            sum += s;
        if (sum > kMaxTotal) {
            fault(totalAt,
                  "the scores and achievements sum to " + std::to_string(sum) + ", above 1000");
            ok = false;
        }
        a.Total = sum;
    }
    // From here on the shared state changes, so a row with any fault has to leave first.
    if (!ok)
        return;

    // For a new code the index stored is the size before the push, which is where the applicant
    // then lands; for a known code emplace changes nothing and returns the old index.
    auto [it, added] = ByCode_.emplace(code, Applicants_.size());
    if (added)
        Applicants_.push_back({code, {}, false, false});
    // Taken after the push, which may move the elements, and nothing is added to Applicants_ while
    // it is in use.
    TApplicantRow& who = Applicants_[it->second];
    a.Applicant = it->second;
    const TPlace place{source, row.Line};
    // A failed emplace keeps the earlier entry and returns it, so one call both finds the clash
    // and gives the other place for the message.
    const auto twice = InGroup_.emplace(std::make_pair(a.Applicant, g), place);
    if (!twice.second) {
        Fault("the code " + Quoted(code) + " is twice in the group " + Groups[g].Fields[0] + ": " +
              twice.first->second.Text() + " and row " + std::to_string(row.Line));
        return;
    }
    // Priorities are unique to an applicant over all groups: priority 1 in two different lists is
    // a fault even though each list is fine alone.
    const auto same = Priorities_.emplace(std::make_pair(a.Applicant, a.Priority), place);
    if (!same.second) {
        Fault("the code " + Quoted(code) + " has the priority " + std::to_string(a.Priority) +
              " twice: " + same.first->second.Text() + " and " + place.Text());
        return;
    }
    // A yes in any of the lists holds for the applicant everywhere, and a later no does not take
    // it back.
    who.Consent |= consent;
    who.Pp |= pp;
    const int nameAt = header.At(TColumn::Name);
    // The first non-empty name stays; later lists neither replace it nor are compared with it.
    if (who.Name.empty() && nameAt >= 0)
        who.Name = std::string(cell(nameAt));
    Applications_.push_back(std::move(a));
}

// Lays out the texts in memory, with groups in file order and applicants in the order their codes
// were first met. The source column is not among Fields, so the groups come out with the plain
// today header.
void TImporter::Write(TImported& out) const {
    TCsvOut groups(nullptr);
    groups.Header(kTodayGroupsHeader);
    for (const TGroupRow& g : Groups) {
        for (const std::string& f : g.Fields)
            groups.Field(f);
        groups.EndRow();
    }
    TCsvOut applicants(nullptr);
    applicants.Header(kTodayApplicantsHeader);
    for (const TApplicantRow& a : Applicants_) {
        applicants.Field(a.Code);
        applicants.Field(a.Name);
        applicants.Num(a.Consent);
        applicants.Num(a.Pp);
        applicants.EndRow();
    }
    TCsvOut applications(nullptr);
    applications.Header(kTodayApplicationsHeader);
    std::string scores;
    for (const TApplicationRow& a : Applications_) {
        applications.Field(Applicants_[a.Applicant].Code);
        applications.Field(Groups[a.Group].Fields[0]);
        applications.Num(a.Priority);
        applications.Num(a.Bvi);
        applications.Num(a.Total);
        // Joined by semicolons, as the exams of a group are: 80, 75 and 90 become "80;75;90".
        // Without scores the field is empty.
        scores.clear();
        for (size_t k = 0; k < a.Scores.size(); ++k) {
            if (k)
                scores += ';';
            scores += std::to_string(a.Scores[k]);
        }
        applications.Plain(scores);
        applications.EndRow();
    }
    out.Groups = groups.Text();
    out.Applicants = applicants.Text();
    out.Applications = applications.Text();
}

} // namespace

// Looks at the header record alone; a text that is empty or whose first record cannot be read
// gives false.
bool HasSourceColumn(std::string_view groupsCsv) {
    TCsvIn in(groupsCsv);
    if (in.Next() != TCsvIn::TRead::Record)
        return false;
    for (size_t k = 0; k < in.Count() && k < TCsvIn::kKeptFields; ++k)
        if (in.View(k) == "source")
            return true;
    return false;
}

// Files are reached through read alone, so the work does not depend on where they are kept. A
// source that fails is reported and the next group goes on; out is left untouched when false is
// returned.
bool ImportPublishedTexts(std::string_view groupsCsv, const std::string& groupsName,
                          const TFileReader& read, TImported& out, TImportReport& report) {
    // Clears what an earlier run left, since ReadGroups and the test before Write take any fault
    // in the report as one of this run.
    report = TImportReport();
    TImporter im(report);
    if (!im.ReadGroups(groupsCsv, groupsName))
        return false;
    // A workbook or a page often holds the tables of several groups: read each file once.
    std::map<std::string, std::pair<bool, std::string>> files; // name -> read, bytes or fault
    auto load = [&](const std::string& file) -> const std::pair<bool, std::string>& {
        // References to the elements of a std::map outlive later insertions, so a result of load
        // stays valid while other files are loaded.
        auto it = files.find(file);
        if (it == files.end()) {
            std::string bytes, fault;
            const bool ok = read(file, bytes, fault);
            // A failure is stored as well, so a file that cannot be read is tried once and each
            // group naming it gets the same message.
            it = files.emplace(file, std::make_pair(ok, ok ? std::move(bytes) : fault)).first;
        }
        return it->second;
    };
    for (size_t g = 0; g < im.Groups.size(); ++g) {
        const std::string& source = im.Groups[g].Source;
        TSourceName name = SplitSource(source);
        // A file whose own name holds "#" is taken whole when it exists.
        if (!name.Part.empty() && load(source).first)
            name = {source, {}};
        const std::pair<bool, std::string>& file = load(name.File);
        const std::string at = groupsName + ":" + std::to_string(im.Groups[g].Line) + ": ";
        if (!file.first) {
            im.Fault(at + "the source of the group " + im.Groups[g].Fields[0] + ": " + file.second);
            continue;
        }
        TTable table;
        std::string fault;
        // The bytes are shared between groups, but the table is picked out afresh for each, as
        // name.Part may differ.
        if (!ReadSourceTable(file.second, name.File, name.Part, table, fault)) {
            im.Fault(source + ": " + fault);
            continue;
        }
        im.ReadGroup(g, table, source);
    }
    // One fault in any group holds back all three texts, so a partly imported set is not handed
    // on.
    if (!report.Faults.empty())
        return false;
    im.Write(out);
    // Counts line ends and takes one off for the header.
    report.Codes =
        static_cast<size_t>(std::count(out.Applicants.begin(), out.Applicants.end(), '\n')) - 1;
    report.Applications =
        static_cast<size_t>(std::count(out.Applications.begin(), out.Applications.end(), '\n')) - 1;
    return true;
}

// Reads from disk for ImportPublishedTexts; relative source names are looked up in the folder of
// the groups file, not in the current one.
bool ImportPublished(const std::string& groupsCsvPath, TImported& out, TImportReport& report) {
    const std::filesystem::path path(groupsCsvPath);
    auto readFile = [](const std::string& file, std::string& bytes, std::string& fault) {
        TFileIn in;
        if (!in.Open(file, kMaxFileBytes)) {
            fault = in.Error();
            return false;
        }
        bytes.clear();
        char block[1 << 16];
        // Read gives 0 at the end of the file and on a failure alike, so Failed has to be asked
        // afterwards to tell them apart.
        while (const size_t got = in.Read(block, sizeof block))
            bytes.append(block, got);
        if (in.Failed()) {
            fault = in.Error();
            return false;
        }
        return true;
    };
    std::string groups, fault;
    // Reset here too, because the groups file may fail before ImportPublishedTexts gets to do it.
    report = TImportReport();
    if (!readFile(groupsCsvPath, groups, fault)) {
        report.Faults.push_back(fault);
        return false;
    }
    const std::filesystem::path dir = path.parent_path();
    auto read = [&](const std::string& name, std::string& bytes, std::string& why) {
        const std::filesystem::path p =
            std::filesystem::path(name).is_absolute() ? std::filesystem::path(name) : dir / name;
        if (!readFile(p.string(), bytes, why)) {
            // messages name the file as groups.csv does
            if (why.compare(0, p.string().size(), p.string()) == 0)
                why = name + why.substr(p.string().size());
            return false;
        }
        return true;
    };
    return ImportPublishedTexts(groups, path.filename().string(), read, out, report);
}

// One line for each source comes first, faults or not, so the columns chosen can be checked by
// eye. Then follow the counts when there are no faults, or else the faults, each led by
// faultPrefix.
std::string FormatReport(const TImportReport& report, std::string_view faultPrefix) {
    std::string out;
    for (const TSourceReport& s : report.Sources) {
        out += s.Source + " (group " + s.Group + "): " + std::to_string(s.Rows) + " rows";
        out += "; columns used:";
        for (size_t k = 0; k < s.Used.size(); ++k)
            out += (k ? ", " : " ") + Quoted(s.Used[k].first) + " (" + s.Used[k].second + ")";
        if (!s.Ignored.empty()) {
            out += "; ignored:";
            for (size_t k = 0; k < s.Ignored.size(); ++k)
                out += (k ? ", " : " ") + Quoted(s.Ignored[k]);
        }
        out += '\n';
    }
    // The counts are set at the end of a successful import, so they are shown only then.
    if (report.Faults.empty())
        out += std::to_string(report.Codes) + " codes found, " +
               std::to_string(report.Applications) + " applications\n";
    for (const std::string& f : report.Faults) {
        out += faultPrefix;
        out += f;
        out += '\n';
    }
    // The number is what went beyond the kept faults, not the total.
    if (report.FaultsLeftOut) {
        out += faultPrefix;
        out += "... and " + std::to_string(report.FaultsLeftOut) + " more faults\n";
    }
    return out;
}

// Puts the imported texts through ParseTodayTexts from memory. Applicants and applications have no
// file of their own, so they get made-up names, while the groups keep the name given.
bool ParseImported(const std::string& groupsName, const TImported& texts, today::TData& data,
                   std::vector<std::string>& faults) {
    TTodayTexts t;
    t.GroupsName = groupsName;
    t.ApplicantsName = "applicants (imported)";
    t.ApplicationsName = "applications (imported)";
    t.Groups = texts.Groups;
    t.Applicants = texts.Applicants;
    t.Applications = texts.Applications;
    return ParseTodayTexts(t, data, faults);
}

} // namespace published
