#include "cli/synth.h"

#include "cli/commands.h"
#include "cli/csv_out.h"
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Writes one table into a new file; false with the fault on err.
template <typename Writer>
bool WriteFile(const std::filesystem::path& path, Writer write, std::FILE* err) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(err, "abitron-cli: %s: cannot create: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    bool ok;
    {
        TCsvOut out(f);
        write(out);
        ok = out.Flush();
    }
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::fprintf(err, "abitron-cli: %s: cannot write: %s\n", path.c_str(),
                     std::strerror(errno));
    return ok;
}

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
    if (!WriteFile(out / "applicants.csv", WriteApplicants, err) ||
        !WriteFile(out / "applications.csv", WriteApplications, err))
        return 1;
    return 0;
}
