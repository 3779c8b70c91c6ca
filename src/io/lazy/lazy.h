#pragma once
// The file-format libraries (libzip, libxml2, libxlsxwriter) loaded when a program first calls
// one of their functions rather than when it starts: the functions a program uses are defined
// here under their own names and call the library's, found on the first call. Linked into the
// window program, which needs them only to read published lists and to save tables.
namespace lazy {

// The function name of the library soname, loaded on the first call; the process ends with a
// message naming both when the library or the function is missing.
void* Symbol(const char* soname, const char* name);

} // namespace lazy

// Defines the function name of the library soname as its header declares it: the return type,
// the parameters and the arguments they are passed on as.
#define ABITRON_LAZY(soname, ret, name, params, args)                                              \
    extern "C" ret name params {                                                                   \
        using TFunction = decltype(&::name);                                                       \
        static const auto function = reinterpret_cast<TFunction>(lazy::Symbol(soname, #name));     \
        return function args;                                                                      \
    }
