#include "io/lazy/lazy.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

[[noreturn]] void Missing(const char* what, const char* error) {
    std::fprintf(stderr, "abitron: %s: %s\n", what, error ? error : "not found");
    std::_Exit(127);
}

} // namespace

namespace lazy {

void* Symbol(const char* soname, const char* name) {
    // Functions are looked up on several threads at once (a workbook's pages are read so).
    static std::mutex mutex;
    static std::unordered_map<std::string, void*> opened;
    const std::lock_guard<std::mutex> lock(mutex);
    void*& handle = opened[soname];
    if (!handle) {
        handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            Missing(soname, dlerror());
    }
    void* function = dlsym(handle, name);
    if (!function)
        Missing(name, dlerror());
    return function;
}

} // namespace lazy
