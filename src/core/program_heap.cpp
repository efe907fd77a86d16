#include "core/program_heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace cardinex {

#if __has_include(<malloc.h>)
namespace {

// Holds the heap's filler (below) for the life of the program. Never read; volatile so that
// the allocation is not optimized away as unused.
void* volatile heapFiller = nullptr;

}  // namespace
#endif

// A conversion touches some megabytes of fresh memory (the source file, its paragraphs, each
// output's tree and bytes), and on a virtual machine a page fault costs as much as converting
// the page's worth of text. So the heap keeps what is freed instead of handing it back, grows
// in one step, and asks for large pages, which take one fault per two megabytes.
void PrepareProgramHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
    constexpr std::size_t kHeapStep = std::size_t{64} << 20;
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    // What the allocator puts between the filler's first byte and the next block's.
    constexpr std::size_t kFillerOverhead = 32;
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
    // A block as large as the step makes the heap grow now; its memory is reused once freed.
    void* probe = std::malloc(kHeapStep);
    if (probe == nullptr) return;
    const auto start = reinterpret_cast<std::uintptr_t>(probe);
    const auto begin = (start + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
    if (end > begin) {
        // Only advice: where large pages are not offered, nothing changes.
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    std::free(probe);
    // The heap's free space starts some way before the first whole large page, and a block
    // placed there would still take a fault every four kilobytes. A filler that is never
    // touched takes that space, so that what comes next starts at the large page.
    if (end > begin && begin - start > kFillerOverhead && heapFiller == nullptr) {
        heapFiller = std::malloc(begin - start - kFillerOverhead);
    }
#endif
}

void KeepOneHeap() {
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace cardinex
