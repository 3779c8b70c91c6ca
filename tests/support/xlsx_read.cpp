/*
 * Opens an XLSX file as a ZIP archive, copies its XML parts into strings and walks the parsed
 * trees to fill a TXlsxSheet. The workbook, the styles and the first worksheet are required, the
 * shared strings are optional. Text and style tables are built before the cells are read, because
 * a cell holds only indexes into them. The lookup helpers accept a null node and answer with null
 * or an empty result, so they can be nested without a check at each level.
 */
#include "support/xlsx_read.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The size from the archive's directory sets the buffer, and a read of any other length counts as
// failure. A missing entry leaves out untouched.
bool ReadEntry(zip_t* archive, const char* name, std::string& out) {
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return false;
    zip_file_t* f = zip_fopen(archive, name, 0);
    if (!f)
        return false;
    out.resize(st.size);
    const zip_int64_t n = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    return n == static_cast<zip_int64_t>(st.size);
}

using TDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Gives a null pointer when the text is not well-formed. XML_PARSE_NONET keeps the parser from
// fetching anything over the network.
TDoc Parse(const std::string& text) {
    return TDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                              XML_PARSE_NONET),
                &xmlFreeDoc);
}

// The type is tested first, so the text and comment nodes between elements are skipped. The name
// is compared without its namespace prefix, which libxml2 keeps apart.
bool Is(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// A missing attribute and an empty one both give an empty string. libxml2 returns an allocated
// copy, which has to be freed here.
std::string Attr(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v)
        return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Joins the text of all descendants, so a string split into formatted runs "ab" and "c" comes back
// as "abc".
std::string Content(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    if (!v)
        return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

const xmlNode* Child(const xmlNode* n, const char* name) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (Is(c, name))
            return c;
    return nullptr;
}

// The pointers belong to the parsed document and are valid only while its TDoc lives.
std::vector<const xmlNode*> Children(const xmlNode* n, const char* name) {
    std::vector<const xmlNode*> out;
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (Is(c, name))
            out.push_back(c);
    return out;
}

// A style or string index; an absent one is 0.
size_t Index(const std::string& s) {
    return s.empty() ? 0 : std::stoul(s);
}

struct TStyle {
    bool Bold = false;
    std::string Bottom;
};

// Resolves two levels of indexes into one table: a cell names an entry of cellXfs, and that entry
// names a font and a border. An entry with fontId 1 is bold when the second font has a "b"
// element. An index beyond its table gives plain style.
std::vector<TStyle> Styles(const xmlNode* root) {
    std::vector<bool> boldFonts;
    for (const xmlNode* font : Children(Child(root, "fonts"), "font"))
        boldFonts.push_back(Child(font, "b") != nullptr);
    std::vector<std::string> bottoms;
    for (const xmlNode* border : Children(Child(root, "borders"), "border"))
        bottoms.push_back(Attr(Child(border, "bottom"), "style"));
    std::vector<TStyle> out;
    for (const xmlNode* xf : Children(Child(root, "cellXfs"), "xf")) {
        TStyle s;
        const size_t font = Index(Attr(xf, "fontId"));
        const size_t border = Index(Attr(xf, "borderId"));
        s.Bold = font < boldFonts.size() && boldFonts[font];
        s.Bottom = border < bottoms.size() ? bottoms[border] : std::string();
        out.push_back(s);
    }
    return out;
}

// Skips the column letters: "AB12" gives 12. A reference without a row number gives 0.
int RowOf(const std::string& ref) {
    size_t i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        ++i;
    return i < ref.size() ? std::stoi(ref.substr(i)) : 0;
}

} // namespace

bool ReadXlsx(const std::string& path, TXlsxSheet& sheet, std::string& fault) {
    int err = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!archive) {
        fault = "not a ZIP archive: " + std::to_string(err);
        return false;
    }
    std::string workbook, strings, styles, data;
    const bool read = ReadEntry(archive, "xl/workbook.xml", workbook) &&
                      ReadEntry(archive, "xl/styles.xml", styles) &&
                      ReadEntry(archive, "xl/worksheets/sheet1.xml", data);
    // The result is ignored on purpose: strings then stays empty and the table of shared texts
    // too.
    ReadEntry(archive, "xl/sharedStrings.xml", strings); // absent without any text
    // Closed before the checks, so the early returns below have no archive to release.
    zip_close(archive);
    if (!read) {
        fault = "a part of the workbook is missing";
        return false;
    }
    TDoc book = Parse(workbook), sheetDoc = Parse(data), styleDoc = Parse(styles);
    if (!book || !sheetDoc || !styleDoc) {
        fault = "malformed XML";
        return false;
    }
    // Cleared only once the required parts are parsed; a failure before this point leaves the
    // caller's sheet as it was.
    sheet = {};
    sheet.Name = Attr(Child(Child(xmlDocGetRootElement(book.get()), "sheets"), "sheet"), "name");

    std::vector<std::string> shared;
    if (!strings.empty()) {
        TDoc s = Parse(strings);
        if (!s) {
            fault = "malformed shared strings";
            return false;
        }
        // One entry for each "si", even an empty one, since cells refer to them by position.
        for (const xmlNode* si : Children(xmlDocGetRootElement(s.get()), "si"))
            shared.push_back(Content(si));
    }
    const std::vector<TStyle> xfs = Styles(xmlDocGetRootElement(styleDoc.get()));

    const xmlNode* root = xmlDocGetRootElement(sheetDoc.get());
    const xmlNode* pane = Child(Child(Child(root, "sheetViews"), "sheetView"), "pane");
    // A pane that is merely split, not frozen, leaves FrozenAt empty.
    if (pane && Attr(pane, "state") == "frozen")
        sheet.FrozenAt = Attr(pane, "topLeftCell");
    for (const xmlNode* row : Children(Child(root, "sheetData"), "row"))
        for (const xmlNode* c : Children(row, "c")) {
            TXlsxCell cell;
            const std::string type = Attr(c, "t");
            const std::string v = Content(Child(c, "v"));
            // Here the value is a position in the shared texts, not the text: "2" stands for the
            // third one.
            if (type == "s") {
                const size_t k = std::stoul(v);
                cell.Value = k < shared.size() ? shared[k] : std::string();
            } else if (type == "inlineStr") {
                cell.Value = Content(Child(c, "is"));
            } else {
                cell.Value = v;
                // A cell with a style but no value is not a number, nor is one of another type,
                // such as a boolean.
                cell.IsNumber = (type.empty() || type == "n") && !v.empty();
            }
            const std::string s = Attr(c, "s");
            // A cell without the attribute uses style 0, the first entry of cellXfs.
            const size_t style = Index(s);
            if (style < xfs.size()) {
                cell.Bold = xfs[style].Bold;
                cell.Bottom = xfs[style].Bottom;
            }
            const std::string ref = Attr(c, "r");
            // Taken from the references, so a cell "B7" that has only a border still raises MaxRow
            // to 7.
            sheet.MaxRow = std::max(sheet.MaxRow, RowOf(ref));
            sheet.Cells[ref] = cell;
        }
    return true;
}

bool ReadXlsxPart(const std::string& path, const char* part, std::string& text) {
    int err = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!archive)
        return false;
    const bool read = ReadEntry(archive, part, text);
    zip_close(archive);
    return read;
}
