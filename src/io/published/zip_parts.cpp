/*
 * Opens an archive held in memory and unpacks its parts by name. Open must succeed before Has or
 * Read can find anything; without it they report the part as absent. The archive handle lives
 * until the destructor, which discards it without writing.
 */
#include "io/published/zip_parts.h"

#include "io/published/table.h"

#include <zip.h>

namespace published {

TZipParts::~TZipParts() {
    if (Zip_)
        zip_discard(Zip_);
}

bool TZipParts::Open(std::string_view bytes, std::string& fault) {
    zip_error_t error;
    zip_error_init(&error);
    // The zero leaves the buffer with the caller; libzip neither copies nor frees it.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (src)
        Zip_ = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!Zip_) {
        fault = std::string("not a workbook (ZIP archive): ") + zip_error_strerror(&error);
        // A successful open hands the source to the archive, so it is freed here only after a
        // failure.
        if (src)
            zip_source_free(src);
    }
    zip_error_fini(&error);
    return Zip_ != nullptr;
}

bool TZipParts::Has(const std::string& name) const {
    return Zip_ && zip_name_locate(Zip_, name.c_str(), 0) >= 0;
}

bool TZipParts::Read(const std::string& name, std::string& out, std::string& fault) const {
    out.clear();
    const zip_int64_t index = Zip_ ? zip_name_locate(Zip_, name.c_str(), 0) : -1;
    if (index < 0) {
        fault = "the workbook has no part " + name;
        return false;
    }
    zip_file_t* f = zip_fopen_index(Zip_, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        fault = name + ": " + zip_strerror(Zip_);
        return false;
    }
    char block[1 << 16];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(f, block, sizeof block);
        if (got < 0) {
            fault = name + ": " + zip_file_strerror(f);
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // Counts bytes actually unpacked, before they are appended.
        if (out.size() + static_cast<size_t>(got) > kMaxPartBytes) {
            fault = name + ": unpacks to more than " + std::to_string(kMaxPartBytes >> 20) + " MiB";
            ok = false;
            break;
        }
        out.append(block, static_cast<size_t>(got));
    }
    zip_fclose(f);
    // A failed read leaves no partial text behind.
    if (!ok)
        out.clear();
    return ok;
}

} // namespace published
