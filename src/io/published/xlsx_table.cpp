// XLSX: the workbook part names the sheets and their relationship ids, its relationships give
// each sheet's part; cells refer to shared strings by index and to styles by index, a style
// telling whether a number is a date.
#include "io/published/workbook_table.h"
#include "io/published/xml_nodes.h"
#include "io/published/zip_parts.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace published {

namespace {

// Merges beyond this count are ignored, not reported as a fault; they only serve to mark title
// rows.
constexpr size_t kMaxMerges = 100000;

// Used on relationship types, which are URIs whose prefix differs between the transitional and
// strict forms of the standard, so only the tail is compared.
bool Ends(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A relationship target, relative to the folder of the part that names it, as an archive name.
std::string Resolve(const std::string& folder, const std::string& target) {
    // A leading slash means the archive's root, and names in the archive carry no such slash.
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    std::string base = folder;
    std::string_view t = target;
    // Each "../" drops the last folder of base. The search starts before the trailing slash:
    // "xl/worksheets/" with "../styles.xml" becomes "xl/" and gives "xl/styles.xml". At the root,
    // base stays empty.
    while (t.substr(0, 3) == "../") {
        t.remove_prefix(3);
        const size_t slash = base.find_last_of('/', base.empty() ? 0 : base.size() - 2);
        base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    }
    return base + std::string(t);
}

// Keeps the trailing slash so that a name can be appended directly: "xl/workbook.xml" gives "xl/",
// and a part at the root gives an empty folder.
std::string FolderOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Id -> target, and the targets of the types asked for.
struct TRels {
    std::map<std::string, std::string> Target;
    std::string SharedStrings, Styles, Office;
};

bool ReadRels(const TZipParts& zip, const std::string& name, const std::string& folder, TRels& rels,
              std::string& fault) {
    std::string xml;
    if (!zip.Read(name, xml, fault))
        return false;
    TXmlNodes x(xml);
    while (x.Next()) {
        if (!x.Open() || x.Name() != "Relationship")
            continue;
        const std::string target = Resolve(folder, x.Attr("Target"));
        const std::string type = x.Attr("Type");
        // Targets are stored already resolved, so they can be looked up in the archive as they
        // are. If an id repeats, the last one wins.
        rels.Target[x.Attr("Id")] = target;
        if (Ends(type, "/sharedStrings"))
            rels.SharedStrings = target;
        else if (Ends(type, "/styles"))
            rels.Styles = target;
        else if (Ends(type, "/officeDocument"))
            rels.Office = target;
    }
    if (!x.Fault().empty()) {
        fault = name + ": " + x.Fault();
        return false;
    }
    return true;
}

// The text of each shared string: its runs joined, phonetic hints left out.
bool ReadSharedStrings(const TZipParts& zip, const std::string& name, std::vector<std::string>& out,
                       std::string& fault) {
    std::string xml;
    if (!zip.Read(name, xml, fault))
        return false;
    TXmlNodes x(xml);
    bool inSi = false, inT = false;
    int phonetic = 0;
    size_t bytes = 0;
    while (x.Next()) {
        const std::string_view n = x.Name();
        if (x.Open()) {
            if (n == "si") {
                // Even an empty item takes a place, because cells refer to strings by position;
                // skipping one would shift every later index.
                out.emplace_back();
                inSi = !x.Empty();
            } else if (n == "rPh" && !x.Empty()) {
                ++phonetic;
            } else if (n == "t" && !x.Empty()) {
                inT = true;
            }
        } else if (x.Close()) {
            if (n == "si")
                inSi = false;
            else if (n == "rPh")
                --phonetic;
            else if (n == "t")
                inT = false;
        } else if (x.Text() && inSi && inT && phonetic == 0) {
            // The limit applies to the text of all shared strings together, not to each one, and
            // is checked before the text is appended.
            bytes += x.Value().size();
            if (bytes > kMaxCellBytes) {
                fault = name + ": the shared strings are too large";
                return false;
            }
            out.back() += x.Value();
        }
    }
    if (!x.Fault().empty()) {
        fault = name + ": " + x.Fault();
        return false;
    }
    return true;
}

// Looks for a date or time letter outside quoted text, escaped characters and square brackets. In
// "[Red]0" the bracket hides the "d" of the colour, and "0" is no such letter, so the result is
// false; "dd/mm/yyyy" returns true at its first letter.
bool DateFormatCode(std::string_view code) {
    bool quoted = false;
    int bracket = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
        } else if (c == '\\') {
            // The character after a backslash is literal, so it is skipped even if it is a date
            // letter or a quote.
            ++i;
        } else if (c == '[') {
            ++bracket;
        } else if (c == ']') {
            bracket = bracket > 0 ? bracket - 1 : 0;
        } else if (bracket == 0) {
            // Setting this bit turns an ASCII capital into its small letter, so "D" and "d" are
            // treated alike.
            const char l = static_cast<char>(c | 0x20);
            if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 's')
                return true;
        }
    }
    return false;
}

