// The libzip functions the published workbooks are opened with.
#include "io/lazy/lazy.h"

#include <zip.h>

// Defines libzip functions that pass their arguments on to the library, opened at the first call
// of one of them; each looks its own name up once and keeps the pointer.
#define ZIP(ret, name, params, args) ABITRON_LAZY(ABITRON_SONAME_ZIP, ret, name, params, args)

// First calls may come from several threads: each function's static is set once while other
// callers wait, and lazy::Symbol locks its table of opened libraries.
ZIP(void, zip_discard, (zip_t * a), (a))
ZIP(void, zip_error_fini, (zip_error_t * a), (a))
ZIP(void, zip_error_init, (zip_error_t * a), (a))
ZIP(const char*, zip_error_strerror, (zip_error_t * a), (a))
ZIP(int, zip_fclose, (zip_file_t * a), (a))
ZIP(const char*, zip_file_strerror, (zip_file_t * a), (a))
ZIP(zip_file_t*, zip_fopen_index, (zip_t * a, zip_uint64_t b, zip_flags_t c), (a, b, c))
ZIP(zip_int64_t, zip_fread, (zip_file_t * a, void* b, zip_uint64_t c), (a, b, c))
ZIP(zip_int64_t, zip_name_locate, (zip_t * a, const char* b, zip_flags_t c), (a, b, c))
ZIP(zip_t*, zip_open_from_source, (zip_source_t * a, int b, zip_error_t* c), (a, b, c))
ZIP(zip_source_t*, zip_source_buffer_create, (const void* a, zip_uint64_t b, int c, zip_error_t* d),
    (a, b, c, d))
ZIP(void, zip_source_free, (zip_source_t * a), (a))
ZIP(const char*, zip_strerror, (zip_t * a), (a))
