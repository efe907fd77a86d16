// The library's four exports. The host is not written in C++ and cannot take an exception, so
// every export keeps errors to itself.

#include "module/module_state.h"
#include "zorvane.h"

namespace {

template <typename Call>
void Guarded(Call call) noexcept {
    try {
        call();
    } catch (...) {
        // Nothing reaches the host: the call simply has no effect.
    }
}

}  // namespace

extern "C" {

ZORVANE_API void ZORVANE_CALL InitModule(uint32_t applicationWindow, uintptr_t /*reserved*/) {
    Guarded([applicationWindow] { cardinex::module::State().InitModule(applicationWindow); });
}

ZORVANE_API void ZORVANE_CALL ShowForm(void) {
    Guarded([] { cardinex::module::State().ShowForm(); });
}

ZORVANE_API void ZORVANE_CALL SetEnabledAnnotara(uint32_t enabled) {
    Guarded([enabled] { cardinex::module::State().SetEnabledAnnotara((enabled & 0xFFu) != 0); });
}

ZORVANE_API void ZORVANE_CALL DoneModule(void) {
    Guarded([] { cardinex::module::State().DoneModule(); });
}

}  // extern "C"
