#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "source/doc/doc_fib.h"

namespace cardinex {

// One run of a formatted disk page (FKP): the stream offsets [Start, End) of the text it
// formats, and its property exception: a group of sprms (for paragraphs after their style's
// istd).
struct DocPropertyRun {
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
    std::string_view Sprms;
    std::int32_t Style = 0;  // paragraphs only
};

// The run that holds a stream offset (nullptr when none does) and where the formatting that
// applies there ends: the run's end, or the start of the next run.
struct DocPropertyRunSpan {
    const DocPropertyRun* Run = nullptr;
    std::uint32_t End = 0;
};

// The runs of the character (ChpxFkp) or paragraph (PapxFkp) disk pages that a bin table
// (PlcBteChpx, PlcBtePapx) lists, ordered by their start. Pages outside the stream are
// skipped.
class DocPropertyRuns {
public:
    DocPropertyRuns(const DocFib& fib, std::string_view table, std::string_view wordDocument,
                    bool paragraphs);

    // The run that holds the stream offset, or nullptr: formatting falls back to the styles.
    const DocPropertyRun* Find(std::uint32_t offset) const { return FindSpan(offset).Run; }

    DocPropertyRunSpan FindSpan(std::uint32_t offset) const;

private:
    void ReadPage(std::string_view page, bool paragraphs, bool word6);

    std::vector<DocPropertyRun> runs_;
};

}  // namespace cardinex
