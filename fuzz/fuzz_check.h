#pragma once
// What the fuzz targets share: a check that stops the run with a message (libFuzzer then
// keeps the input), and the cutting of one input into parts at NUL bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fz {

inline std::string_view View(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of the input between NUL bytes; at most max parts, the last one keeping the rest.
inline std::vector<std::string> Parts(std::string_view in, size_t max) {
    std::vector<std::string> out;
    while (out.size() + 1 < max) {
        const size_t nul = in.find('\0');
        if (nul == std::string_view::npos)
            break;
        out.emplace_back(in.substr(0, nul));
        in.remove_prefix(nul + 1);
    }
    out.emplace_back(in);
    return out;
}

} // namespace fz