// Built-in formats are used by id without a numFmt entry to examine, so they are recognised by
// number. ReadStyles asks here only when the id has no custom format.
bool DateFormatId(unsigned id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// The whole text must be an unsigned number in range. An empty text, "-1", "12a" or an overflowing
// number gives the fallback, so callers choose one that suits their use.
unsigned ToUnsigned(std::string_view s, unsigned fallback) {
    unsigned v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : fallback;
}

// For each cell style, whether it shows numbers as dates.
bool ReadStyles(const TZipParts& zip, const std::string& name, std::vector<bool>& dates,
                std::string& fault) {
    std::string xml;
    if (!zip.Read(name, xml, fault))
        return false;
    TXmlNodes x(xml);
    std::unordered_map<unsigned, bool> custom;
    bool inXfs = false;
    while (x.Next()) {
        const std::string_view n = x.Name();
        if (x.Open()) {
            if (n == "numFmt") {
                // The formats must be collected before the cell styles that use them, since each
                // xf is resolved as soon as it is met; the standard places numFmts ahead of
                // cellXfs.
                custom[ToUnsigned(x.Attr("numFmtId"), 0)] = DateFormatCode(x.Attr("formatCode"));
            } else if (n == "cellXfs") {
                inXfs = !x.Empty();
            } else if (n == "xf" && inXfs && dates.size() < kMaxCells) {
                const unsigned id = ToUnsigned(x.Attr("numFmtId"), 0);
                const auto c = custom.find(id);
                dates.push_back(c != custom.end() ? c->second : DateFormatId(id));
            }
        } else if (x.Close() && n == "cellXfs") {
            inXfs = false;
        }
    }
    if (!x.Fault().empty()) {
        fault = name + ": " + x.Fault();
        return false;
    }
    return true;
}

// "AB12" -> column 27 (from 0) and row 12; false when it is no cell reference.
bool CellRef(std::string_view ref, size_t& col, size_t& row) {
    // Letters are digits from 1 to 26 in base 26, so "AB" is 1 * 26 + 2 = 28, stored as 27. The
    // caps of four letters and nine digits prevent overflow; anything left over, as in "$A$1" or a
    // range, fails the length check below.
    size_t i = 0, c = 0;
    while (i < ref.size() && i < 4 && ref[i] >= 'A' && ref[i] <= 'Z')
        c = c * 26 + static_cast<size_t>(ref[i++] - 'A' + 1);
    size_t r = 0, digits = 0;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && digits < 9) {
        r = r * 10 + static_cast<size_t>(ref[i++] - '0');
        ++digits;
    }
    if (c == 0 || r == 0 || i != ref.size())
        return false;
    col = c - 1;
    row = r;
    return true;
}

// Days since 1970-01-01 to a civil date.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted year. Day 0 of
    // 1970 becomes 719468, which is era 4 and day 135080 of that era.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days before dividing by 365. For day 135080 this gives year
    // 369 of the era, hence 1969 counted from March, and day 306 of that year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: day 306 gives month 10 and day 1, which the next lines turn
    // into January.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year, so 1969 becomes 1970 in the example.
    y += m <= 2;
}

std::string Two(unsigned v) {
    return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

// A number cell as the sheet shows it.
std::string NumberText(std::string_view v, bool date, bool date1904) {
    double d = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    // A value that is not wholly a finite number is shown unchanged instead of failing the sheet.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d))
        return std::string(v);
    // The upper bound keeps the year to four digits in the 1900 system, where 2958465 is
    // 31.12.9999. Numbers outside the range are shown as plain numbers.
    if (date && d >= 0 && d < 2958466) {
        // The whole part is the day and the fraction the time. In the 1900 system 45292 becomes
        // 19723 days since 1970, or 01.01.2024; serials before 61 need an offset one smaller, so
        // 59 is 28.02.1900 and 61 is 01.03.1900.
        double days = std::floor(d);
        // The 1900 system counts a 29 February 1900 that never was.
        long long fromEpoch = date1904 ? static_cast<long long>(days) - 24107
                                       : static_cast<long long>(days) - (days < 61 ? 25568 : 25569);
        long long y;
        unsigned m, dd;
        CivilFromDays(fromEpoch, y, m, dd);
        std::string out = Two(dd);
        out += '.';
        out += Two(m);
        out += '.';
        out += std::to_string(y);
        // The time is rounded to minutes and added only when it is not midnight: 45292.5 gives 720
        // minutes and "01.01.2024 12:00". A fraction that rounds up to 1440 adds no time and
        // leaves the date as it is.
        const long long minutes = std::llround((d - days) * 1440);
        if (minutes > 0 && minutes < 1440) {
            out += ' ';
            out += Two(static_cast<unsigned>(minutes / 60));
            out += ':';
            out += Two(static_cast<unsigned>(minutes % 60));
        }
        return out;
    }
    // Drops the fraction or exponent of whole numbers, so "245.0" and "2.45E2" both give "245".
    // The bound keeps the cast in range; other numbers, such as "4.38", keep their written form.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    return std::string(v);
}

// Row is the sheet's own number, from 1, while both columns count from 0, as CellRef returns them.
struct TMerge {
    size_t Row, Col, LastCol;
};

} // namespace

