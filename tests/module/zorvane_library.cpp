/*
 * Opens the library at ZORVANE_LIBRARY on the first call to Zorvane() and keeps the handle and the
 * four looked-up exports in a function-local static that every later call shares.
 */
#include "zorvane_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace cardinex::module {
namespace {

template <typename Function>
Function Find(void* handle, const char* name) {
    return reinterpret_cast<Function>(dlsym(handle, name));
}

ZorvaneLibrary Load() {
    void* handle = dlopen(ZORVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // A failed load throws with dlerror's text.
    if (!handle) throw std::runtime_error(std::string("cannot load Zorvane: ") + dlerror());
    return {handle, Find<ZorvaneInitModule>(handle, "InitModule"),
            Find<ZorvaneShowForm>(handle, "ShowForm"),
            Find<ZorvaneSetEnabledAnnotara>(handle, "SetEnabledAnnotara"),
            Find<ZorvaneDoneModule>(handle, "DoneModule")};
}

}  // namespace

const ZorvaneLibrary& Zorvane() {
    static const ZorvaneLibrary library = Load();
    return library;
}

}  // namespace cardinex::module
