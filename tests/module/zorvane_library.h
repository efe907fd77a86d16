#pragma once

#include "zorvane.h"

namespace cardinex::module {

// The built libZorvane.so, loaded once per test program with dlopen and never unloaded, and
// its four exports found by name (null where one is missing).
struct ZorvaneLibrary {
    void* handle;
    ZorvaneInitModule InitModule;
    ZorvaneShowForm ShowForm;
    ZorvaneSetEnabledAnnotara SetEnabledAnnotara;
    ZorvaneDoneModule DoneModule;
};

const ZorvaneLibrary& Zorvane();

}  // namespace cardinex::module
