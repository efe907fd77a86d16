/*
 * Declares a ParagraphSource whose paragraphs, warnings and tables are moved in at construction
 * and kept as vectors. Paragraph returns references into the paragraph vector. Paragraphs()
 * exposes that same vector for change, so edits show in later reads. Growing it can invalidate
 * references already handed out, and Warnings returns a fresh copy on each call.
 */
#pragma once

#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// A paragraph source over paragraphs held in memory: what the readers build, and what tests
// feed the recognition.
class MemoryParagraphSource : public ParagraphSource {
public:
    MemoryParagraphSource() = default;
    explicit MemoryParagraphSource(std::vector<SourceParagraph> paragraphs,
                                   std::vector<std::string> warnings = {},
                                   std::vector<TableShape> tables = {})
        : paragraphs_(std::move(paragraphs)),
          warnings_(std::move(warnings)),
          tables_(std::move(tables)) {}

    std::int32_t Count() override;
    const SourceParagraph& Paragraph(std::int32_t index) override;
    std::vector<std::string> Warnings() const override { return warnings_; }
    const std::vector<TableShape>& Tables() const override { return tables_; }

    std::vector<SourceParagraph>& Paragraphs() { return paragraphs_; }

private:
    std::vector<SourceParagraph> paragraphs_;
    std::vector<std::string> warnings_;
    std::vector<TableShape> tables_;
};

}  // namespace cardinex
