// The readers of text tables on any bytes: an HTML page's tables and a CSV file, then the
// import of a group whose source is that page, so that the header matcher and the values of
// the rows are reached too.
#include "fuzz_check.h"
#include "io/published/csv_table.h"
#include "io/published/html_table.h"
#include "io/published/import.h"
#include "text/utf8.h"

#include <string>

namespace {

void Check(const published::TTable& t) {
    for (const published::TRow& r : t.Rows) {
        FUZZ_CHECK(r.Cells.size() <= published::kMaxColumns);
        for (const std::string& c : r.Cells)
            FUZZ_CHECK(utf8::Valid(c));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(fz::View(data, size));
    for (size_t n = 1; n <= 3; ++n) {
        published::TTable t;
        std::string fault;
        if (published::ReadHtmlTable(bytes, n, t, fault))
            Check(t);
        else
            FUZZ_CHECK(!fault.empty());
    }
    published::TTable t;
    std::string fault;
    if (published::ReadCsvTable(bytes, t, fault))
        Check(t);

    const std::string groups = "group,program,name,category,plan,exams,vacancies_to,source\n"
                               "A,01,P,general,5,Математика;Физика,,p.html#1\n"
                               "B,01,P,special,1,Математика;Физика,A,p.csv\n";
    // Every file is the input; no name holds a "#" of its own.
    auto read = [&](const std::string& name, std::string& out, std::string& fault) {
        if (name.find('#') != std::string::npos) {
            fault = name + ": cannot open: No such file or directory";
            return false;
        }
        out = bytes;
        return true;
    };
    published::TImported out;
    published::TImportReport report;
    const bool ok = published::ImportPublishedTexts(groups, "groups.csv", read, out, report);
    FUZZ_CHECK(ok == report.Faults.empty());
    FUZZ_CHECK(ok || out.Applications.empty());
    FUZZ_CHECK(utf8::Valid(out.Applicants) && utf8::Valid(out.Applications));
    published::FormatReport(report);
    return 0;
}
