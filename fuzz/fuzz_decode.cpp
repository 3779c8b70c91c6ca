// The packed-line decoder: the input is cut at NUL bytes into applicant lines, an empty part,
// then application lines (without the empty part: applicant lines only). Each field type is
// also decoded from the input's first bytes. Whatever the bytes, the loaded dataset must only
// refer to applicants and lists that exist.
#include <string>
#include <vector>

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/loader.h"
#include "data/model.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lists come from the catalogue once; the runs change only their entries.
    static const bool ready = [] {
        ConfTree = &Catalogue();
        CreateLists();
        return true;
    }();
    (void)ready;
    const std::string_view in = fz::View(data, size);
    const std::string head(in.substr(0, 8));
    for (int type = -1; type <= 11; ++type) {
        const std::string field = DecodeField(type, head);
        FUZZ_CHECK(field.size() <= std::max<size_t>(head.size(), 8));
    }

    std::vector<std::string> linesA, linesB;
    bool apps = false;
    for (std::string& part : fz::Parts(in, 4096)) {
        if (!apps && part.empty()) {
            apps = true;
            continue;
        }
        (apps ? linesB : linesA).push_back(std::move(part));
    }
    LoadData(linesA, linesB);
    FUZZ_CHECK(MA.size() <= linesA.size());
    FUZZ_CHECK(MB.size() <= linesB.size());
    FUZZ_CHECK(MemoBCount() == MB.size());
    for (const TMA& a : MA) {
        FUZZ_CHECK(a.RegNom.size() == 4);
        FUZZ_CHECK(a.Place == -1);
    }
    for (const TMB& b : MB) {
        FUZZ_CHECK(b.Abit >= 0 && size_t(b.Abit) < MA.size());
        FUZZ_CHECK(b.Spec >= 0 && size_t(b.Spec) < MC.size());
    }
    return 0;
}
