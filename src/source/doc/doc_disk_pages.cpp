/*
 * Reads the bin table that the FIB names for character or paragraph formatting, follows each page
 * number in it to a 512-byte page of the WordDocument stream, and gathers the runs of all those
 * pages into one vector sorted by start offset. FindSpan answers lookups by binary search over
 * that vector, so the constructor has to finish sorting before any lookup is made.
 */
#include "source/doc/doc_disk_pages.h"

#include <algorithm>

#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

constexpr std::size_t kPageSize = 512;
// The entry after each paragraph run's offset: a word offset and, in Word 97, 12 bytes of
// height data; in Word 6, 6.
constexpr std::size_t kWord97ParagraphEntry = 13;
constexpr std::size_t kWord6ParagraphEntry = 7;

}  // namespace

DocPropertyRuns::DocPropertyRuns(const DocFib& fib, std::string_view table,
                                 std::string_view wordDocument, bool paragraphs) {
    const DocBlock block = paragraphs ? fib.ParagraphPageTable : fib.CharacterPageTable;
    const std::string_view bins = DocSlice(table, block.Offset, block.Size);
    const std::size_t pageNumberSize = fib.Word6 ? 2 : 4;
    // A bin table is count+1 four-byte offsets followed by count page numbers; e.g. 40 bytes with
    // 4-byte page numbers gives (40 - 4) / 8 = 4 entries, and fewer than 4 bytes gives none.
    std::size_t count = bins.size() < 4 ? 0 : (bins.size() - 4) / (4 + pageNumberSize);
    // Each page is a distinct 512-byte page of the stream; more entries than that are damage.
    count = std::min(count, wordDocument.size() / kPageSize);
    // Page numbers follow the count+1 offsets, e.g. at byte 20 when there are 4 entries.
    const std::size_t numbersAt = 4 * (count + 1);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t at = numbersAt + index * pageNumberSize;
        // In Word 97 only the low 22 bits of an entry are the page number.
        const std::uint32_t page = fib.Word6 ? DocU16(bins, at) : (DocU32(bins, at) & 0x003FFFFF);
        const std::size_t pageAt = std::size_t{page} * kPageSize;
        // A page that does not fit whole inside the stream is skipped instead of being read in
        // part.
        if (pageAt + kPageSize > wordDocument.size()) continue;
        ReadPage(wordDocument.substr(pageAt, kPageSize), paragraphs, fib.Word6);
    }
    // Sorting only when needed keeps the usual, already ordered case linear; the stable sort keeps
    // page order among runs that share a start.
    if (!std::is_sorted(runs_.begin(), runs_.end(),
                        [](const auto& a, const auto& b) { return a.Start < b.Start; })) {
        std::stable_sort(runs_.begin(), runs_.end(),
                         [](const auto& a, const auto& b) { return a.Start < b.Start; });
    }
}

void DocPropertyRuns::ReadPage(std::string_view page, bool paragraphs, bool word6) {
    // The last byte of a page holds its run count; the page holds count+1 offsets, then count
    // entries of entrySize bytes each.
    const std::size_t count = DocU8(page, kPageSize - 1);
    const std::size_t entrySize =
        paragraphs ? (word6 ? kWord6ParagraphEntry : kWord97ParagraphEntry) : 1;
    const std::size_t entriesAt = 4 * (count + 1);
    // If the entries would reach the count byte, the page is damaged and none of its runs are
    // kept.
    if (entriesAt + count * entrySize > kPageSize - 1) return;
    for (std::size_t index = 0; index < count; ++index) {
        DocPropertyRun run;
        run.Start = DocU32(page, 4 * index);
        run.End = DocU32(page, 4 * index + 4);
        // Empty or reversed runs are dropped.
        if (run.End <= run.Start) continue;
        // An entry's first byte gives the exception's place in 2-byte words; 0 means no exception,
        // so the run keeps empty Sprms and style 0.
        const std::size_t exceptionAt = 2 * std::size_t{DocU8(page, entriesAt + index * entrySize)};
        if (exceptionAt != 0) {
            std::size_t size = DocU8(page, exceptionAt);
            std::size_t at = exceptionAt + 1;
            if (paragraphs) {
                // Word 97: a count of 16-bit words less one byte, or 0 and a count of words.
                if (word6) {
                    size *= 2;
                } else if (size != 0) {
                    // e.g. a size byte of 5 means 9 bytes.
                    size = 2 * size - 1;
                } else {
                    // A size byte of 0 means the next byte counts words, e.g. 3 gives 6 bytes, and
                    // the data starts one byte later.
                    size = 2 * std::size_t{DocU8(page, at)};
                    ++at;
                }
            }
            // Slicing from the page without its last byte keeps the run count out of the
            // exception.
            std::string_view exception = DocSlice(page.substr(0, kPageSize - 1), at, size);
            if (paragraphs) {
                // The first two bytes of a paragraph exception are the style; the rest are sprms.
                run.Style = DocU16(exception, 0);
                exception = DocSlice(exception, 2, exception.size());
            }
            run.Sprms = exception;
        }
        runs_.push_back(run);
    }
}

DocPropertyRunSpan DocPropertyRuns::FindSpan(std::uint32_t offset) const {
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), offset,
                         [](std::uint32_t at, const auto& run) { return at < run.Start; });
    // next is the start of the first run that begins after the offset, or UINT32_MAX when there is
    // none.
    const std::uint32_t next = after == runs_.end() ? UINT32_MAX : after->Start;
    if (after == runs_.begin()) return {nullptr, next};
    const DocPropertyRun& run = *(after - 1);
    // The span is cut at the next run's start in case runs overlap: run [100, 200), next run at
    // 150, offset 120 gives an end of 150. An offset at or past the preceding run's End falls in a
    // gap and gets nullptr.
    if (offset < run.End) return {&run, std::min(run.End, next)};
    return {nullptr, next};
}

}  // namespace cardinex
