#include "cli/synth.h"

#include "cli/commands.h"
#include "cli/csv_out.h"
#include "data/loader.h"
#include "data/model.h"
#include "gen/generator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// A file written under a temporary name beside its final one, so that a write cut short
// (a full disk) never leaves a truncated table where a complete one is expected: only Commit
// gives it its name; until then, and on failure, it is removed.
class TPendingFile final {
public:
    explicit TPendingFile(std::filesystem::path path)
        : Path_(std::move(path)),
          Temp_(Path_.string() + ".part-" + std::to_string(static_cast<long>(::getpid()))) {}
    ~TPendingFile() {
        if (!Committed_)
            std::remove(Temp_.c_str());
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    // Writes one table; false with the fault on err.
    template <typename Writer> bool Write(Writer write, std::FILE* err) {
        std::FILE* f = std::fopen(Temp_.c_str(), "wb");
        if (!f) {
            std::fprintf(err, "abitron-cli: %s: cannot create: %s\n", Path_.c_str(),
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
            std::fprintf(err, "abitron-cli: %s: cannot write: %s\n", Path_.c_str(),
                         std::strerror(errno));
        return ok;
    }
    // Gives the complete file its name; false with the fault on err.
    bool Commit(std::FILE* err) {
        if (std::rename(Temp_.c_str(), Path_.c_str()) != 0) {
            std::fprintf(err, "abitron-cli: %s: cannot write: %s\n", Path_.c_str(),
                         std::strerror(errno));
            return false;
        }
        Committed_ = true;
        return true;
    }

private:
    std::filesystem::path Path_;
    std::string Temp_;
    bool Committed_ = false;
};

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
    if (!applicants.Write(WriteApplicants, err) || !applications.Write(WriteApplications, err) ||
        !applicants.Commit(err) || !applications.Commit(err))
        return 1;
    return 0;
}
