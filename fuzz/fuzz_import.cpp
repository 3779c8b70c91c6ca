// The dataset importer of abitron-cli: the applicants file, a NUL byte, the applications
// file. The import with the files cut into parts for several threads must give what reading
// them in one piece gives. Every accepted dataset is run in the three modes, and the result
// must keep the rules of a run; exporting it and importing the export must give the same text
// again.
#include <algorithm>
#include <string>
#include <vector>

#include "conf/catalogue.h"
#include "conf/store.h"
#include "data/lists.h"
#include "data/model.h"
#include "fuzz_check.h"
#include "io/csv_out.h"
#include "io/import.h"
#include "io/tables.h"
#include "konk/konk.h"
#include "konk/mode.h"
#include "par/threads.h"

namespace {

// The fast engine is compared with the literal one up to this many applications.
constexpr size_t kCompareUpTo = 400;

struct TOutcome {
    std::vector<uint32_t> Count;
    std::vector<std::vector<int32_t>> Items;
    std::vector<int32_t> Place;
    bool operator==(const TOutcome&) const = default;
};

TOutcome Take() {
    TOutcome o;
    for (const TMC& l : MC) {
        o.Count.push_back(l.Count);
        o.Items.push_back(l.Items);
    }
    for (const TMA& a : MA)
        o.Place.push_back(a.Place);
    return o;
}

// After a placement: no list beyond its plan, every entry an application of the mode whose
// applicant stands in that list, nobody in two places, entries best first.
void CheckPlacement(bool onlyOrig) {
    std::vector<int> seen(MA.size(), 0);
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& l = MC[k];
        FUZZ_CHECK(l.Count <= l.Plan);
        FUZZ_CHECK(l.Items.size() == l.Plan);
        for (uint32_t s = 0; s < l.Plan; ++s) {
            const int32_t i = l.Items[s];
            if (s >= l.Count) {
                FUZZ_CHECK(i == -1);
                continue;
            }
            FUZZ_CHECK(i >= 0 && size_t(i) < MB.size());
            const TMB& b = MB[i];
            FUZZ_CHECK(b.Spec == int32_t(k));
            FUZZ_CHECK(b.Prior >= 1 && b.Prior <= 5);
            FUZZ_CHECK(!onlyOrig || MA[b.Abit].Orig == 1);
            FUZZ_CHECK(MA[b.Abit].Place == int32_t(k));
            FUZZ_CHECK(++seen[b.Abit] == 1);
            if (s > 0)
                FUZZ_CHECK(!RanksBelow(l.Items[s - 1], i));
        }
    }
    for (size_t a = 0; a < MA.size(); ++a)
        FUZZ_CHECK((MA[a].Place >= 0) == (seen[a] == 1));
}

// After the listing: every application exactly once, under its own specialty.
void CheckListing() {
    std::vector<int> seen(MB.size(), 0);
    size_t total = 0;
    for (size_t k = 0; k < MC.size(); ++k) {
        const TMC& l = MC[k];
        FUZZ_CHECK(l.Count <= l.Items.size());
        for (uint32_t s = 0; s < l.Count; ++s) {
            const int32_t i = l.Items[s];
            FUZZ_CHECK(i >= 0 && size_t(i) < MB.size() && MB[i].Spec == int32_t(k));
            FUZZ_CHECK(++seen[i] == 1);
            ++total;
        }
    }
    FUZZ_CHECK(total == MB.size());
}

void Export(std::string& applicants, std::string& applications) {
    TCsvOut a(nullptr);
    WriteApplicants(a);
    applicants = a.Text();
    TCsvOut b(nullptr);
    WriteApplications(b);
    applications = b.Text();
}

// What an import left: its verdict, its messages and the arrays, as one text.
std::string Imported(bool ok, const std::vector<std::string>& errors) {
    std::string s = ok ? "ok\n" : "refused\n";
    for (const std::string& e : errors)
        s += e + '\n';
    for (const TMA& a : MA)
        s += a.RegNom + '|' + a.FIO + '|' + std::to_string(a.Orig) + '|' +
             std::to_string(a.AttBal) + '|' + std::to_string(a.Lgota) + '\n';
    for (const TMB& b : MB)
        s += std::to_string(b.Abit) + ',' + std::to_string(b.Prior) + ',' + std::to_string(b.Spec) +
             ',' + std::to_string(b.SumBal) + ',' + std::to_string(b.ProfBal) + '\n';
    return s;
}

// The import of parts, with as many parts as the input's few lines allow.
std::string ImportedInParts(const std::string& a, const std::string& b) {
    MA.clear();
    MB.clear();
    std::vector<std::string> errors;
    bool ok = false;
    {
        const par::TForcedThreads forced(3);
        ok = ImportDatasetText("applicants.csv", a, "applications.csv", b, errors);
    }
    return Imported(ok, errors);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lists come from the catalogue once; the runs change only their entries.
    static const bool ready = [] {
        ConfTree = &Catalogue();
        CreateLists();
        return true;
    }();
    (void)ready;
    const std::vector<std::string> parts = fz::Parts(fz::View(data, size), 2);
    if (parts.size() != 2)
        return 0;
    const std::string inParts = ImportedInParts(parts[0], parts[1]);
    MA.clear();
    MB.clear();
    std::vector<std::string> errors;
    const bool imported =
        ImportDatasetText("applicants.csv", parts[0], "applications.csv", parts[1], errors);
    FUZZ_CHECK(Imported(imported, errors) == inParts);
    if (!imported) {
        FUZZ_CHECK(!errors.empty());
        return 0;
    }
    FUZZ_CHECK(errors.empty());
    for (const TMA& a : MA)
        FUZZ_CHECK(a.Place == -1);

    for (TMode mode : {TMode::PrikazOr, TMode::PrikazKop, TMode::Konk}) {
        ApplyMode(mode);
        if (mode == TMode::Konk)
            CheckListing();
        else
            CheckPlacement(mode == TMode::PrikazOr);
        if (MB.size() <= kCompareUpTo) {
            const TOutcome fast = Take();
            if (mode == TMode::Konk)
                RunListing(false);
            else
                RunPlacement(false);
            FUZZ_CHECK(Take() == fast);
        }
    }

    std::string applicants, applications;
    Export(applicants, applications);
    const size_t abits = MA.size(), apps = MB.size();
    errors.clear();
    FUZZ_CHECK(ImportDatasetText("a", applicants, "b", applications, errors));
    FUZZ_CHECK(MA.size() == abits && MB.size() == apps);
    std::string again, againApps;
    Export(again, againApps);
    FUZZ_CHECK(again == applicants);
    FUZZ_CHECK(againApps == applications);
    return 0;
}
