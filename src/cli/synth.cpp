#include "cli/synth.h"

#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"
#include "io/pending_file.h"
#include "io/tables.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The generator's lines decode to a dataset that the import would take back.
bool Sound() {
    int32_t prev = 0;
    for (const TMB& b : MB) {
        if (b.Abit < prev || static_cast<size_t>(b.Abit) >= MA.size() || b.Spec < 0 ||
            static_cast<size_t>(b.Spec) >= MC.size() || b.Prior > 7)
            return false;
        prev = b.Abit;
    }
    for (const TMA& a : MA)
        if (a.RegNom.size() != 4 || a.Lgota > 3)
            return false;
    return true;
}

} // namespace

uint32_t DefaultSeed() {
    return kDatasetSeed;
}

int Synth(int scale, uint32_t seed, const std::string& dir, std::FILE* err) {
    std::error_code ec;
    const std::filesystem::path out(dir);
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        std::fprintf(err, "abitron-cli: %s: cannot create the directory: %s\n", dir.c_str(),
                     ec ? ec.message().c_str() : "not a directory");
        return 1;
    }
    {
        TGeneratedDataset data = Generate(scale, seed);
        LoadData(data.LinesA, data.LinesB);
    }
    if (!Sound()) {
        std::fprintf(err, "abitron-cli: the generator gave a dataset outside the file formats\n");
        return 1;
    }
    // Both files are complete before either takes its name, so that a failure leaves no
    // applicants of this run beside applications of an earlier one.
    TPendingFile applicants(out / "applicants.csv"), applications(out / "applications.csv");
    constexpr const char* kProgram = "abitron-cli";
    if (!applicants.Write(WriteApplicants, err, kProgram) ||
        !applications.Write(WriteApplications, err, kProgram) ||
        !applicants.Commit(err, kProgram) || !applications.Commit(err, kProgram))
        return 1;
    return 0;
}
