/* Zorvane: the Cardinex conversion dialog for host applications.
 *
 * A host loads the library (libZorvane.so, or Zorvane.dll on Windows), calls InitModule once
 * with its application window, then ShowForm and SetEnabledAnnotara as often as it likes, all
 * on its user-interface thread, and DoneModule before it unloads the library. A call made when
 * it does not apply (ShowForm before InitModule, a second InitModule, ...) does nothing; no
 * call reports an error to the host. */
#ifndef ZORVANE_H
#define ZORVANE_H

#include <stdint.h>

#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define ZORVANE_CALL __stdcall
#else
#define ZORVANE_CALL
#endif

#if defined(_WIN32)
#if defined(ZORVANE_BUILD)
#define ZORVANE_API __declspec(dllexport)
#else
#define ZORVANE_API __declspec(dllimport)
#endif
#elif defined(ZORVANE_BUILD)
#define ZORVANE_API __attribute__((visibility("default")))
#else
#define ZORVANE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Creates the dialog, hidden, owned by the host's application window (an X11 window id under
 * X11; 0 for none). The second argument is accepted and not used. */
ZORVANE_API void ZORVANE_CALL InitModule(uint32_t applicationWindow, uintptr_t reserved);

/* Shows the dialog modally and returns when the user has closed it. */
ZORVANE_API void ZORVANE_CALL ShowForm(void);

/* Makes the Annotara output available and selected (1) or unavailable and cleared (0); only
 * the lowest byte of the argument is read. */
ZORVANE_API void ZORVANE_CALL SetEnabledAnnotara(uint32_t enabled);

/* Frees the dialog and unties the module from the host's window. */
ZORVANE_API void ZORVANE_CALL DoneModule(void);

/* The four exports as a host finds them by name at run time. */
typedef void(ZORVANE_CALL* ZorvaneInitModule)(uint32_t applicationWindow, uintptr_t reserved);
typedef void(ZORVANE_CALL* ZorvaneShowForm)(void);
typedef void(ZORVANE_CALL* ZorvaneSetEnabledAnnotara)(uint32_t enabled);
typedef void(ZORVANE_CALL* ZorvaneDoneModule)(void);

#ifdef __cplusplus
}
#endif

#endif
