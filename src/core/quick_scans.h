#pragma once

// The scans that pass over runs of plain text, in the RTF tokenizer and the XML text writer,
// compare 16 bytes at a time with SSE2, which every x86-64 processor has. Elsewhere, and where
// the build asks for it with the CMake option CARDINEX_PORTABLE_SCANS, they take a byte at a
// time; tests/portable_scans runs that form in every build.
#if defined(__SSE2__) && !defined(CARDINEX_PORTABLE_SCANS)
#define CARDINEX_SSE2_SCANS 1
#endif
