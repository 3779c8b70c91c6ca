// The XLSX and ODS readers on any archive: an input whose first byte is even is the archive
// itself; an odd one gives, between NUL bytes, the XML of a sheet, of shared strings, of styles
// and of an ODS content part, packed into well-formed workbooks, so that the XML is reached.
#include "fuzz_check.h"
#include "io/published/table.h"
#include "io/published/workbook_table.h"

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A ZIP archive of the parts, stored without compression.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    FUZZ_CHECK(out);
    // zip_open_from_source takes over one reference to the buffer and zip_close drops it; this
    // extra one keeps the finished archive readable afterwards.
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    FUZZ_CHECK(z);
    for (const auto& [name, data] : parts) {
        // The last argument 0 leaves the bytes with the caller: libzip neither copies nor frees
        // them, so the parts must live until zip_close, which reads them.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
        FUZZ_CHECK(i >= 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    FUZZ_CHECK(zip_close(z) == 0);
    std::string bytes;
    FUZZ_CHECK(zip_source_open(out) == 0);
    char block[4096];
    zip_int64_t got;
    while ((got = zip_source_read(out, block, sizeof block)) > 0)
        bytes.append(block, static_cast<size_t>(got));
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

// Rules that a table from either reader must keep. A row without cells passes; otherwise its last
// cell holds text, so "a", "", "b" passes and "a", "" fails. Empty cells between others count
// towards kMaxColumns and kMaxCells.
void Check(const published::TTable& t) {
    size_t cells = 0;
    for (const published::TRow& r : t.Rows) {
        FUZZ_CHECK(r.Cells.size() <= published::kMaxColumns);
        FUZZ_CHECK(r.Cells.empty() || !r.Cells.back().empty());
        for (const std::string& c : r.Cells)
            FUZZ_CHECK(c.empty() || (c.front() != ' ' && c.back() != ' '));
        cells += r.Cells.size();
    }
    FUZZ_CHECK(t.Rows.size() <= published::kMaxRows);
    FUZZ_CHECK(cells <= published::kMaxCells);
}

// Gives the same bytes to both readers, so each also meets archives of the other format. Refusal
// is a valid result provided fault says why; the table is checked only after success.
void Read(const std::string& bytes, const std::string& sheet) {
    for (const bool ods : {false, true}) {
        published::TTable t;
        std::string fault;
        const bool ok = ods ? published::ReadOdsTable(bytes, sheet, t, fault)
                            : published::ReadXlsxTable(bytes, sheet, t, fault);
        FUZZ_CHECK(ok || !fault.empty());
        if (ok)
            Check(t);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fz::View(data, size);
    // A ZIP file with entries begins with P, 0x50, which is even, so ordinary workbooks go in
    // unchanged. Empty input is caught before in[0] is read.
    if (in.empty() || (static_cast<unsigned char>(in[0]) & 1) == 0) {
        Read(std::string(in), "");
        return 0;
    }
    const std::vector<std::string> p = fz::Parts(in.substr(1), 4);
    auto part = [&](size_t k) { return k < p.size() ? p[k] : std::string(); };
    // One archive serves both readers, with the XLSX parts and content.xml side by side. The
    // targets s.xml and t.xml are relative to xl/, while /xl/y.xml starts at the archive root, so
    // both forms of target occur.
    const std::string xlsx = Pack({
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"s.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"t.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"/xl/y.xml\"/></Relationships>"},
        {"xl/s.xml", part(0)},
        {"xl/t.xml", part(1)},
        {"xl/y.xml", part(2)},
        {"content.xml", part(3)},
    });
    Read(xlsx, "S");
    Read(xlsx, "");
    return 0;
}
