#pragma once

#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// A paragraph source over paragraphs held in memory: what the readers build, and what tests
// feed the recognition.
class MemoryParagraphSource : public ParagraphSource {
public:
    MemoryParagraphSource() = default;
    explicit MemoryParagraphSource(std::vector<SourceParagraph> paragraphs)
        : paragraphs_(std::move(paragraphs)) {}

    std::int32_t Count() override;
    const SourceParagraph& Paragraph(std::int32_t index) override;

    std::vector<SourceParagraph>& Paragraphs() { return paragraphs_; }

private:
    std::vector<SourceParagraph> paragraphs_;
};

}  // namespace cardinex
