/*
 * Loads libzip at run time and fills a table of its function pointers by name, with one Resolve
 * per entry of CARDINEX_ZIP_FUNCTIONS. Zip builds the table once, on first use.
 */
#include "core/zip_library.h"

#include <dlfcn.h>

#include <string>

#include "core/error.h"

namespace cardinex {
namespace {

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr) {
        throw Error(std::string("the ZIP library ") + CARDINEX_LIBZIP_SONAME + " lacks " + name);
    }
}

// RTLD_NOW binds every symbol at load, and RTLD_LOCAL keeps libzip's symbols out of the global
// namespace.
ZipLibrary Load() {
    // Kept loaded for the life of the program.
    void* const library = ::dlopen(CARDINEX_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw Error(std::string("cannot load the ZIP library: ") + ::dlerror());
    }
    ZipLibrary zip;
#define CARDINEX_ZIP_RESOLVE(name) Resolve(library, #name, zip.name);
    CARDINEX_ZIP_FUNCTIONS(CARDINEX_ZIP_RESOLVE)
#undef CARDINEX_ZIP_RESOLVE
    return zip;
}

}  // namespace

const ZipLibrary& Zip() {
    static const ZipLibrary library = Load();
    return library;
}

}  // namespace cardinex