bool ReadXlsxTable(std::string_view bytes, const std::string& sheet, TTable& table,
                   std::string& fault) {
    TZipParts zip;
    if (!zip.Open(bytes, fault))
        return false;
    TRels root;
    // The usual place of the workbook part, used when the root relationships are absent or name no
    // other.
    std::string workbook = "xl/workbook.xml";
    if (zip.Has("_rels/.rels")) {
        if (!ReadRels(zip, "_rels/.rels", "", root, fault))
            return false;
        if (!root.Office.empty())
            workbook = root.Office;
    }
    const std::string folder = FolderOf(workbook);
    // A part's relationships lie in a "_rels" folder beside it: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels".
    const std::string relsName = folder + "_rels/" + workbook.substr(folder.size()) + ".rels";
    TRels rels;
    if (!ReadRels(zip, relsName, folder, rels, fault))
        return false;

    // The sheets in the workbook's order.
    std::string xml;
    if (!zip.Read(workbook, xml, fault))
        return false;
    std::vector<std::pair<std::string, std::string>> sheets; // name, relationship id
    bool date1904 = false;
    {
        TXmlNodes x(xml);
        while (x.Next()) {
            if (!x.Open())
                continue;
            // The relationship id is written with a namespace prefix, as in "r:id". Attr compares
            // local names, so "id" finds it and does not match "sheetId".
            if (x.Name() == "sheet" && sheets.size() < 100000)
                sheets.emplace_back(x.Attr("name"), x.Attr("id"));
            else if (x.Name() == "workbookPr") {
                const std::string v = x.Attr("date1904");
                date1904 = v == "1" || v == "true";
            }
        }
        if (!x.Fault().empty()) {
            fault = workbook + ": " + x.Fault();
            return false;
        }
    }
    // Points into sheets, which must not change from here on.
    const std::pair<std::string, std::string>* chosen = nullptr;
    for (const auto& s : sheets)
        if (sheet.empty() || s.first == sheet) {
            chosen = &s;
            break;
        }
    if (!chosen) {
        fault = sheets.empty() ? "the workbook has no sheet"
                               : "the workbook has no sheet \"" + sheet + "\"";
        if (!sheets.empty()) {
            fault += " (its sheets:";
            for (size_t k = 0; k < sheets.size() && k < 20; ++k)
                fault += (k ? ", \"" : " \"") + sheets[k].first + "\"";
            fault += sheets.size() > 20 ? ", ...)" : ")";
        }
        return false;
    }
    const auto target = rels.Target.find(chosen->second);
    if (target == rels.Target.end()) {
        fault = "the workbook does not say where the sheet \"" + chosen->first + "\" is";
        return false;
    }

    std::vector<std::string> strings;
    // Both parts are optional. Without shared strings, cells that refer to them come out empty;
    // without styles, no number is shown as a date.
    if (!rels.SharedStrings.empty() && zip.Has(rels.SharedStrings) &&
        !ReadSharedStrings(zip, rels.SharedStrings, strings, fault))
        return false;
    std::vector<bool> dates;
    if (!rels.Styles.empty() && zip.Has(rels.Styles) && !ReadStyles(zip, rels.Styles, dates, fault))
        return false;

    // The buffer is reused for the sheet's part. The reader created next works on this text, so it
    // must stay untouched until the walk is over.
    if (!zip.Read(target->second, xml, fault))
        return false;
    TXmlNodes x(xml);
    TTableBuilder rows(table);
    // Merges are only collected during the walk and applied once the rows are built, since the
    // standard puts them after the sheet's data.
    std::vector<TMerge> merges;
    size_t lastRow = 0, col = 0;
    bool inRow = false, inCell = false, inValue = false, inInline = false, inT = false;
    int phonetic = 0;
    std::string type, value, inlineText;
    unsigned style = 0;
    // Finishes the current cell from the type, style and text gathered for it, then moves col on,
    // so that a next cell without a reference lands in the following column.
    auto endCell = [&] {
        std::string text;
        if (type == "s") {
            // An unreadable index becomes the largest value, which lies past the list, and the
            // cell stays empty.
            const unsigned i = ToUnsigned(value, UINT32_MAX);
            if (i < strings.size())
                text = strings[i];
        } else if (type == "inlineStr") {
            text = inlineText;
        } else if (type == "b") {
            text = value == "1" ? "TRUE" : value == "0" ? "FALSE" : value;
        } else if (type.empty() || type == "n") {
            // A style number past the list counts as no date.
            text = NumberText(value, style < dates.size() && dates[style], date1904);
        } else {
            text = value; // "str", "e", "d": the text as it stands
        }
        rows.Cell(col, text);
        ++col;
        inCell = false;
    };
    while (x.Next() && !rows.Full()) {
        const std::string_view n = x.Name();
        if (x.Open()) {
            if (n == "row") {
                // A row without a number follows the previous one.
                size_t r = lastRow + 1;
                const std::string ra = x.Attr("r");
                if (!ra.empty())
                    r = std::max<size_t>(ToUnsigned(ra, 0), 1);
                // A gap of any width adds a single empty row: after row 3, row 10 is preceded by
                // an empty row 4 only. A huge row number therefore costs no more than a small one.
                if (r > lastRow + 1) { // rows left out are empty
                    rows.BeginRow(lastRow + 1);
                    rows.EndRow();
                }
                rows.BeginRow(r);
                lastRow = r;
                col = 0;
                // An empty row element has no closing node, so it must be ended here.
                inRow = !x.Empty();
                if (!inRow)
                    rows.EndRow();
            } else if (n == "c" && inRow) {
                size_t c, r;
                // Without a valid reference the cell takes the running column.
                if (CellRef(x.Attr("r"), c, r))
                    col = c;
                type = x.Attr("t");
                style = ToUnsigned(x.Attr("s"), 0);
                value.clear();
                inlineText.clear();
                inCell = true;
                if (x.Empty())
                    endCell();
            } else if (inCell && n == "v" && !x.Empty()) {
                inValue = true;
            } else if (inCell && n == "is" && !x.Empty()) {
                inInline = true;
            } else if (inInline && n == "rPh" && !x.Empty()) {
                ++phonetic;
            } else if (inInline && n == "t" && !x.Empty()) {
                inT = true;
            } else if (n == "mergeCell" && merges.size() < kMaxMerges) {
                const std::string ref = x.Attr("ref");
                const size_t colon = ref.find(':');
                size_t c1, r1, c2, r2;
                // Only merges across columns are kept: "A1:C1" is stored as row 1, columns 0 to 2,
                // while "A1:A5" is dropped.
                if (colon != std::string::npos && CellRef(ref.substr(0, colon), c1, r1) &&
                    CellRef(ref.substr(colon + 1), c2, r2) && c2 > c1)
                    merges.push_back({r1, c1, c2});
            }
        } else if (x.Close()) {
            if (n == "row" && inRow) {
                if (inCell)
                    endCell();
                rows.EndRow();
                inRow = false;
            } else if (n == "c" && inCell) {
                endCell();
            } else if (n == "v") {
                inValue = false;
            } else if (n == "is") {
                inInline = false;
            } else if (n == "rPh") {
                --phonetic;
            } else if (n == "t") {
                inT = false;
            }
        } else if (x.Text() && inCell) {
            // The size is tested before appending, so once a text reaches the limit, further
            // pieces are ignored without a fault.
            if (inValue && value.size() < kMaxCellBytes)
                value += x.Value();
            else if (inInline && inT && phonetic == 0 && inlineText.size() < kMaxCellBytes)
                inlineText += x.Value();
        }
    }
    if (!x.Fault().empty()) {
        fault = target->second + ": " + x.Fault();
        return false;
    }
    // The walk stops early when the builder is full, so the table is incomplete and must be
    // reported as a failure.
    if (rows.Full()) {
        fault = "the sheet has more rows or cells than can be read";
        return false;
    }
    rows.EndRow();
    // A merged cell across columns alone in its row is a title.
    std::unordered_map<size_t, size_t> byLine;
    // If two rows have the same line number, emplace keeps the first.
    for (size_t i = 0; i < table.Rows.size(); ++i)
        byLine.emplace(table.Rows[i].Line, i);
    for (const TMerge& m : merges) {
        const auto it = byLine.find(m.Row);
        if (it == byLine.end())
            continue;
        TRow& row = table.Rows[it->second];
        size_t filled = 0;
        for (const std::string& c : row.Cells)
            filled += !c.empty();
        // With "A3:F3" merged and text in A3 alone, row 3 becomes a title. A second filled cell
        // anywhere in the row, or text outside the merge's first column, prevents it.
        if (filled == 1 && m.Col < row.Cells.size() && !row.Cells[m.Col].empty())
            row.Title = true;
    }
    return true;
}

// Looks only at the signature of a local file header, without opening the archive; input shorter
// than four bytes compares unequal.
bool LooksLikeZip(std::string_view bytes) {
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

} // namespace published
