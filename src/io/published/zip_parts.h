#pragma once
// The parts of a workbook (XLSX and ODS are ZIP archives), read from the archive's bytes in
// memory with libzip. A part is unpacked only up to kMaxPartBytes, whatever its entry claims,
// so that an archive that unpacks to gigabytes costs no more than that.
#include <string>
#include <string_view>

struct zip;

namespace published {

class TZipParts final {
public:
    TZipParts() = default;
    ~TZipParts();
    TZipParts(const TZipParts&) = delete;
    TZipParts& operator=(const TZipParts&) = delete;

    // The bytes must outlive this. False with the fault when they are no ZIP archive.
    bool Open(std::string_view bytes, std::string& fault);
    bool Has(const std::string& name) const;
    // The whole part; false with the fault when it is missing, broken or too large.
    bool Read(const std::string& name, std::string& out, std::string& fault) const;

private:
    zip* Zip_ = nullptr;
};

} // namespace published
