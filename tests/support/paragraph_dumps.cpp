/*
 * Renders paragraphs as the `cardinex paragraphs` dump, one dump line per paragraph, so reader
 * tests compare against stored fixtures.
 */
#include "paragraph_dumps.h"

#include "cli/paragraph_dump.h"

namespace cardinex::testing {

std::string DumpParagraphs(const std::vector<SourceParagraph>& paragraphs) {
    std::string dump;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // Paragraph numbers start at 1, so the first paragraph is dumped as number 1.
        dump += cli::ParagraphDumpLine(static_cast<std::int32_t>(i + 1), paragraphs[i]);
    }
    return dump;
}

}  // namespace cardinex::testing
