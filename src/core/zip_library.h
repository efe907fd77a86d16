#pragma once

#include <zip.h>

namespace cardinex {

// libzip's functions that the program calls, as the library gives them: those that read an
// archive in memory.
#define CARDINEX_ZIP_FUNCTIONS(X) \
    X(zip_discard)                \
    X(zip_error_fini)             \
    X(zip_error_init)             \
    X(zip_error_strerror)         \
    X(zip_fclose)                 \
    X(zip_file_strerror)          \
    X(zip_fopen_index)            \
    X(zip_fread)                  \
    X(zip_name_locate)            \
    X(zip_open_from_source)       \
    X(zip_source_buffer_create)   \
    X(zip_source_free)            \
    X(zip_stat_index)             \
    X(zip_stat_init)              \
    X(zip_strerror)

// libzip, loaded when a ZIP file (a DOCX document) is first read instead of when the program
// starts. Most conversions read Rich Text or Word 97-2003, and loading libzip with what it needs in
// turn (a cryptographic library among them) costs a fifth of the program's start on a machine
// where each page of a library's data touched at start-up costs a fault.
struct ZipLibrary {
#define CARDINEX_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    CARDINEX_ZIP_FUNCTIONS(CARDINEX_ZIP_MEMBER)
#undef CARDINEX_ZIP_MEMBER
};

// The library, loaded on the first call. A library that cannot be loaded raises an Error; the
// next call tries again.
const ZipLibrary& Zip();

}  // namespace cardinex
