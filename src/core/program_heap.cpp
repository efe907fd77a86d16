#include "core/program_heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace cardinex {

// A conversion makes buffers of some megabytes (the source file, its paragraphs, each output's
// bytes), and on a virtual machine a page fault on fresh memory costs as much as converting the
// page's worth of text. By default glibc maps each block from 128 KB up afresh and unmaps it when
// freed, and hands the top of the heap back beyond 128 KB free; so the Housing Code's conversion
// into every output took some 2,300 faults. With large blocks on the heap and the freed memory
// kept for the next, it takes some 1,900, and about 15 percent less processor time.
void PrepareProgramHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

}  // namespace cardinex
