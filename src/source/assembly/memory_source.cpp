/*
 * Serves paragraphs held in a vector by 1-based index, as ParagraphSource numbers them. An index
 * outside 1..Count() raises an Error that names the index and the count.
 */
#include "source/assembly/memory_source.h"

#include <string>

#include "core/error.h"

namespace cardinex {

std::int32_t MemoryParagraphSource::Count() {
    return static_cast<std::int32_t>(paragraphs_.size());
}

const SourceParagraph& MemoryParagraphSource::Paragraph(std::int32_t index) {
    if (index < 1 || index > Count()) {
        throw Error("paragraph " + std::to_string(index) + " is out of bounds (" +
                    std::to_string(Count()) + " paragraphs)");
    }
    return paragraphs_[static_cast<std::size_t>(index - 1)];
}

}  // namespace cardinex
