/*
 * Hands recognition a caller's prepared paragraphs by reference. As opener, Open ignores the name
 * and returns a new source over the same vector, so that vector must outlive every source opened.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// Serves prepared paragraphs without copying them, so only the recognition is timed.
class PreparedLaw : public ParagraphSource, public DocumentOpener {
public:
    explicit PreparedLaw(const std::vector<SourceParagraph>& paragraphs)
        : paragraphs_(paragraphs) {}

    std::int32_t Count() override { return static_cast<std::int32_t>(paragraphs_.size()); }
    const SourceParagraph& Paragraph(std::int32_t index) override {
        // Indexes are 1-based: index 1 reads element 0.
        return paragraphs_[static_cast<std::size_t>(index - 1)];
    }
    std::unique_ptr<ParagraphSource> Open(const std::string&) override {
        return std::make_unique<PreparedLaw>(paragraphs_);
    }

private:
    const std::vector<SourceParagraph>& paragraphs_;
};

}  // namespace cardinex
